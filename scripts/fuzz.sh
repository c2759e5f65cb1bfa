#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for QOR_FUZZ_SECONDS (by default about a
# minute for all of them together) from a copy of its committed seed corpus, which stays as it is.
# A crash, a sanitizer error, a leak or an input that takes over 10 seconds fails the script; the
# input that did it is kept in the build folder and named.
set -euo pipefail
source "$(dirname "$0")/common.sh"

qor_install_packages
build="$QOR_BUILD/fuzz"

qor_build fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DQOR_BUILD_FUZZ=ON -DQOR_BUILD_TESTS=OFF -DQOR_BUILD_BENCH=OFF -DQOR_BUILD_APP=OFF \
    -DQOR_BUILD_EXAMPLES=OFF

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
artifacts="$build/fuzz/artifacts"
mkdir -p "$artifacts"

export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

# fuzz_targets.txt is written by fuzz/CMakeLists.txt: "<program> <corpus folder>" per line.
targets="$(wc -l <"$build/fuzz/fuzz_targets.txt")"
seconds="${QOR_FUZZ_SECONDS:-$((60 / targets > 5 ? 60 / targets : 5))}"

failed=0
while read -r program corpus; do
    mkdir -p "$work/$corpus"
    if [ -d "$QOR_ROOT/fuzz/corpus/$corpus" ]; then
        cp -R "$QOR_ROOT/fuzz/corpus/$corpus/." "$work/$corpus/"
    fi
    log="$build/fuzz/$program.log"
    echo "-- $program (${seconds}s, corpus $corpus)"
    if "$build/fuzz/$program" -max_total_time="$seconds" -timeout=10 \
        -artifact_prefix="$artifacts/$program-" "$work/$corpus" >"$log" 2>&1; then
        tail -n 1 "$log"
    else
        failed=1
        tail -n 40 "$log"
        echo "FAILED: $program (full output in $log)"
        # libFuzzer names the file it kept: "Test unit written to <path>".
        sed -n 's/^.*Test unit written to //p' "$log" | while read -r found; do
            echo "  reproducer: $found"
            echo "  replay with: $build/fuzz/$program $found"
        done
    fi
done <"$build/fuzz/fuzz_targets.txt"

exit "$failed"
