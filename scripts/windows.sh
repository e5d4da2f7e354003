#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the program for Windows on Debian 12, twice: for 64-bit Windows 10 and 11
# with Qt 6, and for Windows 7, 8 and 8.1 and every 32-bit Windows with Qt 5.15. What
# only a script can do is here: the packages, and Qt's source packages for the static Qts
# (the qt-windows-x64 and qt-windows-x86 presets, scripts/static-qt.sh), built once and
# then kept in a cache. The programs, their tests, zips and installers are the windows
# and windows7 presets', which read the Qt's prefix from EUCLID_QT_PREFIX; the 32-bit
# build is made first, since the x64 build's setup.exe carries it too.
#
#   bash scripts/windows.sh            builds; leaves the x64 zip, setup.exe and the x64
#                                      MSI in build-windows/, the Windows 7 zip and MSI
#                                      in build-windows7/
#   bash scripts/windows.sh --test     builds, then runs the x64 build's tests under Wine
#                                      and the checks of both exes' files
#   bash scripts/windows.sh --qt-only  builds (or finds) the static Qts and stops
#   bash scripts/windows.sh --packages builds only the zips and the installers, not the
#                                      tests (scripts/reproducible-check.sh)
#
# Settings, optional:
#   EUCLID_WINDOWS_CACHE      where the static Qts are kept (default /var/cache/euclid-windows
#                             for root, ~/.cache/euclid-windows otherwise); the program's
#                             ccache lives beside it
#   EUCLID_QT_JOBS            how many of Qt's files are compiled at once (default: one a core)
set -euo pipefail
# A failing step inside $(...) stops the script too, not only the function it is in: the
# Qt's folder is read through one.
shopt -s inherit_errexit
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
source "$(dirname "${BASH_SOURCE[0]}")/static-qt.sh"

EUCLID_WINDOWS_PACKAGES=(
  # the cross compilers, the host's Qt tools (moc, rcc, uic) a cross-built Qt 6 needs,
  # those whose version names Qt 5.15's source, and what the Qts' own builds run
  g++-mingw-w64-x86-64-posix g++-mingw-w64-i686-posix qt6-base-dev-tools qt6-base-dev
  qtbase5-dev-tools cmake ninja-build perl make
  # the linker of the program and its tests (cmake/modules/MinGWLld.cmake)
  lld
  # Qt's source through apt, unpacked and checked against its .dsc by dpkg-source
  dpkg-dev xz-utils
  # the icon from the PNGs, the zip (cmake/windows/zip.cmake), and the installers:
  # NSIS's and the MSI, whose summary is set by msitools' msibuild and whose clock is
  # held by faketime
  icoutils zip nsis wixl msitools faketime
  # the program's own objects kept between checkouts
  ccache
  # Qt's catalogues, carried inside the exes
  qt6-translations-l10n qttranslations5-l10n
)
# What the tests under Wine need on top (tests/e2e/wine/): Wine, an X server with a window
# manager, the tools that drive and photograph the window, the faces the test's prefix
# gives Wine, and objdump, which tells the installed builds apart. Wine's 32-bit loader,
# wine32, comes beside them (euclid_install_wine32).
EUCLID_WINDOWS_TEST_PACKAGES=(wine wine64 xvfb xauth openbox wmctrl xdotool x11-utils x11-apps
                              imagemagick xclip fonts-wine fonts-liberation binutils)

# The static Qt's cache; the program's ccache lives beside the Qt in it.
euclid_windows_cache() {
  euclid_cache_folder euclid-windows "${EUCLID_WINDOWS_CACHE:-}"
}

mode=build
case ${1:-} in
  '') ;;
  --test) mode='test' ;;
  --qt-only) mode=qt ;;
  --packages) mode=packages ;;
  *) echo "usage: $0 [--test | --qt-only | --packages]" >&2; exit 2 ;;
esac

euclid_round_here "$mode" Windows "The Windows program" "$(euclid_not_release_system)"

packages=("${EUCLID_WINDOWS_PACKAGES[@]}")
[ "$mode" = test ] && packages+=("${EUCLID_WINDOWS_TEST_PACKAGES[@]}")
euclid_install "${packages[@]}"
[ "$mode" = test ] && euclid_install_wine32
qt=$(euclid_static_qt windows-x64 "$(euclid_windows_cache)")
# scripts/bench.sh reads the x64 Qt's folder off this line.
echo "Qt for Windows: $qt"
qt5=$(euclid_static_qt windows-x86 "$(euclid_windows_cache)")
echo "Qt for Windows 7: $qt5"
[ "$mode" = qt ] && exit 0

cd "$EUCLID_ROOT"
euclid_check_owner "$EUCLID_ROOT/build-windows"
euclid_check_owner "$EUCLID_ROOT/build-windows7"
# The programs' objects go to a ccache beside the Qts (the presets' CCACHE_DIR), so a new
# checkout (CI's) compiles only what changed since the last build on this machine; where
# that cache is handed in read-only (fresh-check.sh), they are compiled without it.
ccache_dir=$qt/../ccache
if ! { mkdir -p "$ccache_dir" 2>/dev/null && [ -w "$ccache_dir" ]; }; then
  export CCACHE_DISABLE=1
fi
# Warnings fail the build in CI's round (--test) only, as they do in the dev preset: a
# user's build of the zip and the installer warns.
werror=OFF
[ "$mode" = test ] && werror=ON
# The teacher's guide is made by a build for this machine, since the Windows build cannot
# run the tool it cross-builds; the windows preset takes it from build/doc
# (EUCLID_GUIDE_DIR, cmake/guide.cmake).
euclid_install "${EUCLID_RUN_PACKAGES[@]}"
euclid_check_owner "$EUCLID_ROOT/build"
cmake --preset dev >/dev/null
cmake --build --preset dev --target euclid_guide
# windows_build PRESET QT [OPTION...]: configures and builds PRESET against the static Qt
# QT, whose folder its presets read from the environment, configure and build alike.
windows_build() {
  local preset=$1 prefix=$2
  shift 2
  EUCLID_QT_PREFIX=$prefix cmake --preset "$preset" -DEUCLID_WERROR=$werror "$@" >/dev/null
  if [ "$mode" = packages ]; then
    EUCLID_QT_PREFIX=$prefix cmake --build --preset "$preset" --target euclid_windows_packages
  else
    EUCLID_QT_PREFIX=$prefix cmake --build --preset "$preset"
  fi
}
windows_build windows7 "$qt5"
windows_build windows "$qt" -DEUCLID_WINDOWS7_STAGE="$EUCLID_ROOT/build-windows7/windows/stage"
ls "$EUCLID_ROOT"/build-windows/euclid-*-windows-x64.zip "$EUCLID_ROOT"/build-windows/euclid-*-setup.exe \
  "$EUCLID_ROOT"/build-windows/euclid-*-x64.msi \
  "$EUCLID_ROOT"/build-windows7/euclid-*-windows7-8-32bit.zip \
  "$EUCLID_ROOT"/build-windows7/euclid-*-windows7-8-32bit.msi
if [ "$mode" = test ]; then
  # The Linux program, whose pictures the Windows window's are compared with, and the
  # comparison the pictures' tests run; test.sh's ci workflow has built both already.
  euclid_install "${EUCLID_RUN_PACKAGES[@]}"
  euclid_check_owner "$EUCLID_ROOT/build"
  cmake --preset dev >/dev/null
  cmake --build --preset dev --target euclid euclid_compare_pictures
  # Side by side as the tests' locks allow: the QtTest tests one after another on the
  # shared desktop, and each exe's tests and the installers' one after another on X
  # servers of their own.
  EUCLID_QT_PREFIX=$qt ctest --preset windows
  # Of the 32-bit build, the checks of its exe's file, its imports among them; its round
  # under Wine needs Debian's 32-bit Wine.
  EUCLID_QT_PREFIX=$qt5 ctest --preset windows7 -L packaging
fi
