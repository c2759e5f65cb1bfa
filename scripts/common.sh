# Shared by the project's scripts: package installation and incremental builds.
# shellcheck shell=bash

QOR_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
QOR_BUILD="${QOR_BUILD:-$QOR_ROOT/build}"
# Paths relative to the checkout, so that several checkouts share cached objects.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$QOR_ROOT}" CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"

QOR_PACKAGES=(
    build-essential cmake ninja-build pkgconf ccache
    qt6-base-dev libgtest-dev libgmock-dev libbenchmark-dev libfast-float-dev
    clang libclang-rt-14-dev
    fonts-dejavu-core fonts-liberation2 fonts-wqy-microhei locales python3 python3-mpmath
    xvfb xdotool x11-utils xclip imagemagick
    dbus-daemon at-spi2-core python3-pyatspi
    dpkg-dev desktop-file-utils appstream lintian
    clang-format-14 doxygen shellcheck
)

# Locales that tests switch the C library to, to prove that nothing depends on it.
QOR_TEST_LOCALES=(de_DE fr_FR)

qor_as_root() {
    if [ "$(id -u)" -eq 0 ]; then "$@"; else sudo "$@"; fi
}

qor_install_packages() {
    local missing=() p
    for p in "${QOR_PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' ||
            missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        qor_as_root apt-get update -qq
        qor_as_root env DEBIAN_FRONTEND=noninteractive \
            apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
    local l
    for l in "${QOR_TEST_LOCALES[@]}"; do
        locale -a 2>/dev/null | grep -qi "^${l}\.utf-\?8$" ||
            qor_as_root localedef -i "$l" -f UTF-8 "$l.UTF-8"
    done
}

# qor_configure <name> [cmake options...]: configures build/<name> once.
qor_configure() {
    local dir="$QOR_BUILD/$1"
    shift
    local launcher=()
    # A compiler cache makes rebuilds after a fresh clone, and in several build folders, cheap.
    command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
    [ -f "$dir/build.ninja" ] || cmake -S "$QOR_ROOT" -B "$dir" -G Ninja "${launcher[@]}" "$@"
}

# qor_build <name> [cmake options...]: configures once, then builds incrementally.
qor_build() {
    qor_configure "$@"
    cmake --build "$QOR_BUILD/$1"
}
