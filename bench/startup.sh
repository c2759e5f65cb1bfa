#!/usr/bin/env bash
# Start-up of the calculator against a minimal Qt Widgets dialog program, on a private Xvfb:
# the time from exec to the first map of the window and the resident memory then, medians of
# several runs taken in turn, and their ratios. The same minimal dialog with one line edit shows
# what any dialog holding a text field pays before it shows.
#   bench/startup.sh [runs]
#   (after building ulvmimo, minimal_dialog, minimal_text_dialog and startup_probe)
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
BUILD="$QOR_BUILD/release"
RUNS=${1:-15}

# shellcheck source=../tests/support/xsession.sh
source "$QOR_ROOT/tests/support/xsession.sh"
session_begin qor-startup
# The calculator in a folder of its own, so that no settings file of a user is read.
cp "$BUILD/src/app/ulvmimo" "$WORK/ulvmimo"
start_x 1024x768x24
use_home "$(new_home home)"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
timeout 900 "$BUILD/bench/startup_probe" "$RUNS" "$BUILD/bench/minimal_dialog" \
    "$BUILD/bench/minimal_text_dialog" "$WORK/ulvmimo"
