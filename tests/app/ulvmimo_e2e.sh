#!/usr/bin/env bash
# End-to-end test of the real program: the built ulvmimo on a private Xvfb display, worked by
# real X key and mouse events (xdotool), the clipboard read back with xclip, the settings file
# checked after each run.
#
#   ulvmimo_e2e.sh <ulvmimo> [screenshot folder]
#
# Exit 77 (skipped) only when there is no Xvfb. Every wait has a deadline: nothing can hang.
set -euo pipefail

PROGRAM=${1:?usage: ulvmimo_e2e.sh <ulvmimo> [screenshot folder]}
SHOTS=${2:-}
WAIT=15 # seconds any one step may take

if ! command -v Xvfb >/dev/null; then
    echo "SKIP: Xvfb is not installed"
    exit 77
fi
for Tool in xdotool xclip xprop; do
    command -v "$Tool" >/dev/null || { echo "FAIL: $Tool is not installed" >&2; exit 1; }
done

WORK=$(mktemp -d /tmp/ulvmimo-e2e.XXXXXX)
chmod 755 "$WORK"
XVFB_PID=
APP_PID=
cleanup() {
    [ -n "$APP_PID" ] && kill -9 "$APP_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    chmod -R u+w "$WORK" 2>/dev/null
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

# A private display: Xvfb picks a free number and writes it to fd 3.
exec 3>"$WORK/display"
# The display and every program die with this script, however it ends (a test timeout kills it).
DIE_WITH_US=(setpriv --pdeathsig KILL --)
"${DIE_WITH_US[@]}" Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp -ac >"$WORK/xvfb.log" 2>&1 &
XVFB_PID=$!
exec 3>&-
for _ in $(seq 1 $((WAIT * 10))); do
    [ -s "$WORK/display" ] && break
    sleep 0.1
done
[ -s "$WORK/display" ] || { echo "FAIL: Xvfb did not start" >&2; cat "$WORK/xvfb.log" >&2; exit 1; }
export DISPLAY=":$(head -n1 "$WORK/display")"
echo "display $DISPLAY"

# The environment of every run: a user of our own, numbers in the C locale's format.
# The C locale names no language: the program speaks international English.
unset QT_QPA_PLATFORM QT_SCALE_FACTOR WAYLAND_DISPLAY LC_ALL LC_NUMERIC LC_MESSAGES LANGUAGE
export LANG=C.UTF-8

RUN_AS=("${DIE_WITH_US[@]}")
# root writes into read-only folders; the read-only runs need someone who cannot.
if [ "$(id -u)" -eq 0 ]; then
    RUN_AS=(setpriv --pdeathsig KILL --reuid=65534 --regid=65534 --clear-groups --)
fi

# new_user <name>: a home with its own configuration and runtime folders.
new_user() {
    local Home="$WORK/$1"
    mkdir -p "$Home/.config" "$Home/runtime"
    chmod 700 "$Home/runtime"
    echo "$Home"
}

# install_program <folder>: the program copied into a folder of its own, as a user installs it.
install_program() {
    mkdir -p "$1"
    cp "$PROGRAM" "$1/ulvmimo"
    chmod 755 "$1" "$1/ulvmimo"
}

# new_window: the first visible window of APP_PID, waited for; by the process, not the title,
# which is in the program's language.
new_window() {
    local W
    for _ in $(seq 1 $((WAIT * 10))); do
        W=$(xdotool search --onlyvisible --pid "$APP_PID" 2>/dev/null |
            head -n1) || true
        [ -n "$W" ] && { echo "$W"; return 0; }
        sleep 0.1
    done
}

# start <folder> <home> [env...]: starts the program; sets APP_PID and waits for its window.
WID=
start() {
    local Folder=$1 Home=$2
    shift 2
    env HOME="$Home" XDG_CONFIG_HOME="$Home/.config" XDG_RUNTIME_DIR="$Home/runtime" "$@" \
        "${PREFIX[@]}" "$Folder/ulvmimo" >"$WORK/stdout" 2>"$WORK/stderr" &
    APP_PID=$!
    WID=$(new_window)
    if [ -z "$WID" ]; then
        fail "no window appeared"
        cat "$WORK/stderr" >&2
        return 1
    fi
    # No window manager: give the window the keyboard ourselves.
    timeout "$WAIT" xdotool windowfocus --sync "$WID" || true
    sleep 0.2
}
PREFIX=("${DIE_WITH_US[@]}")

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

# Keys go to the focused window through the XTEST extension, as from a keyboard: a key that
# closes the window must not be sent to a window that is gone by its release.
keys() { timeout "$WAIT" xdotool key --delay 40 --clearmodifiers "$@"; }
# Typed text goes to the focused window, as a user's typing does.
typed() { timeout "$WAIT" xdotool type --delay 40 "$1"; }
# click <x> <y>: a mouse click at a point of the window's client area.
click() {
    timeout "$WAIT" xdotool mousemove --window "$WID" "$1" "$2" click 1
    sleep 0.1
}
# The value display's text through the copy key and the clipboard.
copied() {
    keys ctrl+c
    sleep 0.2
    timeout "$WAIT" xclip -o -selection clipboard 2>/dev/null || echo "<clipboard empty>"
}
title() { xprop -id "$WID" _NET_WM_NAME | sed -n 's/^_NET_WM_NAME(UTF8_STRING) = "\(.*\)"$/\1/p'; }
# The section [Defaults] of an INI file as sorted "key=value" lines.
defaults() { awk '/^\[/{s=($0=="[Defaults]")} s && /=/' "$1" | sort; }
shot() {
    [ -n "$SHOTS" ] || return 0
    mkdir -p "$SHOTS"
    import -window root -crop "$(xdotool getwindowgeometry --shell "$WID" |
        awk -F= '/WIDTH/{w=$2}/HEIGHT/{h=$2}/^X/{x=$2}/^Y/{y=$2}END{printf "%dx%d+%d+%d", w, h, x, y}')" \
        "$SHOTS/$1.png"
}

# Client coordinates of the small layout's keys (left + half the width, top + half the height).
MPLUS=(170 92)   # M+: left 155, row 4 top 81
MR=(170 136)     # MR: left 155, row 0 top 125
DPUP=(112 39)    # the decimal places spinner's up arrow: spinner left 66, width 56, top 34

ELEVEN="Binary Percent=0
Decimal Places=4
Display Font=Arial
Memory=42
Operator Same Line=0
Position=4
Precedence=1
Prefix Functions=1
Radians=1
Stay On Top=0
Use Memory=1"

step "first run without a settings file"
install_program "$WORK/app"
U=$(new_user user)
start "$WORK/app" "$U"
expect "window title" "UlvMimo v9.0" "$(title)"
# Qt may set the icon just after the window maps.
# (grep reads all of xprop's long picture of the icon: with -q it would stop early and leave
# xprop to die of a broken pipe, which pipefail counts as a failure.)
has_icon() { xprop -id "$WID" _NET_WM_ICON | grep 'Icon (32 x 32)' >/dev/null; }
for _ in $(seq 1 $((WAIT * 10))); do has_icon && break; sleep 0.1; done
expect "window icon" "yes" "$(has_icon && echo yes)"
typed "12+30="
expect "copied result" "42.0000" "$(copied)"
click "${MPLUS[@]}"
shot ulvmimo-100
keys F10
finish 0
[ -f "$WORK/app/ulvmimo.ini" ] || fail "no settings file beside the program"
expect "the eleven keys" "$ELEVEN" "$(defaults "$WORK/app/ulvmimo.ini")"
expect "standard error" "" "$(cat "$WORK/stderr")"

step "second run with thousands separators set by hand"
printf 'Show Thousands Separators=1\n' >>"$WORK/app/ulvmimo.ini"
start "$WORK/app" "$U"
click "${MR[@]}"
expect "memory restored" "42.0000" "$(copied)"
typed "*1000="
expect "grouped result" "42,000.0000" "$(copied)"
keys F10
finish 0
expect "keys after the second run" "$(printf '%s\nShow Thousands Separators=1' "$ELEVEN" | sort)" \
    "$(defaults "$WORK/app/ulvmimo.ini")"

step "cancel with Escape"
cp "$WORK/app/ulvmimo.ini" "$WORK/before.ini"
start "$WORK/app" "$U"
typed "99"
click "${MPLUS[@]}"
keys Escape
finish 0
expect "settings after cancel" "$(cat "$WORK/before.ini")" "$(cat "$WORK/app/ulvmimo.ini")"

step "a hand edit made while the program runs survives its exit"
INI="$WORK/app/ulvmimo.ini"
start "$WORK/app" "$U"
# By hand, as an editor saves: a key in the program's section, and a section of its own.
sed -i 's/^\[Defaults\]$/[Defaults]\nHand Key=1/' "$INI"
printf '\n[Hand Made]\nNote=kept\n' >>"$INI"
typed "8"
click "${MPLUS[@]}"
keys F10
finish 0
expect "key added by hand" "Hand Key=1" "$(defaults "$INI" | grep '^Hand Key=')"
expect "section added by hand" "Note=kept" "$(sed -n '/^\[Hand Made\]$/,$p' "$INI" | grep '^Note=')"
expect "memory saved with them" "Memory=50" "$(defaults "$INI" | grep '^Memory=')"
expect "standard error" "" "$(cat "$WORK/stderr")"

# Two instances at once: A starts first, B beside it; A is closed first.
step "two instances: the first closes with F10, the second with Escape"
start "$WORK/app" "$U"
A_PID=$APP_PID A_WID=$WID
start "$WORK/app" "$U"
B_PID=$APP_PID B_WID=$WID
# Side by side: a click on the first must not land on the second.
timeout "$WAIT" xdotool windowmove --sync "$B_WID" 400 0 || true
WID=$A_WID APP_PID=$A_PID
timeout "$WAIT" xdotool windowfocus --sync "$WID" || true
typed "1"
click "${MPLUS[@]}"
keys F10
finish 0
WID=$B_WID APP_PID=$B_PID
timeout "$WAIT" xdotool windowfocus --sync "$WID" || true
keys Escape
finish 0
expect "the first one's memory" "Memory=51" "$(defaults "$INI" | grep '^Memory=')"

step "two instances closed in turn both keep their changed keys"
start "$WORK/app" "$U"
A_PID=$APP_PID A_WID=$WID
start "$WORK/app" "$U"
B_PID=$APP_PID B_WID=$WID
# Side by side: a click on the first must not land on the second.
timeout "$WAIT" xdotool windowmove --sync "$B_WID" 400 0 || true
WID=$A_WID APP_PID=$A_PID
timeout "$WAIT" xdotool windowfocus --sync "$WID" || true
typed "2"
click "${MPLUS[@]}"
keys F10
finish 0
WID=$B_WID APP_PID=$B_PID
timeout "$WAIT" xdotool windowfocus --sync "$WID" || true
click "${DPUP[@]}"
keys F10
finish 0
expect "the first one's memory" "Memory=53" "$(defaults "$INI" | grep '^Memory=')"
expect "the second one's decimal places" "Decimal Places=5" \
    "$(defaults "$INI" | grep '^Decimal Places=')"
expect "the hand edits still there" "Hand Key=1 Note=kept" \
    "$(grep -x 'Hand Key=1\|Note=kept' "$INI" | tr '\n' ' ' | sed 's/ $//')"

step "200 % scale"
if [ -n "$SHOTS" ]; then
    start "$WORK/app" "$U" QT_SCALE_FACTOR=2
    typed "1234.5"
    shot ulvmimo-200
    keys Escape
    finish 0
fi

step "program folder read-only: settings kept in the user's configuration folder"
install_program "$WORK/ro"
printf '[Defaults]\nShow Thousands Separators=1\nMemory=7\n' >"$WORK/ro/ulvmimo.ini"
chmod 444 "$WORK/ro/ulvmimo.ini"
chmod 555 "$WORK/ro"
U2=$(new_user user2)
[ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$U2"
PREFIX=("${RUN_AS[@]}")
start "$WORK/ro" "$U2"
click "${MR[@]}"
expect "memory from the file beside the program" "7.0000" "$(copied)"
typed "*1000="
expect "grouped as the file beside the program says" "7,000.0000" "$(copied)"
keys F10
finish 0
expect "file beside the program untouched" \
    "$(printf '[Defaults]\nShow Thousands Separators=1\nMemory=7')" "$(cat "$WORK/ro/ulvmimo.ini")"
USERFILE="$U2/.config/ulvmimo/ulvmimo.ini"
[ -f "$USERFILE" ] || fail "no settings file in the user's configuration folder"
expect "keys in the user's file" \
    "$(printf '%s\nShow Thousands Separators=1' "${ELEVEN/Memory=42/Memory=7}" | sort)" \
    "$(defaults "$USERFILE")"
expect "standard error" "" "$(cat "$WORK/stderr")"

step "a save that fails: one message, the previous file whole, a normal end"
cp "$USERFILE" "$WORK/user-before.ini"
chmod 555 "$U2/.config/ulvmimo"
start "$WORK/ro" "$U2"
typed "5"
click "${MPLUS[@]}"
keys F10
BOX=$(timeout "$WAIT" xdotool search --sync --onlyvisible --name '^UlvMimo$' | head -n1) || true
if [ -n "$BOX" ]; then
    timeout "$WAIT" xdotool windowfocus --sync "$BOX" || true
    WID=$BOX
    shot ulvmimo-save-error
    timeout "$WAIT" xdotool key Return
else
    fail "no message box"
fi
finish 0
expect "user's file after the failed save" "$(cat "$WORK/user-before.ini")" "$(cat "$USERFILE")"
expect "messages on standard error" 1 "$(grep -c 'settings were not saved' "$WORK/stderr")"
cat "$WORK/stderr"

step "program folder and user's configuration folder both read-only"
U3=$(new_user user3)
chmod 555 "$U3/.config"
[ "$(id -u)" -eq 0 ] && chown -R 65534:65534 "$U3"
start "$WORK/ro" "$U3"
click "${MR[@]}"
expect "memory from the file beside the program" "7.0000" "$(copied)"
typed "1"
click "${MPLUS[@]}"
keys F10
BOX=$(timeout "$WAIT" xdotool search --sync --onlyvisible --name '^UlvMimo$' | head -n1) || true
if [ -n "$BOX" ]; then
    timeout "$WAIT" xdotool windowfocus --sync "$BOX" || true
    WID=$BOX
    shot ulvmimo-save-error-both-folders
    timeout "$WAIT" xdotool key Return
else
    fail "no message box"
fi
finish 0
expect "program folder named, with the reason" 1 \
    "$(grep -c "the folder \"$WORK/ro\" cannot be written (Permission denied)" "$WORK/stderr")"
expect "configuration folder named, with the reason" 1 \
    "$(grep -c "the folder \"$U3/.config\" cannot be written (Permission denied)" "$WORK/stderr")"
expect "file beside the program untouched" \
    "$(printf '[Defaults]\nShow Thousands Separators=1\nMemory=7')" "$(cat "$WORK/ro/ulvmimo.ini")"
cat "$WORK/stderr"
PREFIX=("${DIE_WITH_US[@]}")

# The dialog's own caption in the program's language; the program's title in English.
step "the desktop session's language"
U4=$(new_user user4)
install_program "$WORK/lang"
# environment|title
LANGUAGE_CASES=(
    "LANGUAGE=de|Rechner"
    "LC_MESSAGES=de_DE.UTF-8|Rechner"
    "LANGUAGE=zh_CN|计算器"
    "LANGUAGE=tlh:ru|Калькулятор"
    "LANGUAGE=tlh|UlvMimo v9.0"
    "LANG=en_US.UTF-8|UlvMimo v9.0"
    "LANGUAGE=en_GB:de|UlvMimo v9.0"
    "LANGUAGE=zh_TW|UlvMimo v9.0"
)
for Case in "${LANGUAGE_CASES[@]}"; do
    Env=${Case%%|*}
    start "$WORK/lang" "$U4" "$Env"
    expect "window title with $Env" "${Case#*|}" "$(title)"
    shot "ulvmimo-${Env#*=}"
    keys Escape
    finish 0
done

step "the hand-set Language key wins over the session's language"
printf '[Defaults]\nLanguage=German\n' >"$WORK/lang/ulvmimo.ini"
start "$WORK/lang" "$U4" LANGUAGE=zh_CN
expect "window title" "Rechner" "$(title)"
keys F10
finish 0
expect "the key is kept as set" 1 "$(grep -c '^Language=German$' "$WORK/lang/ulvmimo.ini")"
expect "standard error" "" "$(cat "$WORK/stderr")"
printf '[Defaults]\nLanguage=Klingon\n' >"$WORK/lang/ulvmimo.ini"
start "$WORK/lang" "$U4" LANGUAGE=de
expect "window title with an unknown hand-set language" "Rechner" "$(title)"
keys Escape
finish 0
expect "the unknown key is said" 1 "$(grep -c 'Language=Klingon' "$WORK/stderr")"

exit $FAILED
