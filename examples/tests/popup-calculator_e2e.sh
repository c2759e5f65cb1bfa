#!/usr/bin/env bash
# popup-calculator on a private Xvfb display, worked by real key and mouse events: the button
# pops the calculator up under the field, a result comes back into the field on exit-and-
# transfer, cancel leaves the field, and OK prints the amount.
#
#   popup-calculator_e2e.sh <popup-calculator> [screenshot folder]
PROGRAM=${1:?usage: popup-calculator_e2e.sh <popup-calculator> [screenshot folder]}
SHOTS=${2:-}
# shellcheck source=xsession.sh
source "$(dirname "$0")/xsession.sh"

# The down-arrow button at the right end of the field's row; the field left of it.
button_point() {
    read -r _ _ W _ <<<"$(geometry "$FORM")"
    echo "$((W - 20 * SCALE)) $((22 * SCALE))"
}
field_point() { echo "$((90 * SCALE)) $((22 * SCALE))"; }

# pop_up: clicks the button and waits for the calculator, which then has the keyboard.
pop_up() {
    # shellcheck disable=SC2046
    click "$FORM" $(button_point)
    titled_window Calculator || return 1
    CALC=$WID
}

run() {
    SCALE=$1
    start "$PROGRAM" QT_SCALE_FACTOR="$SCALE"
    titled_window Amount || return 1
    FORM=$WID

    step "a value typed into the field, then calculated on in the pop-up and transferred"
    # shellcheck disable=SC2046
    click "$FORM" $(field_point)
    typed "12"
    pop_up || return 1
    read -r FX FY _ FH <<<"$(geometry "$FORM")"
    read -r CX CY _ _ <<<"$(geometry "$CALC")"
    # Under the field: its top edge between the field's middle and the form's bottom.
    if [ "$CY" -lt "$((FY + 22 * SCALE))" ] || [ "$CY" -gt "$((FY + FH))" ] ||
        [ "$CX" -lt "$FX" ]; then
        fail "the calculator at $CX,$CY is not under the field of the form at $FX,$FY"
    fi
    expect "the calculator starts from the field" "12.0000" "$(copied ctrl+c)"
    typed "*3.5="
    [ -n "$SHOTS" ] && shot "$SHOTS/popup-calculator-$((SCALE * 100)).png" "$FORM" "$CALC"
    keys F10
    gone "$CALC"
    focus "$FORM"
    expect "field after transfer" "42.0000" "$(field_text)"

    step "cancel leaves the field as it was"
    pop_up || return 1
    typed "999"
    keys Escape
    gone "$CALC"
    focus "$FORM"
    expect "field after cancel" "42.0000" "$(field_text)"

    step "Alt+Down pops it up too; Ctrl+X transfers"
    keys alt+Down
    titled_window Calculator || return 1
    CALC=$WID
    typed "+8="
    keys ctrl+x
    gone "$CALC"
    focus "$FORM"
    expect "field after the second transfer" "50.0000" "$(field_text)"

    step "OK prints the amount"
    keys Return
    finish 0
    expect "standard output" "50.0000" "$(cat "$WORK/stdout")"
    expect "standard error" "" "$(cat "$WORK/stderr")"
}

run 1
example_tail "Escape on the form: nothing printed, exit code 1" Amount 1
