#!/usr/bin/env bash
# Builds the program's Debian package in a release build folder and checks it as a user's
# package manager would meet it: its files and dependencies, desktop-file-validate and
# appstreamcli validate on the files it installs, lintian without errors, and the installed
# program extracted into a scratch root (dpkg -x), started on a private Xvfb display, where it
# shows its window and keeps its settings in the user's configuration folder.
#
#   scripts/check-package.sh [build folder]     (default build/release)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build/release}" && pwd)
# shellcheck source=../tests/support/xsession.sh
source "$ROOT/tests/support/xsession.sh"
session_begin ulvmimo-package

echo "-- cpack -G DEB"
cmake --build "$BUILD" --target ulvmimo ulvmimo_package_docs
(cd "$BUILD" && cpack -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1) ||
    { cat "$WORK/cpack.log" >&2; exit 1; }
VERSION=$(sed -n 's/^project(UlvMimo VERSION \([0-9.]*\).*/\1/p' "$ROOT/CMakeLists.txt")
ARCH=$(dpkg --print-architecture)
mapfile -t DEBS < <(find "$WORK/out" -maxdepth 1 -name "ulvmimo_${VERSION}-*_${ARCH}.deb")
[ ${#DEBS[@]} -eq 1 ] || { echo "FAIL: no single ulvmimo_${VERSION}-<n>_${ARCH}.deb:" >&2; ls "$WORK/out" >&2; exit 1; }
DEB=${DEBS[0]}
echo "   $(basename "$DEB")"

echo "-- contents and dependencies"
dpkg-deb -c "$DEB" | awk '{print $6}' | sed 's|^\./|/|' >"$WORK/files"
for File in /usr/bin/ulvmimo /usr/share/applications/ulvmimo.desktop \
    /usr/share/icons/hicolor/scalable/apps/ulvmimo.svg /usr/share/metainfo/ulvmimo.metainfo.xml \
    /usr/share/doc/ulvmimo/copyright /usr/share/doc/ulvmimo/changelog.Debian.gz \
    /usr/share/man/man1/ulvmimo.1.gz; do
    grep -qx "$File" "$WORK/files" || fail "the package lacks $File"
done
if grep -E '^/usr/(include|lib/.*cmake|lib/.*\.(a|so))' "$WORK/files"; then
    fail "the package holds the library's files"
fi
DEPENDS=$(dpkg-deb -f "$DEB" Depends)
echo "   Depends: $DEPENDS"
for Lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    [[ "$DEPENDS" == *"$Lib "* || "$DEPENDS" == *"$Lib," || "$DEPENDS" == *"$Lib" ]] ||
        fail "Depends lacks $Lib (from dpkg-shlibdeps)"
done

echo "-- installed into a scratch root"
SCRATCH="$WORK/root"
dpkg -x "$DEB" "$SCRATCH"
chmod 755 "$SCRATCH"
desktop-file-validate "$SCRATCH/usr/share/applications/ulvmimo.desktop" || fail "desktop-file-validate"
# Software centres want the screenshot at a web address; without one (QOR_SCREENSHOT_URL) the
# metainfo names the installed picture, which the validator reports as its only error.
METAINFO="$SCRATCH/usr/share/metainfo/ulvmimo.metainfo.xml"
appstreamcli validate --no-net "$METAINFO" >"$WORK/appstream.log" 2>&1 || true
cat "$WORK/appstream.log"
SHOT=$(sed -n 's|.*<image>\(.*\)</image>.*|\1|p' "$METAINFO")
if [[ "$SHOT" != http* ]]; then
    [ -f "$(dirname "$METAINFO")/$SHOT" ] || fail "the metainfo's screenshot $SHOT is not installed"
    grep '^E:' "$WORK/appstream.log" | grep -v "web-url-expected $SHOT\$" && fail "appstreamcli validate"
else
    grep -q '^E:' "$WORK/appstream.log" && fail "appstreamcli validate"
fi
grep -q '<launchable type="desktop-id">ulvmimo.desktop</launchable>' "$METAINFO" ||
    fail "the metainfo does not launch ulvmimo.desktop"

echo "-- lintian"
lintian --tag-display-limit 0 "$DEB" >"$WORK/lintian.log" 2>&1 || true
cat "$WORK/lintian.log"
grep -q '^E:' "$WORK/lintian.log" && fail "lintian reports errors"

echo "-- the installed program starts"
if ! have_x || ! command -v xdotool >/dev/null; then
    fail "Xvfb and xdotool are needed to start the installed program"
else
    start_x 1024x768x24
    plain_environment
    # As a user who cannot write the program's folder, however this script runs.
    RUN_AS=("${RUN_AS_NOBODY[@]}")
    HOMEDIR=$(new_home home)
    as_nobody "$HOMEDIR"
    use_home "$HOMEDIR"
    start "$SCRATCH/usr/bin/ulvmimo"
    if app_window; then
        echo "   window $(xdotool getwindowname "$WID")"
        keys F10 || true
    else
        fail "the installed program shows no window"
    fi
    finish 0
    SETTINGS="$HOMEDIR/.config/ulvmimo/ulvmimo.ini"
    if grep -q '^\[Defaults\]' "$SETTINGS" 2>/dev/null; then
        echo "   settings in ${SETTINGS#"$WORK"/}"
    else
        fail "no settings in the user's configuration folder"
    fi
    [ -s "$WORK/stderr" ] && { echo "standard error:"; cat "$WORK/stderr"; }
fi

[ "$FAILED" -eq 0 ] && echo "package checks passed"
exit "$FAILED"
