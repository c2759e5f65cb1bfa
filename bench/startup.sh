#!/usr/bin/env bash
# Start-up of the calculator against a minimal Qt Widgets dialog program, on a private Xvfb:
# the time from exec to the first map of the window and the resident memory then, medians of
# several runs taken in turn, and their ratios. The same minimal dialog with one line edit shows
# what any dialog holding a text field pays before it shows; with sixteen push buttons as well,
# what a dialog with a keypad pays. The calculator runs in each language of QOR_STARTUP_LANGS
# (default: English, German, simplified Chinese), one probe each.
# Given another build of the program (the package build's, linked with the shared libraries),
# times that one against this one in runs of their own, taken in turn.
#   bench/startup.sh [runs [other ulvmimo]]
#   (after building ulvmimo, minimal_dialog, minimal_text_dialog, minimal_keys_dialog and
#   startup_probe)
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"
BUILD="$QOR_BUILD/release"
RUNS=${1:-21}
OTHER=${2:-}

# shellcheck source=../tests/support/xsession.sh
source "$QOR_ROOT/tests/support/xsession.sh"
session_begin qor-startup
# The calculator in a folder of its own, so that no settings file of a user is read.
cp "$BUILD/src/app/ulvmimo" "$WORK/ulvmimo"
if [ -n "$OTHER" ]; then
    mkdir "$WORK/other"
    cp "$OTHER" "$WORK/other/ulvmimo"
fi
start_x 1024x768x24
use_home "$(new_home home)"
unset QT_QPA_PLATFORM QT_SCALE_FACTOR
for LANGUAGE_TAG in ${QOR_STARTUP_LANGS:-en_GB de_DE zh_CN}; do
    echo "== $LANGUAGE_TAG"
    env -u LC_ALL LANG="$LANGUAGE_TAG.UTF-8" LANGUAGE="$LANGUAGE_TAG" timeout 900 \
        "$BUILD/bench/startup_probe" "$RUNS" "$BUILD/bench/minimal_text_dialog" \
        "$BUILD/bench/minimal_keys_dialog" "$WORK/ulvmimo"
done
if [ -n "$OTHER" ]; then
    echo "== $OTHER against the static program"
    timeout 900 "$BUILD/bench/startup_probe" "$RUNS" "$WORK/ulvmimo" "$WORK/other/ulvmimo"
fi
