#!/usr/bin/env bash
# qor-eval against GNU bc -l (and Python's eval where python3 is installed) on the same input,
# runs taken in turn: 1,000,000 lines of "1+2", and one line of 200,000 numbers joined by "+".
# Prints the median wall time of each program and its ratio to bc (below 1: faster than bc).
#   bench/eval_vs_bc.sh [runs] [qor-eval]
#   (after building qor-eval; runs defaults to 3)
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
RUNS=${1:-3}
QOR_EVAL=${2:-$QOR_BUILD/release/examples/qor-eval}
command -v bc >/dev/null || { echo "bc is not installed (apt package bc)" >&2; exit 1; }
[ -x "$QOR_EVAL" ] || { echo "no qor-eval at $QOR_EVAL" >&2; exit 1; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
# The same numbers in every program's notation: plain decimals, "." as the separator.
export LC_ALL=C.UTF-8 LANG=C.UTF-8
awk 'BEGIN { for (i = 0; i < 1000000; i++) print "1+2" }' >"$WORK/short.txt"
seq 1 200000 | awk '{ printf "%s%d", (NR > 1 ? "+" : ""), ($1 % 997) + 1 } END { print "" }' \
    >"$WORK/long.txt"

PROGRAMS=(qor-eval bc)
run_qor-eval() { "$QOR_EVAL" <"$1"; }
run_bc() { BC_LINE_LENGTH=0 bc -l <"$1"; }
if command -v python3 >/dev/null; then
    PROGRAMS+=(python)
    # One result a line, as the others print; a line Python cannot evaluate fails the run.
    run_python() {
        python3 -c 'import sys
sys.setrecursionlimit(1000000)
w = sys.stdout.write
for line in sys.stdin:
    w(str(eval(line)) + "\n")' <"$1"
    }
fi

# Nanoseconds of one run; "failed" when the program fails or prints nothing.
time_run() {
    local program=$1 input=$2 start end
    start=$(date +%s%N)
    if ! "run_$program" "$input" >"$WORK/out" 2>"$WORK/err" || [ ! -s "$WORK/out" ]; then
        echo failed
        return
    fi
    end=$(date +%s%N)
    echo $((end - start))
}

median() { sort -n | awk '{ v[NR] = $1 } END { print (NR ? v[int((NR + 1) / 2)] : "failed") }'; }

for input in short long; do
    declare -A TIMES=()
    for _ in $(seq "$RUNS"); do
        for p in "${PROGRAMS[@]}"; do
            TIMES[$p]+="$(time_run "$p" "$WORK/$input.txt") "
        done
    done
    case $input in
    short) echo "1,000,000 lines of 1+2 (median of $RUNS runs in turn):" ;;
    long) echo "one line of 200,000 numbers joined by + (median of $RUNS runs in turn):" ;;
    esac
    BC=$(tr ' ' '\n' <<<"${TIMES[bc]}" | grep -v '^$' | median)
    for p in "${PROGRAMS[@]}"; do
        if grep -q failed <<<"${TIMES[$p]}"; then
            printf '  %-9s failed\n' "$p"
            continue
        fi
        T=$(tr ' ' '\n' <<<"${TIMES[$p]}" | grep -v '^$' | median)
        awk -v p="$p" -v t="$T" -v b="$BC" \
            'BEGIN { printf "  %-9s %8.3f s   %.2f of bc -l\n", p, t / 1e9, t / b }'
    done
    unset TIMES
done
