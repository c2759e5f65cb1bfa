#!/usr/bin/env bash
# Renews the ABI baseline in abi/ from the package build (build/package: shared libraries with
# debug information), which it configures and builds as needed.
#
#   scripts/update-abi-baseline.sh
#
# The baseline is the promise that programs built against <major>.0 run with every later
# <major>.x. Renew it only for a new major version, which comes with a new SONAME, or before the
# first release of a major version; otherwise the test AbiCompatibility is right to fail.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=common.sh
source "$(dirname "$0")/common.sh"

qor_install_packages
qor_build_package
BUILD="$QOR_BUILD/package"
mapfile -t LIBRARIES <"$BUILD/abi/libraries.txt"
[ ${#LIBRARIES[@]} -gt 0 ] || { echo "no libraries listed in $BUILD/abi/libraries.txt" >&2; exit 1; }

rm -f "$QOR_ROOT"/abi/*.abi
bash "$QOR_ROOT/scripts/abi.sh" dump "$QOR_ROOT/abi" "${LIBRARIES[@]}"
# The new baseline must pass its own test.
bash "$QOR_ROOT/scripts/abi.sh" check "$QOR_ROOT/abi" "${LIBRARIES[@]}"
echo "Baseline renewed; commit abi/ together with the version (and SONAME) it belongs to."
