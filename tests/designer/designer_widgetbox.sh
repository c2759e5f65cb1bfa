#!/usr/bin/env bash
# Qt Designer with the built plugin, as a form's author meets it: Designer on a private Xvfb
# display with a private D-Bus session, started on a form with Qor controls and pointed at the
# plugin's folder with QT_PLUGIN_PATH. designer_widgetbox.py finds the widget box's group "Qor"
# through the accessibility tree. With a screenshot folder it also selects the form's spin edit
# and writes qt-designer-100.png and qt-designer-200.png (QT_SCALE_FACTOR=2) there.
#
#   designer_widgetbox.sh <designer> <plugin folder> <form.ui> [screenshot folder]
#
# Exit 77 (skipped) only when there is no Xvfb. Every wait has a deadline: nothing can hang.
set -euo pipefail

USAGE="usage: designer_widgetbox.sh <designer> <plugin folder> <form.ui> [screenshot folder]"
DESIGNER=${1:?$USAGE}
PLUGINS=${2:?$USAGE}
FORM=${3:?$USAGE}
SHOTS=${4:-}
HERE=$(cd "$(dirname "$0")" && pwd)
WAIT=15

if [ "${5:-}" != --inside ]; then
    if ! command -v Xvfb >/dev/null; then
        echo "SKIP: Xvfb is not installed"
        exit 77
    fi
    for Tool in dbus-run-session xdotool setpriv import; do
        command -v "$Tool" >/dev/null || { echo "FAIL: $Tool is not installed" >&2; exit 1; }
    done
    [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "FAIL: at-spi2-core is missing" >&2; exit 1; }
    /usr/bin/python3 -c 'import pyatspi' || { echo "FAIL: python3-pyatspi is missing" >&2; exit 1; }

    WORK=$(mktemp -d /tmp/qor-designer.XXXXXX)
    XVFB_PID=
    # shellcheck disable=SC2317 # called by the trap
    cleanup() {
        [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
        rm -rf "$WORK"
    }
    trap cleanup EXIT
    trap 'exit 1' INT TERM HUP
    # A display number of its own, on the abstract socket only and without resets, which no other
    # test's server can take or remove (see tests/support/xsession.sh).
    exec 3>"$WORK/display"
    setpriv --pdeathsig KILL -- Xvfb -displayfd 3 -screen 0 2560x1800x24 -nolisten tcp \
        -nolisten unix -noreset -ac \
        >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    exec 3>&-
    for _ in $(seq 1 $((WAIT * 10))); do
        [ -s "$WORK/display" ] && break
        sleep 0.1
    done
    [ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
    DISPLAY=":$(head -n1 "$WORK/display")"
    export DISPLAY
    # A session bus of our own; the accessibility bus and its registry start on it on demand.
    WORK=$WORK timeout 200 dbus-run-session -- bash "$0" "$DESIGNER" "$PLUGINS" "$FORM" "$SHOTS" \
        --inside
    exit $?
fi

# Inside the private D-Bus session.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY LC_ALL LC_MESSAGES LANGUAGE QT_ACCESSIBILITY
export LANG=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
FAILED=0
APP_PID=
trap '[ -n "$APP_PID" ] && kill -9 "$APP_PID" 2>/dev/null' EXIT

# run <scale>: Designer in a fresh home (its settings), its window filling 1280 by 900 points.
run() {
    local Scale=$1
    echo "-- Qt Designer at $((Scale * 100)) %"
    local Home="$WORK/home-$Scale"
    mkdir -p "$Home/.config" "$Home/runtime"
    chmod 700 "$Home/runtime"
    env HOME="$Home" XDG_CONFIG_HOME="$Home/.config" XDG_RUNTIME_DIR="$Home/runtime" \
        QT_PLUGIN_PATH="$PLUGINS" QT_SCALE_FACTOR="$Scale" \
        setpriv --pdeathsig KILL -- "$DESIGNER" "$FORM" >"$Home/stdout" 2>"$Home/stderr" &
    APP_PID=$!
    local Window
    Window=$(timeout "$WAIT" xdotool search --sync --onlyvisible --name "Qt Designer" |
        head -n1) || true
    if [ -z "$Window" ]; then
        echo "FAIL: Qt Designer showed no window" >&2
        FAILED=1
    else
        local Width=$((1280 * Scale)) Height=$((900 * Scale))
        xdotool windowsize "$Window" "$Width" "$Height" windowmove "$Window" 0 0
        local Select=()
        [ -n "$SHOTS" ] && Select=(--select SpinEdit --properties Value --scale "$Scale")
        if timeout 60 /usr/bin/python3 "$HERE/designer_widgetbox.py" --pid "$APP_PID" \
            --group Qor "${Select[@]}"; then
            [ -n "$SHOTS" ] && import -window root -crop "${Width}x${Height}+0+0" \
                "$SHOTS/qt-designer-$((Scale * 100)).png"
        else
            FAILED=1
            cat "$Home/stderr" >&2
        fi
    fi
    kill "$APP_PID" 2>/dev/null || true
    wait "$APP_PID" 2>/dev/null || true
    APP_PID=
}

run 1
[ -n "$SHOTS" ] && run 2
exit $FAILED
