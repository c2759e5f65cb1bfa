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
# shellcheck source=../support/xsession.sh
source "$(dirname "$0")/../support/xsession.sh"

have_x || { echo "SKIP: Xvfb is not installed"; exit 77; }
need_tools xdotool xclip xprop xwininfo setpriv
session_begin ulvmimo-e2e
start_x 1024x768x24
# The environment of every run: a user of our own, numbers in the C locale's format.
# The C locale names no language: the program speaks international English.
plain_environment

# install_program <folder>: the program copied into a folder of its own, as a user installs it.
install_program() {
    mkdir -p "$1"
    cp "$PROGRAM" "$1/ulvmimo"
    chmod 755 "$1" "$1/ulvmimo"
}

# run <folder> <home> [env...]: starts the program of the folder as the user of the home and
# waits for its window.
run() {
    local Folder=$1 Home=$2
    shift 2
    start "$Folder/ulvmimo" HOME="$Home" XDG_CONFIG_HOME="$Home/.config" \
        XDG_RUNTIME_DIR="$Home/runtime" "$@"
    app_window
}

# press <x> <y>: a click on a key of the dialog, at the client coordinates below.
press() { click "$WID" "$@"; }
# The value display's text through the copy key and the clipboard.
value() { copied ctrl+c; }
# The section [Defaults] of an INI file as sorted "key=value" lines.
defaults() { awk '/^\[/{s=($0=="[Defaults]")} s && /=/' "$1" | sort; }
# window_shot <name>: the window in the screenshot folder, when one is given.
window_shot() {
    [ -n "$SHOTS" ] || return 0
    mkdir -p "$SHOTS"
    shot "$SHOTS/$1.png" "$WID"
}

# two_instances <digit> cancel|one-more-place: two instances at once, the second beside the
# first. The first adds the digit to its memory and closes with F10 first; the second is then
# cancelled with Escape, or given one more decimal place and closed with F10.
two_instances() {
    run "$WORK/app" "$U"
    local A_PID=$APP_PID A_WID=$WID
    run "$WORK/app" "$U"
    local B_PID=$APP_PID B_WID=$WID
    # Side by side: a click on the first must not land on the second.
    timeout "$WAIT" xdotool windowmove --sync "$B_WID" 400 0 || true
    WID=$A_WID APP_PID=$A_PID
    focus "$WID"
    typed "$1"
    press "${MPLUS[@]}"
    keys F10
    finish 0
    WID=$B_WID APP_PID=$B_PID
    focus "$WID"
    case $2 in
    cancel) keys Escape ;;
    one-more-place) press "${DPUP[@]}" && keys F10 ;;
    esac
    finish 0
}

# save_refused <screenshot>: after the exit key, the message that the settings were not saved,
# answered; the program then ends normally.
save_refused() {
    if titled_window UlvMimo; then
        window_shot "$1"
        keys Return
    else
        fail "no message box"
    fi
    finish 0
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
U=$(new_home user)
run "$WORK/app" "$U"
expect "window title" "UlvMimo v9.0" "$(title "$WID")"
# Qt may set the icon just after the window maps.
# (grep reads all of xprop's long picture of the icon: with -q it would stop early and leave
# xprop to die of a broken pipe, which pipefail counts as a failure.)
has_icon() { xprop -id "$WID" _NET_WM_ICON | grep 'Icon (32 x 32)' >/dev/null; }
for _ in $(seq 1 $((WAIT * 10))); do has_icon && break; sleep 0.1; done
expect "window icon" "yes" "$(has_icon && echo yes)"
typed "12+30="
expect "copied result" "42.0000" "$(value)"
press "${MPLUS[@]}"
window_shot ulvmimo-100
keys F10
finish 0
[ -f "$WORK/app/ulvmimo.ini" ] || fail "no settings file beside the program"
expect "the eleven keys" "$ELEVEN" "$(defaults "$WORK/app/ulvmimo.ini")"
expect "standard error" "" "$(cat "$WORK/stderr")"

step "second run with thousands separators set by hand"
printf 'Show Thousands Separators=1\n' >>"$WORK/app/ulvmimo.ini"
run "$WORK/app" "$U"
press "${MR[@]}"
expect "memory restored" "42.0000" "$(value)"
typed "*1000="
expect "grouped result" "42,000.0000" "$(value)"
keys F10
finish 0
expect "keys after the second run" "$(printf '%s\nShow Thousands Separators=1' "$ELEVEN" | sort)" \
    "$(defaults "$WORK/app/ulvmimo.ini")"

step "cancel with Escape"
cp "$WORK/app/ulvmimo.ini" "$WORK/before.ini"
run "$WORK/app" "$U"
typed "99"
press "${MPLUS[@]}"
keys Escape
finish 0
expect "settings after cancel" "$(cat "$WORK/before.ini")" "$(cat "$WORK/app/ulvmimo.ini")"

step "a hand edit made while the program runs survives its exit"
INI="$WORK/app/ulvmimo.ini"
run "$WORK/app" "$U"
# By hand, as an editor saves: a key in the program's section, and a section of its own.
sed -i 's/^\[Defaults\]$/[Defaults]\nHand Key=1/' "$INI"
printf '\n[Hand Made]\nNote=kept\n' >>"$INI"
typed "8"
press "${MPLUS[@]}"
keys F10
finish 0
expect "key added by hand" "Hand Key=1" "$(defaults "$INI" | grep '^Hand Key=')"
expect "section added by hand" "Note=kept" "$(sed -n '/^\[Hand Made\]$/,$p' "$INI" | grep '^Note=')"
expect "memory saved with them" "Memory=50" "$(defaults "$INI" | grep '^Memory=')"
expect "standard error" "" "$(cat "$WORK/stderr")"

step "two instances: the first closes with F10, the second with Escape"
two_instances 1 cancel
expect "the first one's memory" "Memory=51" "$(defaults "$INI" | grep '^Memory=')"

step "two instances closed in turn both keep their changed keys"
two_instances 2 one-more-place
expect "the first one's memory" "Memory=53" "$(defaults "$INI" | grep '^Memory=')"
expect "the second one's decimal places" "Decimal Places=5" \
    "$(defaults "$INI" | grep '^Decimal Places=')"
expect "the hand edits still there" "Hand Key=1 Note=kept" \
    "$(grep -x 'Hand Key=1\|Note=kept' "$INI" | tr '\n' ' ' | sed 's/ $//')"

step "200 % scale"
if [ -n "$SHOTS" ]; then
    run "$WORK/app" "$U" QT_SCALE_FACTOR=2
    typed "1234.5"
    window_shot ulvmimo-200
    keys Escape
    finish 0
fi

step "program folder read-only: settings kept in the user's configuration folder"
install_program "$WORK/ro"
printf '[Defaults]\nShow Thousands Separators=1\nMemory=7\n' >"$WORK/ro/ulvmimo.ini"
chmod 444 "$WORK/ro/ulvmimo.ini"
chmod 555 "$WORK/ro"
U2=$(new_home user2)
as_nobody "$U2"
RUN_AS=("${RUN_AS_NOBODY[@]}")
run "$WORK/ro" "$U2"
press "${MR[@]}"
expect "memory from the file beside the program" "7.0000" "$(value)"
typed "*1000="
expect "grouped as the file beside the program says" "7,000.0000" "$(value)"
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
run "$WORK/ro" "$U2"
typed "5"
press "${MPLUS[@]}"
keys F10
save_refused ulvmimo-save-error
expect "user's file after the failed save" "$(cat "$WORK/user-before.ini")" "$(cat "$USERFILE")"
expect "messages on standard error" 1 "$(grep -c 'settings were not saved' "$WORK/stderr")"
cat "$WORK/stderr"

step "program folder and user's configuration folder both read-only"
U3=$(new_home user3)
chmod 555 "$U3/.config"
as_nobody "$U3"
run "$WORK/ro" "$U3"
press "${MR[@]}"
expect "memory from the file beside the program" "7.0000" "$(value)"
typed "1"
press "${MPLUS[@]}"
keys F10
save_refused ulvmimo-save-error-both-folders
expect "program folder named, with the reason" 1 \
    "$(grep -c "the folder \"$WORK/ro\" cannot be written (Permission denied)" "$WORK/stderr")"
expect "configuration folder named, with the reason" 1 \
    "$(grep -c "the folder \"$U3/.config\" cannot be written (Permission denied)" "$WORK/stderr")"
expect "file beside the program untouched" \
    "$(printf '[Defaults]\nShow Thousands Separators=1\nMemory=7')" "$(cat "$WORK/ro/ulvmimo.ini")"
cat "$WORK/stderr"
RUN_AS=("${DIE_WITH_US[@]}")

# The dialog's own caption in the program's language; the program's title in English.
step "the desktop session's language"
U4=$(new_home user4)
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
    run "$WORK/lang" "$U4" "$Env"
    expect "window title with $Env" "${Case#*|}" "$(title "$WID")"
    window_shot "ulvmimo-${Env#*=}"
    keys Escape
    finish 0
done

step "the hand-set Language key wins over the session's language"
printf '[Defaults]\nLanguage=German\n' >"$WORK/lang/ulvmimo.ini"
run "$WORK/lang" "$U4" LANGUAGE=zh_CN
expect "window title" "Rechner" "$(title "$WID")"
keys F10
finish 0
expect "the key is kept as set" 1 "$(grep -c '^Language=German$' "$WORK/lang/ulvmimo.ini")"
expect "standard error" "" "$(cat "$WORK/stderr")"
printf '[Defaults]\nLanguage=Klingon\n' >"$WORK/lang/ulvmimo.ini"
run "$WORK/lang" "$U4" LANGUAGE=de
expect "window title with an unknown hand-set language" "Rechner" "$(title "$WID")"
keys Escape
finish 0
expect "the unknown key is said" 1 "$(grep -c 'Language=Klingon' "$WORK/stderr")"

exit "$FAILED"
