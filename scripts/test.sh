#!/usr/bin/env bash
# Installs what is missing and checks that the C++ files follow .clang-format
# (scripts/check-format.sh) and that shellcheck finds nothing in the shell scripts
# (scripts/check-shell.sh), then builds and runs the whole test suite twice: a plain optimised
# build with static libraries, which also builds the API reference, and a build with shared
# libraries under AddressSanitizer and UndefinedBehaviorSanitizer that stops at the first error.
# Between them the package build (shared libraries with debug information, no tests) is checked
# against the ABI baseline and makes the Debian packages, which scripts/check-package.sh checks.
# Then runs every fuzz target for a short while (scripts/fuzz.sh).
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "$0")/common.sh"

qor_install_packages
jobs=$(nproc)

echo "== formatting"
"$QOR_ROOT/scripts/check-format.sh"

echo "== shell scripts"
"$QOR_ROOT/scripts/check-shell.sh"

echo "== plain build, static libraries"
qor_build release -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$QOR_BUILD/release" -j"$jobs" --output-on-failure

echo "== API reference"
cmake --build "$QOR_BUILD/release" --target docs

echo "== package build: shared libraries with debug information"
qor_build_package

echo "== ABI against the baseline in abi/"
ctest --test-dir "$QOR_BUILD/package" -R '^AbiCompatibility$' --no-tests=error --output-on-failure

echo "== Debian packages"
"$QOR_ROOT/scripts/check-package.sh" "$QOR_BUILD/package"

echo "== sanitizer build, shared libraries"
qor_build sanitize-shared -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQOR_SANITIZE=ON \
    -DQOR_BUILD_BENCH=OFF -DBUILD_SHARED_LIBS=ON
ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    ctest --test-dir "$QOR_BUILD/sanitize-shared" -j"$jobs" --output-on-failure

echo "== fuzzing"
"$QOR_ROOT/scripts/fuzz.sh"
