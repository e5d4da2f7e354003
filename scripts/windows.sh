#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-builds the program for 64-bit Windows on Debian 12. What only a script can do is
# here: the packages, and Qt's source package for the static Qt (the qt-windows-x64
# preset, scripts/static-qt.sh), built once and then kept in a cache. The program, its
# tests, the portable zip and the installer are the windows preset's, which reads the
# Qt's prefix from EUCLID_QT_PREFIX.
#
#   bash scripts/windows.sh            builds; leaves the zip, the installer and the MSI in
#                                      build-windows/
#   bash scripts/windows.sh --test     builds, then runs the cross-built tests under Wine
#   bash scripts/windows.sh --qt-only  builds (or finds) the static Qt and stops
#   bash scripts/windows.sh --packages builds only the zip, the installer and the MSI,
#                                      not the tests (scripts/reproducible-check.sh)
#
# Settings, optional:
#   EUCLID_WINDOWS_CACHE      where the static Qt is kept (default /var/cache/euclid-windows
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
  # the cross compiler, the host's Qt tools (moc, rcc, uic) a cross-built Qt needs, and
  # what Qt's own build runs
  g++-mingw-w64-x86-64-posix qt6-base-dev-tools qt6-base-dev cmake ninja-build perl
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
  # Qt's catalogues, carried inside the exe
  qt6-translations-l10n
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
echo "Qt for Windows: $qt"
[ "$mode" = qt ] && exit 0

cd "$EUCLID_ROOT"
euclid_check_owner "$EUCLID_ROOT/build-windows"
export EUCLID_QT_PREFIX=$qt
# The program's objects go to a ccache beside Qt (the preset's CCACHE_DIR), so a new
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
cmake --preset windows -DEUCLID_WERROR=$werror >/dev/null
if [ "$mode" = packages ]; then
  cmake --build --preset windows --target euclid_windows_packages
else
  cmake --build --preset windows
fi
ls "$EUCLID_ROOT"/build-windows/euclid-*-windows-x64.zip "$EUCLID_ROOT"/build-windows/euclid-*-setup.exe \
  "$EUCLID_ROOT"/build-windows/euclid-*-x64.msi
if [ "$mode" = test ]; then
  # The Linux program, whose pictures the Windows window's are compared with, and the
  # comparison the pictures' tests run; test.sh's ci workflow has built both already.
  euclid_install "${EUCLID_RUN_PACKAGES[@]}"
  euclid_check_owner "$EUCLID_ROOT/build"
  cmake --preset dev >/dev/null
  cmake --build --preset dev --target euclid euclid_compare_pictures
  # Side by side as the tests' locks allow: the QtTest tests one after another on the
  # shared desktop, the real exe's tests one after another on X servers of their own.
  ctest --preset windows
fi
