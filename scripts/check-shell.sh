#!/usr/bin/env bash
# Runs shellcheck over every tracked shell script (by its name or its first line); any finding
# fails. Sourced files name their shell in a "# shellcheck shell=bash" line; the settings are in
# .shellcheckrc.
set -euo pipefail
cd "$(dirname "$0")/.."

command -v shellcheck >/dev/null || { echo "FAIL: shellcheck is not installed" >&2; exit 1; }
Scripts=()
while IFS= read -r -d '' File; do
    [ -f "$File" ] || continue
    if [[ "$File" == *.sh ]] || head -n1 "$File" | grep -Eq '^#!.*\b(ba)?sh\b'; then
        Scripts+=("$File")
    fi
done < <(git ls-files -z)
echo "shellcheck: ${#Scripts[@]} scripts"
shellcheck "${Scripts[@]}"
