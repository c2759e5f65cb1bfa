#!/usr/bin/env bash
# Checks the project's own C++ sources, tests, benchmarks, fuzz targets and examples against the
# committed .clang-format with clang-format 14 (Debian's clang-format-14): prints each file that
# differs and fails if any does. Build folders and files git ignores are never looked at.
#
# Usage: scripts/check-format.sh [--fix] [path...]
#   --fix    reformat the files that differ instead of failing
#   path     check only files below these paths (relative to the checkout)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"

fix=0
if [ "${1:-}" = "--fix" ]; then
    fix=1
    shift
fi

format="${CLANG_FORMAT:-clang-format-14}"
if ! command -v "$format" >/dev/null; then
    echo "check-format.sh: $format not found (Debian package clang-format-14)" >&2
    exit 2
fi
# Another major version formats some constructs differently.
if ! "$format" --version | grep -q 'version 14\.'; then
    echo "check-format.sh: $format is not clang-format 14: $("$format" --version)" >&2
    exit 2
fi

paths=("$@")
[ ${#paths[@]} -gt 0 ] || paths=(src tests bench fuzz examples)

# A folder stands for the C++ files below it, a file for itself.
specs=()
for path in "${paths[@]}"; do
    case "$path" in
    *.cpp | *.h) specs+=("$path") ;;
    *) specs+=("${path%/}/*.cpp" "${path%/}/*.h") ;;
    esac
done

files=()
while IFS= read -r -d '' file; do
    [ -f "$root/$file" ] && files+=("$file") # not when deleted in the working tree
done < <(git -C "$root" ls-files -z --cached --others --exclude-standard -- "${specs[@]}")

# One run over all files; each file that differs is named in its first complaint.
differ=()
if [ ${#files[@]} -gt 0 ]; then
    mapfile -t differ < <(cd "$root" && "$format" --style=file --dry-run --ferror-limit=1 \
        "${files[@]}" 2>&1 | sed -n 's/^\(.*\):[0-9]*:[0-9]*: \(warning\|error\): code should be clang-formatted.*$/\1/p' |
        sort -u)
fi

if [ ${#differ[@]} -eq 0 ]; then
    echo "check-format.sh: all files follow .clang-format"
    exit 0
fi
if [ "$fix" -eq 1 ]; then
    for file in "${differ[@]}"; do
        (cd "$root" && "$format" -i --style=file "$file")
        echo "reformatted: $file"
    done
    exit 0
fi
echo "check-format.sh: ${#differ[@]} file(s) differ from .clang-format" \
    "(scripts/check-format.sh --fix <path> reformats):" >&2
printf '  %s\n' "${differ[@]}" >&2
exit 1
