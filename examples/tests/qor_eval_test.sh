#!/usr/bin/env bash
# qor-eval judged by what it prints and its exit code, one table row per case.
#
#   qor_eval_test.sh <qor-eval>
set -uo pipefail

PROGRAM=${1:?usage: qor_eval_test.sh <qor-eval>}
WORK=$(mktemp -d /tmp/qor-eval-test.XXXXXX)
trap 'rm -rf "$WORK"' EXIT
# Numbers in the C locale's format unless a row says otherwise.
unset LC_ALL LC_NUMERIC LANGUAGE
export LANG=C.UTF-8

NL=$'\n'
FAILED=0
# row <name> <exit code> <stdout> <stderr> <stdin, or "" for none> [argument...]
# Standard output and standard error are compared whole; a row runs at most 60 seconds.
row() {
    local Name=$1 Code=$2 Out=$3 Err=$4 In=$5
    shift 5
    local Got=0
    if [ -n "$In" ]; then
        printf '%s' "$In" | timeout 60 "$PROGRAM" "$@" >"$WORK/out" 2>"$WORK/err" || Got=$?
    else
        timeout 60 "$PROGRAM" "$@" </dev/null >"$WORK/out" 2>"$WORK/err" || Got=$?
    fi
    local GotOut GotErr
    GotOut=$(cat "$WORK/out")
    GotErr=$(cat "$WORK/err")
    if [ "$Got" == "$Code" ] && [ "$GotOut" == "$Out" ] && [ "$GotErr" == "$Err" ]; then
        echo "ok   $Name"
    else
        FAILED=1
        echo "FAIL $Name"
        echo "     exit code $Got, expected $Code"
        echo "     stdout: $(head -c 300 <<<"$GotOut")"
        echo "     expected: $Out"
        echo "     stderr: $(head -c 300 <<<"$GotErr")"
        echo "     expected: $Err"
    fi
}

# Plain arithmetic, one argument each or several.
row "plain sum" 0 "14" "" "" "9+5"
row "plain difference below zero" 0 "-3" "" "" "7-10"
row "plain decimals" 0 "3.75" "" "" "1.5*2.5"
row "plain quotient" 0 "2.5" "" "" "10/4"
row "plain leading minus is no option" 0 "-6" "" "" "-2*3"
row "plain blanks" 0 "7" "" "" "  3 +  4 "
row "plain several arguments" 0 "2${NL}6${NL}0.5" "" "" "1+1" "2*3" "1/2"
row "plain exponent notation" 0 "0.002" "" "" "2e-3"
row "plain large in exponent notation" 0 "1E+20" "" "" "10^20"

# Operator precedence.
row "precedence times before plus" 0 "14" "" "" "2+3*4"
row "precedence power before times" 0 "18" "" "" "2*3^2"
row "precedence equal levels left to right" 0 "64" "" "" "2^3^2"
row "precedence divide before minus" 0 "8" "" "" "10-6/3"

# Brackets.
row "brackets first" 0 "9" "" "" "(1+2)*3"
row "brackets nested" 0 "12" "" "" "2*(3+(4-1))"
row "brackets closed by the end" 0 "20" "" "" "4*(2+3"
row "brackets equals sign in the text" 0 "9" "" "" "(1+2)*3="

# Functions.
row "function sqrt" 0 "4" "" "" "sqrt 16"
row "function sqrt of a bracket" 0 "5" "" "" "sqrt(9+16)"
row "function sin in radians" 0 "1" "" "" "sin(pi/2)"
row "function exp" 0 "2.7182818285" "" "" "exp(1)"
row "function ln of exp" 0 "2" "" "" "ln(exp(2))"
row "function abs" 0 "3" "" "" "abs(-3)"
row "function pi with four decimals" 0 "3.1416" "" "" "--decimals=4" "pi"
row "function two thirds without decimals" 0 "1" "" "" "-d" "0" "2/3"
row "function two thirds with the most decimals" 0 "0.666666666666666667" "" "" "--decimals=18" "2/3"
row "function gamma" 0 "120" "" "" "gamma 6"

# Regional settings: numbers read and written with the user's separators.
row "regional C thousands separator skipped" 0 "375" "" "" "1,5*2,5"
row "regional grouped thousands" 0 "1,234,567.5" "" "" "--group" "1234567.5*1"
LANG=de_DE.UTF-8 row "regional German decimal comma" 0 "3,75" "" "" "1,5*2,5"
LANG=de_DE.UTF-8 row "regional German result" 0 "0,25" "" "" "1/4"
LANG=de_DE.UTF-8 row "regional German grouping" 0 "1.234.567,5" "" "" "-g" "1234567,5*1"

# Standard input: one expression a line, blank lines skipped.
row "stdin one line" 0 "14" "" "2+3*4${NL}"
row "stdin several lines" 0 "2${NL}6" "" "1+1${NL}${NL}  ${NL}2*3${NL}"
row "stdin last line without newline" 0 "5" "" "2+3"
row "stdin CRLF line ends" 0 "2${NL}3" "" "1+1"$'\r\n'"1+2"$'\r\n'
row "stdin after --" 0 "4" "" "2*2${NL}" "--"

# Errors: on standard error, exit code 1; the other expressions are still evaluated.
row "error division by zero" 1 "" "qor-eval: line 1: Division by Zero" "1/0${NL}"
row "error division by zero argument" 1 "" "qor-eval: expression 1: Division by Zero" "" "1/0"
row "error numbered among the expressions, not the options" 1 "0.5" \
    "qor-eval: expression 2: Division by Zero" "" "-d" "2" "1/2" "1/0"
row "error then a good line" 1 "4" "qor-eval: line 1: Division by Zero" "1/0${NL}2+2${NL}"
row "error then a good expression" 1 "4" "qor-eval: expression 1: Division by Zero" "" "1/0" "2+2"
row "error line numbers count blank lines" 1 "1" "qor-eval: line 3: Division by Zero" \
    "1${NL}${NL}5/(2-2)${NL}"
row "error overflow" 1 "" "qor-eval: expression 1: Floating point overflow" "" "10^4000*10^4000"
row "error square root of a negative number" 1 "2" \
    "qor-eval: expression 1: Square Root of Negative" "" "sqrt(-4)" "sqrt 4"
row "error the first one stands" 1 "" "qor-eval: expression 1: Division by Zero" "" "1/0*2"
row "error control character escape" 1 "" \
    "qor-eval: expression 1: control character U+001B in the expression" "" $'\e[A7'
# A NUL byte cannot pass through a shell variable: this row feeds the program itself. The line
# that holds one is reported and the next line still evaluated.
Got=0
printf '4\0+1\n2+3\n' | timeout 60 "$PROGRAM" >"$WORK/out" 2>"$WORK/err" || Got=$?
if [ "$Got" == 1 ] && [ "$(cat "$WORK/out")" == 5 ] &&
    [ "$(cat "$WORK/err")" == "qor-eval: line 1: control character U+0000 in the expression" ]; then
    echo "ok   error NUL byte in a line"
else
    FAILED=1
    echo "FAIL error NUL byte in a line: exit code $Got, stdout $(cat "$WORK/out"), stderr $(cat "$WORK/err")"
fi
row "tab is a blank" 0 "7" "" "" $'3\t+4'

# Right answers: keywords are one key each, a unary minus negates what follows, and every digit
# shown is right (bc -l and mpmath agree on these).
row "right exp of a square root" 0 "7.3890560989" "" "" "exp(sqrt(4))"
row "right arcsin of arcsin" 0 "0.5510695831" "" "" "arcsin(arcsin(0.5))"
row "right sinh of cos" 0 "0.5669767944" "" "" "sinh(cos(1))"
row "right exp of pi squared" 0 "535.4916555248" "" "" "exp(pi)^2"
row "right minus pi" 0 "-3.1415926536" "" "" "-pi"
row "right minus a function" 0 "-6" "" "" "2*-sqrt(9)"
row "right minus a bracket in a power" 0 "0.125" "" "" "2^-(3)"
row "right minus binds as a sign" 0 "4" "" "" "-2^2"
row "right negative power" 0 "100000" "" "" "0.1^-5"
row "right gamma" 0 "87178291200" "" "" "gamma(15)"
row "right log gamma" 0 "0" "" "" "lngamma(2)"
row "right small tanh" 0 "8E-20" "" "" "tanh(8e-20)"
row "right small sinh" 0 "1E-10" "" "" "--decimals=18" "sinh(1e-10)"
row "right small arsinh" 0 "8.6071031605E+19" "" "" "pi/arsinh(3.65e-20)"
row "right below the normal range" 0 "0" "" "" "10^-4951"

# Bad input.
row "bad unknown word" 1 "" "qor-eval: expression 1: Unknown Function - abc" "" "2+abc"
row "bad digit glued to a function" 1 "" "qor-eval: expression 1: Unknown Function - sin3" "" \
    "sin30"
row "bad two operators in a row" 1 "" "qor-eval: expression 1: Invalid Equation" "" "2**3"
row "bad text not UTF-8" 1 "" "qor-eval: line 1: Unknown Function - "$'\xef\xbf\xbd' \
    $'\xff'"${NL}"
row "bad option" 2 "" "qor-eval: unknown option '--frobnicate'${NL}Try 'qor-eval --help'." "" \
    "--frobnicate" "1+1"
row "bad decimals" 2 "" "qor-eval: decimals must be 0 to 18, not '19'${NL}Try 'qor-eval --help'." \
    "" "--decimals=19" "1"
row "bad decimals missing" 2 "" "qor-eval: decimals must be 0 to 18, not ''${NL}Try 'qor-eval --help'." \
    "" "-d"

# Empty input.
row "empty argument" 1 "" "qor-eval: expression 1: nothing to evaluate" "" ""
row "empty blank argument" 1 "3" "qor-eval: expression 2: nothing to evaluate" "" "3" "   "
row "empty standard input" 0 "" "" ""
row "empty blank lines only" 0 "" "" "${NL} ${NL}"$'\t'"${NL}"

# Help and version, as command-line programs have them.
HELP_FIRST="Usage: qor-eval [option]... [expression]..."
for Option in --help -h; do
    Got=$("$PROGRAM" "$Option" 2>&1 | head -n1)
    if [ "$Got" == "$HELP_FIRST" ]; then echo "ok   help $Option"; else FAILED=1; echo "FAIL $Option: $Got"; fi
done
row "version" 0 "qor-eval ${QOR_VERSION:?QOR_VERSION is not set}" "" "" "--version"

# A line of a megabyte takes linear time: each of these finishes in well under a second where
# the row's 60 seconds are far too few for work that grows with the square of the length (an
# engine that copied its entry text or its display at each key: some 10^12 character moves).
MB=1000000
SUM=$(printf '1+%.0s' $(seq 1 $((MB / 2))))1
row "megabyte sum of ones" 0 "500001" "" "$SUM${NL}"
DIGITS=$(printf '%*s' $MB '' | tr ' ' 1)
row "megabyte of digits" 1 "" "qor-eval: line 1: Floating point overflow" "$DIGITS${NL}"
THIRD="0.$(printf '%*s' $((MB - 2)) '' | tr ' ' 3)"
row "megabyte of decimals" 0 "0.3333333333" "" "$THIRD${NL}"
OPEN=$(printf '%*s' $((MB / 2 - 1)) '' | tr ' ' '(')
row "megabyte of nested brackets" 0 "7" "" "${OPEN}7$(tr '(' ')' <<<"$OPEN")${NL}"

exit "$FAILED"
