#!/usr/bin/env bash
# The program as a screen reader meets it: the built ulvmimo on a private Xvfb display with a
# private D-Bus session, the AT-SPI registry and Qt's accessibility bridge on. ulvmimo_a11y.py
# lists the dialog's keys by their accessible names, presses 7 + 8 = through their AT-SPI actions
# and reads 15 from the value display; in English and in German.
#
#   ulvmimo_a11y.sh <ulvmimo>
#
# Exit 77 (skipped) only when there is no Xvfb. Every wait has a deadline: nothing can hang.
set -euo pipefail

PROGRAM=${1:?usage: ulvmimo_a11y.sh <ulvmimo>}
HERE=$(cd "$(dirname "$0")" && pwd)
WAIT=15

if [ "${2:-}" != --inside ]; then
    if ! command -v Xvfb >/dev/null; then
        echo "SKIP: Xvfb is not installed"
        exit 77
    fi
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is missing" >&2; exit 1; }
    [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "FAIL: at-spi2-core is missing" >&2; exit 1; }
    /usr/bin/python3 -c 'import pyatspi' || { echo "FAIL: python3-pyatspi is missing" >&2; exit 1; }

    WORK=$(mktemp -d /tmp/ulvmimo-a11y.XXXXXX)
    XVFB_PID=
    cleanup() {
        [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
        rm -rf "$WORK"
    }
    trap cleanup EXIT
    trap 'exit 1' INT TERM HUP
    exec 3>"$WORK/display"
    setpriv --pdeathsig KILL -- Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -ac \
        >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    exec 3>&-
    for _ in $(seq 1 $((WAIT * 10))); do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
    export DISPLAY=":$(head -n1 "$WORK/display")"
    # A session bus of our own; the accessibility bus and its registry start on it on demand.
    WORK=$WORK timeout 200 dbus-run-session -- bash "$0" "$PROGRAM" --inside
    exit $?
fi

# Inside the private D-Bus session.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY LC_ALL LC_MESSAGES LANGUAGE QT_ACCESSIBILITY
export LANG=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
FAILED=0
APP_PID=
trap '[ -n "$APP_PID" ] && kill -9 "$APP_PID" 2>/dev/null' EXIT

# run <name> <env> <probe arguments...>: one run of the program in a fresh home.
run() {
    local Name=$1 Env=$2
    shift 2
    echo "-- $Name"
    local Home="$WORK/$Name"
    mkdir -p "$Home/.config" "$Home/runtime" "$Home/app"
    chmod 700 "$Home/runtime"
    cp "$PROGRAM" "$Home/app/ulvmimo"
    env HOME="$Home" XDG_CONFIG_HOME="$Home/.config" XDG_RUNTIME_DIR="$Home/runtime" "$Env" \
        setpriv --pdeathsig KILL -- "$Home/app/ulvmimo" >"$Home/stdout" 2>"$Home/stderr" &
    APP_PID=$!
    if ! timeout 60 /usr/bin/python3 "$HERE/ulvmimo_a11y.py" --pid "$APP_PID" "$@"; then
        FAILED=1
        cat "$Home/stderr" >&2
    fi
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
}

# The exit key is described by the program's short hint in English, by the dialog's own in German.
run english LANGUAGE=en --press 7 "Add|+" 8 = --value 15 --describe "Exit=Exit"
run german LANGUAGE=de --press 7 "Addieren|+" 8 = --value 15 \
    --describe "Beenden und Ergebnis übernehmen=Beenden und Ergebnis übernehmen" \
    --describe "Addieren|+=Addieren"
exit $FAILED
