#!/usr/bin/env bash
# The shared libraries' ABI as libabigail sees it, from a shared build with debug information.
#
#   scripts/abi.sh dump  <folder> <library>...
#       writes <folder>/<library name>.abi for each library (scripts/update-abi-baseline.sh)
#   scripts/abi.sh check <baseline folder> <library>...
#       compares each library with its baseline; fails on any change that breaks a program built
#       against the baseline, passes additions (the ABI test of the build, AbiCompatibility)
#
# Everything the exported functions and variables reach is described, not only the types of the
# installed headers (abidw --headers-dir): that filter goes by the source paths in the debug
# information, which the shared compiler cache may have taken from another checkout, and then
# drops a public class to a bare declaration whose layout nobody checks.
set -euo pipefail
MODE=${1:?usage: abi.sh dump|check <folder> <library>...}
FOLDER=${2:?}
shift 2
[ $# -gt 0 ] || { echo "abi.sh: no libraries given" >&2; exit 2; }
ROOT=$(cd "$(dirname "$0")/.." && pwd)
SUPPRESSIONS="$ROOT/abi/suppressions.abignore"

if ! command -v abidw >/dev/null || ! command -v abidiff >/dev/null; then
    echo "abi.sh: abidw and abidiff are needed (apt-get install abigail-tools)" >&2
    exit 2
fi

# The library's name without its versions: libqor_engine.so.9.0 -> libqor_engine.
name_of() {
    local Base
    Base=$(basename "$1")
    echo "${Base%%.so*}"
}

# Paths and source locations would change with every checkout and edit, never the ABI.
dump() {
    abidw --no-corpus-path --no-comp-dir-path --no-show-locs --out-file "$2" "$1"
}

case "$MODE" in
dump)
    mkdir -p "$FOLDER"
    for Library in "$@"; do
        readelf -S "$Library" | grep -q '\.debug_info' ||
            { echo "abi.sh: $Library has no debug information" >&2; exit 2; }
        dump "$Library" "$FOLDER/$(name_of "$Library").abi"
        echo "$FOLDER/$(name_of "$Library").abi"
    done
    ;;
check)
    WORK=$(mktemp -d /tmp/qor-abi.XXXXXX)
    trap 'rm -rf "$WORK"' EXIT
    FAILED=0
    declare -A Seen=()
    for Library in "$@"; do
        Name=$(name_of "$Library")
        Seen[$Name]=1
        Baseline="$FOLDER/$Name.abi"
        if [ ! -f "$Baseline" ]; then
            echo "FAIL: $Name has no baseline in $FOLDER"
            FAILED=1
            continue
        fi
        readelf -S "$Library" | grep -q '\.debug_info' ||
            { echo "FAIL: $Library has no debug information"; FAILED=1; continue; }
        dump "$Library" "$WORK/$Name.abi"
        # abidiff's exit status is a bit set: 1 an error, 2 wrong usage, 4 the ABIs differ,
        # 8 an incompatible change. Bit 8 alone is too narrow: it stands for removed functions
        # and variables, while a changed class layout or virtual table sets bit 4 only. So any
        # bit fails, and the suppressions take the additions, which are compatible, out of bit 4.
        Code=0
        abidiff --suppressions "$SUPPRESSIONS" --no-show-locs "$Baseline" "$WORK/$Name.abi" \
            >"$WORK/$Name.diff" 2>&1 || Code=$?
        if [ "$Code" -eq 0 ]; then
            echo "$Name: compatible with the baseline"
        else
            echo "FAIL: $Name: abidiff exit status $Code$( ((Code & 8)) && echo ' (incompatible change)')"
            cat "$WORK/$Name.diff"
            FAILED=1
        fi
    done
    # A library the baseline has and the build lacks is removed, which breaks its programs too.
    for Baseline in "$FOLDER"/*.abi; do
        Name=$(basename "$Baseline" .abi)
        [ -n "${Seen[$Name]:-}" ] || { echo "FAIL: $Name is in the baseline, not in the build"; FAILED=1; }
    done
    if [ "$FAILED" -ne 0 ]; then
        echo "The ABI is promised for a whole major version; scripts/update-abi-baseline.sh renews the"
        echo "baseline only together with a new major version and with it a new SONAME."
    fi
    exit "$FAILED"
    ;;
*)
    echo "abi.sh: unknown mode $MODE" >&2
    exit 2
    ;;
esac
