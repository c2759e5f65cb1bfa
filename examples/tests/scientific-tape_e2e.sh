#!/usr/bin/env bash
# scientific-tape on a private Xvfb display, worked by real key and mouse events: the tape beside
# the scientific calculator holds each step of a calculation with the memory keys, the language
# list switches the calculator's texts, and the exit key prints the tape.
#
#   scientific-tape_e2e.sh <scientific-tape> [screenshot folder]
PROGRAM=${1:?usage: scientific-tape_e2e.sh <scientific-tape> [screenshot folder]}
SHOTS=${2:-}
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"

# press <key>: a click on a key of the scientific dialog, by its place at 100 % (the middle of
# its design rectangle).
press() {
    local X Y
    case $1 in
    MC) X=201 Y=116 ;;
    M+) X=201 Y=138 ;;
    M-) X=201 Y=160 ;;
    MR) X=201 Y=182 ;;
    exit) X=200 Y=45 ;;
    esac
    click "$CALC" $((X * SCALE)) $((Y * SCALE))
}
# The tape as its window shows it, through the clipboard.
tape() {
    focus "$TAPE"
    # shellcheck disable=SC2046
    click "$TAPE" $(read -r _ _ W H <<<"$(geometry "$TAPE")"; echo $((W / 2)) $((H - 20 * SCALE)))
    local Text
    Text=$(copied ctrl+a ctrl+c)
    keys ctrl+End # no selection left
    focus "$CALC"
    echo "$Text"
}

run() {
    SCALE=$1
    start "$PROGRAM" QT_SCALE_FACTOR="$SCALE"
    titled_window Calculator || return 1
    CALC=$WID
    titled_window "Paper tape" || return 1
    TAPE=$WID
    focus "$CALC"

    step "each step on the tape as it is made, the memory keys with the memory's value"
    typed "12+30="
    press M+
    typed "7"
    press M-
    press MR
    typed "*2="
    STEPS="12.0000
+
30.0000
=
42.0000
M+
[M: 42.0000 ]
7.0000
M-
[M: 35.0000 ]
MR
[M: 35.0000 ]
*
2.0000
=
70.0000"
    expect "tape" "$STEPS" "$(tape)"

    step "another language: the calculator's texts at once, and the tape's next lines"
    expect "caption before" "Calculator" "$(title "$CALC")"
    focus "$TAPE"
    keys alt+l End Up # the list's last language but one: Español
    sleep 0.3
    expect "caption after" "Calculadora" "$(title "$CALC")"
    focus "$CALC"
    press MC
    press MR
    [ -z "$SHOTS" ] || shot "$SHOTS/scientific-tape-$((SCALE * 100)).png" "$CALC" "$TAPE"
    ALL="$STEPS
BM
[M: 0.0000 ]
RM
[M: 0.0000 ]"
    expect "tape in Spanish" "$ALL" "$(tape)"

    step "the exit key prints the tape"
    press exit
    finish 0
    expect "standard output" "$ALL" "$(cat "$WORK/stdout")"
    expect "standard error" "" "$(cat "$WORK/stderr")"
}

run 1
example_tail "cancel prints nothing" Calculator 0 "2+2="
