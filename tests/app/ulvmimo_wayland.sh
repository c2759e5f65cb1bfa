#!/usr/bin/env bash
# The program on a Wayland desktop: a headless Weston of its own (pixman renderer, so that there
# is a picture to take) in a private runtime folder, a private D-Bus session with the AT-SPI bus,
# and the built ulvmimo with QT_QPA_PLATFORM=wayland. ulvmimo_wayland.py finds the window by its
# title, presses 7 + 8 = through AT-SPI and reads 15; weston-screenshooter then takes the
# desktop, cut to the window with the title bar Qt draws itself on Weston; last the exit key
# leaves the program, which must end normally and keep its settings.
#
#   ulvmimo_wayland.sh <ulvmimo> [folder for the screenshot ulvmimo-wayland.png]
#
# Exit 77 (skipped) only when Weston or Qt's Wayland plugin is not installed. Everything started
# here ends with the script, and every wait has a deadline.
set -euo pipefail

PROGRAM=${1:?usage: ulvmimo_wayland.sh <ulvmimo> [screenshot folder]}
SHOTS=${2:-}
HERE=$(cd "$(dirname "$0")" && pwd)
WAIT=15
TITLE="UlvMimo v9.0"

if [ "${3:-}" != --inside ]; then
    if ! command -v weston >/dev/null || ! command -v weston-screenshooter >/dev/null; then
        echo "SKIP: weston is not installed"
        exit 77
    fi
    if ! compgen -G "/usr/lib/*/qt6/plugins/platforms/libqwayland-generic.so" >/dev/null; then
        echo "SKIP: qt6-wayland is not installed"
        exit 77
    fi
    command -v dbus-run-session >/dev/null || { echo "FAIL: dbus-run-session is missing" >&2; exit 1; }
    [ -x /usr/libexec/at-spi-bus-launcher ] || { echo "FAIL: at-spi2-core is missing" >&2; exit 1; }
    /usr/bin/python3 -c 'import pyatspi' || { echo "FAIL: python3-pyatspi is missing" >&2; exit 1; }
    [ -z "$SHOTS" ] || SHOTS=$(cd "$SHOTS" && pwd)

    WORK=$(mktemp -d /tmp/ulvmimo-wayland.XXXXXX)
    # shellcheck disable=SC2317 # called by the trap
    cleanup() { rm -rf "$WORK"; }
    trap cleanup EXIT
    trap 'exit 1' INT TERM HUP
    # A session bus of our own, which dbus-run-session ends with everything it started (the
    # accessibility bus and its registry start on it on demand).
    code=0
    WORK=$WORK timeout 200 dbus-run-session -- bash "$0" "$PROGRAM" "$SHOTS" --inside || code=$?
    exit "$code"
fi

# Inside the private D-Bus session.
unset DISPLAY QT_SCALE_FACTOR LC_ALL LC_MESSAGES LANGUAGE QT_ACCESSIBILITY
export LANG=C.UTF-8 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 NO_AT_BRIDGE=0
export XDG_RUNTIME_DIR="$WORK/runtime" WAYLAND_DISPLAY=wayland-ulvmimo
mkdir -p "$XDG_RUNTIME_DIR" "$WORK/home/.config" "$WORK/app" "$WORK/shots"
chmod 700 "$XDG_RUNTIME_DIR"
WESTON_PID=
APP_PID=
# shellcheck disable=SC2317 # called by the trap
stop() {
    [ -n "$APP_PID" ] && kill -9 "$APP_PID" 2>/dev/null
    # Weston ends its own helper clients (the shell's panel and the keyboard) with it.
    [ -n "$WESTON_PID" ] && kill "$WESTON_PID" 2>/dev/null && wait "$WESTON_PID" 2>/dev/null
    return 0
}
trap stop EXIT
FAILED=0
fail() { echo "FAIL: $*" >&2; FAILED=1; }

# A plain grey desktop without the panel and its clock, so that the window alone stands out.
cat >"$WORK/weston.ini" <<'EOF'
[core]
idle-time=0
[shell]
panel-position=none
background-color=0xff7f7f7f
EOF
# --debug offers the screenshooter interface; the headless output draws nothing by default.
setpriv --pdeathsig KILL -- weston --backend=headless-backend.so --use-pixman --width=800 \
    --height=600 --socket="$WAYLAND_DISPLAY" --config="$WORK/weston.ini" --debug \
    >"$WORK/weston.log" 2>&1 &
WESTON_PID=$!
for _ in $(seq 1 $((WAIT * 10))); do
    [ -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ] && break
    sleep 0.1
done
if [ ! -S "$XDG_RUNTIME_DIR/$WAYLAND_DISPLAY" ]; then
    cat "$WORK/weston.log" >&2
    echo "FAIL: Weston did not start" >&2
    exit 1
fi

# The program in a folder of its own, which it keeps its settings in.
cp "$PROGRAM" "$WORK/app/ulvmimo"
env HOME="$WORK/home" XDG_CONFIG_HOME="$WORK/home/.config" QT_QPA_PLATFORM=wayland \
    setpriv --pdeathsig KILL -- "$WORK/app/ulvmimo" >"$WORK/stdout" 2>"$WORK/stderr" &
APP_PID=$!

if ! timeout 60 /usr/bin/python3 "$HERE/ulvmimo_wayland.py" --pid "$APP_PID" --title "$TITLE" \
    --press 7 "Add|+" 8 = --value 15; then
    fail "the program did not calculate 7 + 8 = 15 under Wayland"
fi

# The whole desktop, then cut to the window: everything that is not the desktop's grey.
(cd "$WORK/shots" && timeout "$WAIT" weston-screenshooter) || fail "weston-screenshooter failed"
SHOT=$(find "$WORK/shots" -name 'wayland-screenshot-*.png' | head -n1)
if [ -z "$SHOT" ]; then
    fail "no screenshot"
else
    convert "$SHOT" -bordercolor '#7f7f7f' -border 1 -fuzz 1% -trim +repage "$WORK/window.png"
    SIZE=$(identify -format '%wx%h' "$WORK/window.png")
    echo "   window with its decorations: $SIZE"
    # The window's content is its own, so a picture no larger than the desktop's border means
    # nothing was drawn.
    if [ "${SIZE%x*}" -le 100 ] || [ "${SIZE#*x}" -le 100 ]; then
        fail "the screenshot shows no window"
    fi
    [ -z "$SHOTS" ] || cp "$WORK/window.png" "$SHOTS/ulvmimo-wayland.png"
fi

# The exit key leaves the program, which ends normally and saves its settings beside itself.
timeout 60 /usr/bin/python3 "$HERE/ulvmimo_wayland.py" --pid "$APP_PID" --press Exit ||
    fail "the exit key could not be pressed"
for _ in $(seq 1 $((WAIT * 10))); do
    kill -0 "$APP_PID" 2>/dev/null || break
    sleep 0.1
done
CODE=0
if kill -0 "$APP_PID" 2>/dev/null; then
    fail "the program did not end after the exit key"
else
    wait "$APP_PID" || CODE=$?
    APP_PID=
    [ "$CODE" -eq 0 ] || fail "the program ended with $CODE"
    grep -q '^\[Defaults\]' "$WORK/app/ulvmimo.ini" 2>/dev/null || fail "no settings were saved"
fi
if [ "$FAILED" -ne 0 ]; then
    echo "standard error of the program:" >&2
    cat "$WORK/stderr" >&2
    echo "Weston's log:" >&2
    tail -n 30 "$WORK/weston.log" >&2
fi
exit "$FAILED"
