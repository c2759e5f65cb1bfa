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
# shellcheck source=../support/xsession.sh
source "$HERE/../support/xsession.sh"

have_x || { echo "SKIP: Xvfb is not installed"; exit 77; }
need_tools dbus-daemon setpriv
[ -x /usr/libexec/at-spi-bus-launcher ] || { echo "FAIL: at-spi2-core is missing" >&2; exit 1; }
/usr/bin/python3 -c 'import pyatspi' || { echo "FAIL: python3-pyatspi is missing" >&2; exit 1; }

session_begin ulvmimo-a11y
start_x 1024x768x24
plain_environment
# A session bus of our own, in a home of its own; the accessibility bus and its registry start
# on it on demand.
use_home "$(new_home session)"
start_dbus
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0

# run <name> <env> <probe arguments...>: one run of the program in a fresh home.
run() {
    local Name=$1 Env=$2 Home
    shift 2
    echo "-- $Name"
    Home=$(new_home "$Name")
    mkdir -p "$Home/app"
    cp "$PROGRAM" "$Home/app/ulvmimo"
    start "$Home/app/ulvmimo" HOME="$Home" XDG_CONFIG_HOME="$Home/.config" \
        XDG_RUNTIME_DIR="$Home/runtime" "$Env"
    if ! timeout 60 /usr/bin/python3 "$HERE/ulvmimo_a11y.py" --pid "$APP_PID" "$@"; then
        FAILED=1
        cat "$WORK/stderr" >&2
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
exit "$FAILED"
