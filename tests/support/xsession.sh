# The private X session of every script that works a real program on a display of its own: the
# end-to-end and accessibility tests, the examples' window tests, the package check and the
# start-up benchmark. Sourced. Every wait has a deadline (WAIT seconds a step): nothing can hang.
#
# Session
#   session_begin <name>          a work folder $WORK (/tmp/<name>.XXXXXX), FAILED=0, and the
#                                 clean-up at exit: the programs started here killed, the bus and
#                                 the display stopped and waited for, $WORK removed
#   on_exit <command>             one more clean-up step, run first
#   have_x                        true when Xvfb is installed (tests skip, code 77, without it)
#   need_tools <tool...>          ends the script with a failure when one is missing
#   start_x <WxHxD> [option...]   a private Xvfb; exports DISPLAY (see below)
#   start_dbus                    a private session bus, on which the accessibility bus and its
#                                 registry start when asked; exports DBUS_SESSION_BUS_ADDRESS
#   plain_environment             no inherited display, bus, scale, language or number format:
#                                 the C locale, which names no language
#   new_home <name>               prints a fresh home $WORK/<name> with .config and a private
#                                 runtime folder (0700)
#   use_home <home>               HOME and the XDG folders of everything started after
#   as_nobody <path...>           gives the files to RUN_AS_NOBODY's user (only as root)
# Programs
#   start <program> [VAR=value...]  starts it through RUN_AS (it dies with this script), its
#                                 output in $WORK/stdout and $WORK/stderr; sets APP_PID
#   app_window                    waits for a visible window of APP_PID, sets WID and gives it
#                                 the keyboard; fails when none appears
#   titled_window <title>         the same for a window of APP_PID with that exact title
#   focus <wid>, gone <wid>       the keyboard to a window; waits until it is no longer shown
#   finish <code>                 waits for APP_PID to end by itself; expects its exit code
# Input and output
#   keys <key...>, typed <text>, click <wid> <x> <y>   real X events (XTEST), as from a user
#   copied <key...>               the clipboard after the keys ("" when they copy nothing)
#   title <wid>, geometry <wid>   the window's title; "X Y WIDTH HEIGHT" on the screen
#   shot <file> <wid...>          the smallest part of the screen that shows all the windows
# Reporting
#   fail <text>, step <text>, expect <what> <expected> <actual>
#
# Why the display cannot be disturbed by another test's: Xvfb picks a free number itself
# (-displayfd) and listens only on the abstract socket of that number (-nolisten unix), which
# the kernel frees when the server ends. With a socket file in /tmp/.X11-unix, a server that is
# shutting down removes its file by name after it has let go of the number, so it could remove
# the file of the next server given the same number; that server then remade the file at its
# next reset and dropped the client arriving then. -noreset: a server that starts anew whenever
# its last client leaves refuses the client that connects meanwhile ("could not connect to
# display"), which the next program's start does when the machine is busy. Clean-up stops only
# the processes this script started, by their ids.
# shellcheck shell=bash

# Read and set by the scripts that source this one.
# shellcheck disable=SC2034
WAIT=${WAIT:-15} # seconds any one step may take
FAILED=0
APP_PID=
WID=
WORK=
SCREEN_WIDTH=0
SCREEN_HEIGHT=0
# Every program dies with this script, however it ends (a test timeout kills it).
DIE_WITH_US=(setpriv --pdeathsig KILL --)
RUN_AS=("${DIE_WITH_US[@]}")
# Someone who cannot write where root can: the runs in read-only folders.
RUN_AS_NOBODY=("${DIE_WITH_US[@]}")
if [ "$(id -u)" -eq 0 ]; then
    RUN_AS_NOBODY=(setpriv --pdeathsig KILL --reuid=65534 --regid=65534 --clear-groups --)
fi

XSESSION_PIDS=()    # programs started by start
XSESSION_SERVERS=() # the bus and the display, stopped last
XSESSION_ON_EXIT=()

fail() { echo "FAIL: $*" >&2; FAILED=1; }
step() { echo "-- $*"; }
# expect <what> <expected> <actual>
expect() {
    if [ "$2" == "$3" ]; then echo "   ok: $1 = \"$3\""; else fail "$1: expected \"$2\", got \"$3\""; fi
}

have_x() { command -v Xvfb >/dev/null; }
need_tools() {
    local Tool
    for Tool in "$@"; do
        command -v "$Tool" >/dev/null || { echo "FAIL: $Tool is not installed" >&2; exit 1; }
    done
}

session_begin() {
    WORK=$(mktemp -d "/tmp/$1.XXXXXX")
    chmod 755 "$WORK"
    trap session_end EXIT
    trap 'exit 1' INT TERM HUP
}
on_exit() { XSESSION_ON_EXIT+=("$1"); }

session_end() {
    local Command Pid Running
    for Command in "${XSESSION_ON_EXIT[@]}"; do eval "$Command" || true; done
    # Only this shell's own children that still run: a number that ended may be someone else's.
    Running=" $(jobs -p | tr '\n' ' ') "
    for Pid in "${XSESSION_PIDS[@]}"; do
        [[ "$Running" == *" $Pid "* ]] && kill -9 "$Pid" 2>/dev/null
    done
    for Pid in "${XSESSION_SERVERS[@]}"; do kill "$Pid" 2>/dev/null || true; done
    for Pid in "${XSESSION_SERVERS[@]}"; do wait "$Pid" 2>/dev/null || true; done
    if [ -n "$WORK" ]; then
        chmod -R u+w "$WORK" 2>/dev/null
        rm -rf "$WORK"
    fi
}

# wait_for_file <file>: waits until a server has written into it.
wait_for_file() {
    for _ in $(seq 1 $((WAIT * 10))); do
        [ -s "$1" ] && return 0
        sleep 0.1
    done
    return 1
}

start_x() {
    local Geometry=$1
    shift
    SCREEN_WIDTH=${Geometry%%x*}
    SCREEN_HEIGHT=${Geometry#*x}
    SCREEN_HEIGHT=${SCREEN_HEIGHT%%x*}
    exec 3>"$WORK/display"
    "${DIE_WITH_US[@]}" Xvfb -displayfd 3 -screen 0 "$Geometry" -nolisten tcp -nolisten unix \
        -noreset -ac "$@" >"$WORK/xvfb.log" 2>&1 &
    XSESSION_SERVERS+=("$!")
    exec 3>&-
    if ! wait_for_file "$WORK/display"; then
        echo "FAIL: Xvfb did not start" >&2
        cat "$WORK/xvfb.log" >&2
        exit 1
    fi
    DISPLAY=":$(head -n1 "$WORK/display")"
    export DISPLAY
    echo "display $DISPLAY"
}

start_dbus() {
    exec 3>"$WORK/bus"
    "${DIE_WITH_US[@]}" dbus-daemon --session --nofork --nopidfile --print-address=3 \
        >"$WORK/dbus.log" 2>&1 &
    XSESSION_SERVERS=("$!" "${XSESSION_SERVERS[@]}")
    exec 3>&-
    if ! wait_for_file "$WORK/bus"; then
        echo "FAIL: the session bus did not start" >&2
        cat "$WORK/dbus.log" >&2
        exit 1
    fi
    DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$WORK/bus")
    export DBUS_SESSION_BUS_ADDRESS
}

plain_environment() {
    unset QT_QPA_PLATFORM QT_SCALE_FACTOR QT_ACCESSIBILITY WAYLAND_DISPLAY LC_ALL LC_NUMERIC \
        LC_MESSAGES LANGUAGE DBUS_SESSION_BUS_ADDRESS AT_SPI_BUS_ADDRESS
    export LANG=C.UTF-8
}

new_home() {
    local Home="$WORK/$1"
    mkdir -p "$Home/.config" "$Home/runtime"
    chmod 700 "$Home/runtime"
    echo "$Home"
}
use_home() {
    export HOME="$1" XDG_CONFIG_HOME="$1/.config" XDG_RUNTIME_DIR="$1/runtime"
}
as_nobody() {
    if [ "$(id -u)" -eq 0 ]; then chown -R 65534:65534 "$@"; fi
}

start() {
    local Program=$1
    shift
    # The pointer where a fresh server puts it, in the middle of the screen: no key shows as
    # hovered because of the last program's click.
    timeout "$WAIT" xdotool mousemove "$((SCREEN_WIDTH / 2))" "$((SCREEN_HEIGHT / 2))" || true
    env "$@" "${RUN_AS[@]}" "$Program" >"$WORK/stdout" 2>"$WORK/stderr" &
    APP_PID=$!
    XSESSION_PIDS+=("$APP_PID")
}

# Found by the process, not by the title alone, which may be in the program's language and
# which another program could show too.
app_window() { find_window "" --pid "$APP_PID"; }
titled_window() { find_window " \"$1\"" --all --pid "$APP_PID" --name "^$1\$"; }
# find_window <what, for the message> <xdotool search criteria...>
find_window() {
    local What=$1 W=
    shift
    for _ in $(seq 1 $((WAIT * 10))); do
        W=$(xdotool search --onlyvisible "$@" 2>/dev/null | head -n1) || true
        [ -n "$W" ] && break
        sleep 0.1
    done
    WID=$W
    if [ -z "$W" ]; then
        fail "no window$What appeared"
        cat "$WORK/stderr" >&2
        return 1
    fi
    focus "$WID"
}
# There is no window manager to give a window the keyboard.
focus() {
    timeout "$WAIT" xdotool windowfocus --sync "$1" || true
    sleep 0.2
}
gone() {
    for _ in $(seq 1 $((WAIT * 10))); do
        xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable' || return 0
        sleep 0.1
    done
    fail "window $1 is still shown"
}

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

# Keys go to the focused window through the XTEST extension, as from a keyboard: a key that
# closes the window must not be sent to a window that is gone by its release.
keys() { timeout "$WAIT" xdotool key --delay 40 --clearmodifiers "$@"; }
typed() { timeout "$WAIT" xdotool type --delay 40 "$1"; }
click() {
    timeout "$WAIT" xdotool mousemove --window "$1" "$2" "$3" click 1
    sleep 0.2
}
copied() {
    printf '' | xclip -selection clipboard
    keys "$@"
    sleep 0.2
    timeout "$WAIT" xclip -o -selection clipboard 2>/dev/null || true
}
title() { xprop -id "$1" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
geometry() {
    xdotool getwindowgeometry --shell "$1" |
        awk -F= '/^X=/{x=$2}/^Y=/{y=$2}/^WIDTH/{w=$2}/^HEIGHT/{h=$2}END{print x, y, w, h}'
}
shot() {
    local File=$1
    shift
    local Id Box=""
    for Id in "$@"; do Box+="$(geometry "$Id")"$'\n'; done
    import -window root -crop "$(printf '%s' "$Box" | awk 'NR==1{l=$1;t=$2;r=$1+$3;b=$2+$4}
        {if($1<l)l=$1; if($2<t)t=$2; if($1+$3>r)r=$1+$3; if($2+$4>b)b=$2+$4}
        END{printf "%dx%d+%d+%d", r-l, b-t, l, t}')" "$File"
}
