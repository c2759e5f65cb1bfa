#!/usr/bin/env bash
# Builds the Debian packages in the package build (shared libraries configured for /usr) and
# checks them as a user's package manager would meet them: each package's files, dependencies
# and lintian's verdict; desktop-file-validate and appstreamcli validate on the program's files;
# apt resolves their dependencies. Then all of them are unpacked into one scratch root (dpkg -x),
# where a project outside the tree finds the library with find_package(Qor 9) and no prefix (the
# scratch root stands for /), builds and runs; and the program and qor-eval start from there,
# the program on a private Xvfb display, where it shows its window and keeps its settings in
# the user's configuration folder.
#
#   scripts/check-package.sh [build folder]     (default build/package, see qor_build_package)
set -euo pipefail
ROOT=$(cd "$(dirname "$0")/.." && pwd)
BUILD=$(cd "${1:-$ROOT/build/package}" && pwd)
# shellcheck source=../tests/support/xsession.sh
source "$ROOT/tests/support/xsession.sh"
session_begin ulvmimo-package

grep -q '^BUILD_SHARED_LIBS:BOOL=ON' "$BUILD/CMakeCache.txt" ||
    { echo "FAIL: $BUILD is no shared build; the library's packages come from one" >&2; exit 1; }

echo "-- cpack -G DEB"
cmake --build "$BUILD"
(cd "$BUILD" && cpack -G DEB -B "$WORK/out" >"$WORK/cpack.log" 2>&1) ||
    { cat "$WORK/cpack.log" >&2; exit 1; }
VERSION=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$BUILD/CMakeCache.txt")
RELEASE=$(sed -n 's/^QOR_PACKAGE_RELEASE:STRING=//p' "$BUILD/CMakeCache.txt")
MAJOR=${VERSION%%.*}
ARCH=$(dpkg --print-architecture)
MULTIARCH=$(dpkg-architecture -qDEB_HOST_MULTIARCH)
LIBDIR=/usr/lib/$MULTIARCH
RUNTIME=libqor$MAJOR
declare -A DEB=()
for Package in "$RUNTIME" libqor-dev ulvmimo; do
    File="$WORK/out/${Package}_${VERSION}-${RELEASE}_${ARCH}.deb"
    if [ -f "$File" ]; then
        DEB[$Package]=$File
        echo "   $(basename "$File")"
    else
        fail "no package $(basename "$File")"
    fi
done
[ "$FAILED" -eq 0 ] || { ls "$WORK/out" >&2; exit 1; }

echo "-- contents and dependencies"
# has <package> <file>...: the package holds each file.  lacks <package> <pattern>: holds none.
has() {
    local Package=$1 File
    shift
    for File in "$@"; do
        grep -qx "$File" "$WORK/$Package.files" || fail "$Package lacks $File"
    done
}
lacks() {
    if grep -E "$2" "$WORK/$1.files"; then fail "$1 holds files of another package"; fi
}
for Package in "${!DEB[@]}"; do
    dpkg-deb -c "${DEB[$Package]}" | awk '{print $6}' | sed 's|^\./|/|' >"$WORK/$Package.files"
    has "$Package" "/usr/share/doc/$Package/copyright" "/usr/share/doc/$Package/changelog.Debian.gz"
    cmp -s <(dpkg-deb --fsys-tarfile "${DEB[$Package]}" | tar -xO "./usr/share/doc/$Package/copyright") \
        "$ROOT/packaging/copyright" || fail "$Package: the copyright file is not packaging/copyright"
    echo "   $Package: Depends: $(dpkg-deb -f "${DEB[$Package]}" Depends)"
done
LAYERS=(foundation math formatting engine storage controls dialogs fontlists)
for Layer in "${LAYERS[@]}"; do
    has "$RUNTIME" "$LIBDIR/libqor_$Layer.so.$MAJOR" "$LIBDIR/libqor_$Layer.so.$VERSION"
    has libqor-dev "$LIBDIR/libqor_$Layer.so"
done
lacks "$RUNTIME" '^/usr/(include|bin|lib/.*/cmake|lib/.*\.so$)'
has libqor-dev /usr/include/qor/Qor.Calculator.Engine.h "$LIBDIR/cmake/Qor/QorConfig.cmake" \
    "$LIBDIR/cmake/Qor/QorConfigVersion.cmake" "$LIBDIR/cmake/Qor/QorTargets.cmake"
lacks libqor-dev '^/usr/(bin|lib/.*\.so\.[0-9]|include/qor/.*Internal\.h)'
has ulvmimo /usr/bin/ulvmimo /usr/bin/qor-eval /usr/share/applications/ulvmimo.desktop \
    /usr/share/icons/hicolor/scalable/apps/ulvmimo.svg /usr/share/metainfo/ulvmimo.metainfo.xml \
    /usr/share/man/man1/ulvmimo.1.gz /usr/share/man/man1/qor-eval.1.gz
lacks ulvmimo '^/usr/(include|lib/)'
# field <package> <field> <wanted>...: the control field names each wanted dependency.
field() {
    local Package=$1 Field=$2 Value Wanted
    Value=", $(dpkg-deb -f "${DEB[$Package]}" "$Field"),"
    shift 2
    for Wanted in "$@"; do
        [[ "$Value" == *", $Wanted,"* || "$Value" == *", $Wanted ("* ]] ||
            fail "$Package: $Field lacks $Wanted"
    done
}
EXACT="$RUNTIME (= $VERSION-$RELEASE)"
field "$RUNTIME" Depends libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6
field libqor-dev Depends "$EXACT" qt6-base-dev
field ulvmimo Depends "$EXACT" libc6 libqt6core6 libqt6widgets6
field ulvmimo Recommends qt6-wayland
dpkg-deb -f "${DEB[$RUNTIME]}" Depends | grep -q "$RUNTIME" && fail "$RUNTIME depends on itself"
# The library's shlibs file: programs built against it depend on this or a later version.
dpkg-deb -I "${DEB[$RUNTIME]}" shlibs >"$WORK/shlibs" 2>/dev/null || fail "$RUNTIME has no shlibs file"
grep -qx "libqor_engine $MAJOR $RUNTIME (>= $VERSION-$RELEASE)" "$WORK/shlibs" ||
    fail "$RUNTIME: the shlibs file does not name libqor_engine: $(cat "$WORK/shlibs")"
# apt finds everything the packages depend on.
apt-get install --simulate --no-install-recommends "${DEB[@]}" >"$WORK/apt.log" 2>&1 ||
    { cat "$WORK/apt.log" >&2; fail "apt cannot install the packages"; }

echo "-- lintian"
for Package in "${!DEB[@]}"; do
    lintian --tag-display-limit 0 "${DEB[$Package]}" >"$WORK/lintian.log" 2>&1 || true
    grep -v "running with root privileges" "$WORK/lintian.log" | sed "s/^/   /" || true
    # Errors and warnings fail; an override needs its reason in the package's override file.
    grep -qE '^[EW]:' "$WORK/lintian.log" && fail "lintian reports errors or warnings on $Package"
done

echo "-- unpacked into a scratch root"
SCRATCH="$WORK/root"
for Package in "${!DEB[@]}"; do dpkg -x "${DEB[$Package]}" "$SCRATCH"; done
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
grep -q "<release version=\"$VERSION\"" "$METAINFO" || fail "the metainfo's release is not $VERSION"
zcat "$SCRATCH/usr/share/man/man1/ulvmimo.1.gz" | grep -q "\"UlvMimo $VERSION\"" ||
    fail "the manual page is not of version $VERSION"
export LD_LIBRARY_PATH="$SCRATCH$LIBDIR" XDG_RUNTIME_DIR="$WORK/runtime"
mkdir -m 700 "$XDG_RUNTIME_DIR"
QOR_EVAL_VERSION=$("$SCRATCH/usr/bin/qor-eval" --version) || fail "qor-eval --version failed"
[ "$QOR_EVAL_VERSION" = "qor-eval $VERSION" ] || fail "qor-eval --version: $QOR_EVAL_VERSION"
[ "$("$SCRATCH/usr/bin/qor-eval" '2+3*4')" = 14 ] || fail "the packaged qor-eval does not give 14"

echo "-- a project built against the packages"
# The scratch root stands for /: find_package(Qor 9) must find the library in the system's own
# folders, with no prefix given; Qt and the compiler are the system's.
CONSUMER="$WORK/consumer"
if ! cmake -S "$ROOT/tests/installed-consumer" -B "$CONSUMER" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_FIND_ROOT_PATH="$SCRATCH" -DCMAKE_FIND_ROOT_PATH_MODE_PACKAGE=BOTH \
    -DCMAKE_FIND_ROOT_PATH_MODE_INCLUDE=BOTH -DCMAKE_FIND_ROOT_PATH_MODE_LIBRARY=BOTH \
    >"$WORK/consumer.log" 2>&1; then
    cat "$WORK/consumer.log" >&2
    fail "the consumer project does not configure against the packages"
elif ! grep -qx "Qor_DIR:PATH=$SCRATCH$LIBDIR/cmake/Qor" "$CONSUMER/CMakeCache.txt"; then
    fail "the consumer did not find the packaged library: $(grep '^Qor_DIR' "$CONSUMER/CMakeCache.txt")"
elif ! cmake --build "$CONSUMER" >"$WORK/consumer.log" 2>&1; then
    cat "$WORK/consumer.log" >&2
    fail "the consumer project does not build against the packages"
else
    "$CONSUMER/consumer" || fail "the consumer failed"
    "$CONSUMER/fontlists_consumer" >/dev/null || fail "the font lists consumer failed"
    ldd "$CONSUMER/consumer" | grep -q "libqor_engine.so.$MAJOR => $SCRATCH$LIBDIR/" ||
        fail "the consumer does not load the packaged libqor_engine.so.$MAJOR"
fi

echo "-- the packaged program starts"
if ! have_x || ! command -v xdotool >/dev/null; then
    fail "Xvfb and xdotool are needed to start the packaged program"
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
