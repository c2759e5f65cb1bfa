# Sourced by the examples' window tests: a private Xvfb display, the program started on it, and
# real X key and mouse events (xdotool), as tests/app/ulvmimo_e2e.sh works the calculator.
# Exits 77 (skipped) only when there is no Xvfb. Every wait has a deadline: nothing can hang.
# shellcheck shell=bash
set -euo pipefail

WAIT=15 # seconds any one step may take

if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed"
    exit 77
fi
for Tool in xdotool xclip xprop xwininfo setpriv; do
    command -v "$Tool" >/dev/null || { echo "FAIL: $Tool is not installed" >&2; exit 1; }
done

WORK=$(mktemp -d /tmp/qor-example.XXXXXX)
XVFB_PID=
APP_PID=
cleanup() {
    [ -n "$APP_PID" ] && kill -9 "$APP_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

FAILED=0
fail() { echo "FAIL: $*" >&2; FAILED=1; }
step() { echo "-- $*"; }
# expect <what> <expected> <actual>
expect() {
    if [ "$2" == "$3" ]; then echo "   ok: $1 = \"$3\""; else fail "$1: expected \"$2\", got \"$3\""; fi
}

# The display and every program die with this script, however it ends (a test timeout kills it).
DIE_WITH_US=(setpriv --pdeathsig KILL --)
exec 3>"$WORK/display"
"${DIE_WITH_US[@]}" Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -ac -wr >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 1 $((WAIT * 10))); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start" >&2; cat "$WORK/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"
echo "display $DISPLAY"

# A user of our own, numbers in the C locale's format.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY LC_ALL LC_NUMERIC
export LANG=C.UTF-8 HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config"
export XDG_RUNTIME_DIR="$WORK/home/runtime"
mkdir -p "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"

# start <program> [env...]: starts it with its output in $WORK/stdout and $WORK/stderr.
start() {
    local Program=$1
    shift
    env "$@" "${DIE_WITH_US[@]}" "$Program" >"$WORK/stdout" 2>"$WORK/stderr" &
    APP_PID=$!
}

# window <exact title>: sets WID to the visible window with that title and gives it the keyboard
# (there is no window manager to do it); fails when none appears.
WID=
window() {
    WID=$(timeout "$WAIT" xdotool search --sync --onlyvisible --name "^$1\$" | head -n1) || true
    if [ -z "$WID" ]; then
        fail "no window \"$1\" appeared"
        return 1
    fi
    focus "$WID"
}
focus() {
    timeout "$WAIT" xdotool windowfocus --sync "$1" || true
    sleep 0.2
}
# gone <window id>: waits until the window is no longer shown.
gone() {
    for _ in $(seq 1 $((WAIT * 10))); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
        sleep 0.1
    done
    fail "window $1 is still shown"
}

# finish <expected exit code>: waits for the program to end by itself.
finish() {
    local Code=0
    for _ in $(seq 1 $((WAIT * 10))); do
        kill -0 "$APP_PID" 2>/dev/null || break
        sleep 0.1
    done
    if kill -0 "$APP_PID" 2>/dev/null; then
        fail "the program did not end"
        kill -9 "$APP_PID"
    fi
    wait "$APP_PID" || Code=$?
    APP_PID=
    expect "exit code" "$1" "$Code"
}

# Keys go to the focused window through the XTEST extension, as from a keyboard.
keys() { timeout "$WAIT" xdotool key --delay 40 --clearmodifiers "$@"; }
typed() { timeout "$WAIT" xdotool type --delay 40 "$1"; }
# click <window id> <x> <y>: a mouse click at a point of the window's client area.
click() {
    timeout "$WAIT" xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.2
}
# The text that Ctrl+A, Ctrl+C copies from the focused field.
field_text() {
    printf '' | xclip -selection clipboard
    keys ctrl+a ctrl+c
    sleep 0.2
    timeout "$WAIT" xclip -o -selection clipboard 2>/dev/null || true
}
# The clipboard after the keys given.
copied() {
    printf '' | xclip -selection clipboard
    keys "$@"
    sleep 0.2
    timeout "$WAIT" xclip -o -selection clipboard 2>/dev/null || true
}
title() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
# geometry <window id>: "X Y WIDTH HEIGHT" on the screen.
geometry() {
    xdotool getwindowgeometry --shell "$1" |
        awk -F= '/^X=/{x=$2}/^Y=/{y=$2}/^WIDTH/{w=$2}/^HEIGHT/{h=$2}END{print x, y, w, h}'
}
# shot <file> <window id>...: the smallest part of the screen that shows all the windows.
shot() {
    local File=$1
    shift
    local Id Box=""
    for Id in "$@"; do Box+="$(geometry "$Id")"$'\n'; done
    import -window root -crop "$(printf '%s' "$Box" | awk 'NR==1{l=$1;t=$2;r=$1+$3;b=$2+$4}
        {if($1<l)l=$1; if($2<t)t=$2; if($1+$3>r)r=$1+$3; if($2+$4>b)b=$2+$4}
        END{printf "%dx%d+%d+%d", r-l, b-t, l, t}')" "$File"
}
