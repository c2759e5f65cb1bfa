#!/usr/bin/env bash
# Checks the project's own C++ sources, tests, benchmarks, fuzz targets and examples against the
# committed .clang-format with clang-format 14 (Debian's clang-format-14): prints each file that
# differs and fails if any does. Also holds the include rule that clang-format cannot: a header
# of this repository is included with quotes, never with angle brackets, except in the programs
# built as outside projects against the installed library (examples, tests/consumer,
# tests/installed-consumer). Build folders and files git ignores are never looked at.
#
# Usage: scripts/check-format.sh [--fix] [path...]
#   --fix    put this repository's headers in quotes and reformat the files that differ,
#            instead of failing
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

# The include rule: <X> where X names a header tracked in this repository.
outside='^(examples|tests/consumer|tests/installed-consumer)/'
own_headers="$(git -C "$root" ls-files -- '*.h' '*.inc' | sed 's|.*/||' | sort -u)"
angled=()
for file in "${files[@]}"; do
    [[ "$file" =~ $outside ]] && continue
    while IFS= read -r name; do
        if grep -qxF "$name" <<<"$own_headers"; then
            angled+=("$file")
            break
        fi
    done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$root/$file")
done
if [ ${#angled[@]} -gt 0 ]; then
    if [ "$fix" -eq 1 ]; then
        for file in "${angled[@]}"; do
            while IFS= read -r name; do
                grep -qxF "$name" <<<"$own_headers" || continue
                sed -i "s|^\([[:space:]]*#[[:space:]]*include[[:space:]]*\)<${name//./\\.}>|\1\"$name\"|" \
                    "$root/$file"
            done < <(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/\1/p' "$root/$file")
            echo "quoted this repository's headers: $file"
        done
    else
        echo "check-format.sh: ${#angled[@]} file(s) include this repository's headers with angle" \
            "brackets (scripts/check-format.sh --fix <path> puts them in quotes):" >&2
        for file in "${angled[@]}"; do
            grep -n '^[[:space:]]*#[[:space:]]*include[[:space:]]*<' "$root/$file" |
                while IFS=: read -r line text; do
                    name=$(sed -n 's/.*<\([^>]*\)>.*/\1/p' <<<"$text")
                    if grep -qxF "$name" <<<"$own_headers"; then echo "  $file:$line: $text" >&2; fi
                done
        done
    fi
fi

# One run over all files; each file that differs is named in its first complaint.
differ=()
if [ ${#files[@]} -gt 0 ]; then
    # A settings file clang-format cannot read would otherwise pass every file.
    if ! (cd "$root" && "$format" --style=file --dump-config "${files[0]}" >/dev/null); then
        echo "check-format.sh: $format cannot read the .clang-format settings" >&2
        exit 2
    fi
    mapfile -t differ < <(cd "$root" && "$format" --style=file --dry-run --ferror-limit=1 \
        "${files[@]}" 2>&1 | sed -n 's/^\(.*\):[0-9]*:[0-9]*: \(warning\|error\): code should be clang-formatted.*$/\1/p' |
        sort -u)
fi

if [ ${#differ[@]} -eq 0 ]; then
    if [ ${#angled[@]} -gt 0 ] && [ "$fix" -eq 0 ]; then
        exit 1
    fi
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
