# Sourced by the examples' window tests: the private X session of tests/support/xsession.sh on a
# large screen with a white root window, and what both tests do after their run at 100 %.
# Exits 77 (skipped) only when there is no Xvfb.
# shellcheck shell=bash
set -euo pipefail
# shellcheck source=../../tests/support/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../../tests/support/xsession.sh"

have_x || { echo "SKIP: Xvfb is not installed"; exit 77; }
need_tools xdotool xclip xprop xwininfo setpriv
session_begin qor-example
start_x 1600x1200x24 -wr
# A user of our own, numbers in the C locale's format.
plain_environment
use_home "$(new_home home)"

# The text that Ctrl+A, Ctrl+C copies from the focused field.
field_text() { copied ctrl+a ctrl+c; }

# example_tail <step> <window title> <exit code> [text]: after the test's run at 100 %, the
# program cancelled with Escape (after the text typed): nothing printed, the exit code given; then
# the run at 200 % when screenshots are taken. Ends the script.
example_tail() {
    step "$1"
    start "${PROGRAM:?}"
    if titled_window "$2"; then
        [ -z "${4:-}" ] || typed "$4"
        keys Escape
    fi
    finish "$3"
    expect "standard output" "" "$(cat "$WORK/stdout")"
    if [ -n "${SHOTS:-}" ]; then
        step "200 % scale"
        run 2
    fi
    exit "$FAILED"
}
