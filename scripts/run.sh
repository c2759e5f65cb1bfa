#!/usr/bin/env bash
# Installs what is missing, builds the calculator and starts it.
set -euo pipefail
source "$(dirname "$0")/common.sh"

qor_install_packages
qor_configure release -DCMAKE_BUILD_TYPE=Release
cmake --build "$QOR_BUILD/release" --target ulvmimo

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "ulvmimo: no display to show the calculator on (DISPLAY and WAYLAND_DISPLAY are unset); start it from a desktop session." >&2
    exit 1
fi
exec "$QOR_BUILD/release/src/app/ulvmimo"
