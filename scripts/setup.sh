# SPDX-License-Identifier: GPL-3.0-or-later
# Shared by run.sh and test.sh: installs what is missing on a Debian 12 machine and
# configures the build. Meant to be sourced, not run.

# The packages the program needs to build and run.
EUCLID_RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev fonts-wine fonts-liberation)
# What the tests need on top, by purpose.
EUCLID_TEST_PACKAGES=(
  # a real X server, a window manager, and the tools that find, read and photograph windows
  xvfb xauth openbox wmctrl xdotool x11-utils imagemagick
  # a headless Wayland compositor with Qt's plug-in
  weston qt6-wayland
  # the accessibility bus, as a screen reader meets the window
  dbus-daemon dbus-bin at-spi2-core
  # other desktops' Qt themes and the faces a machine without Wine's falls back to
  qt6-gtk-platformtheme qt6ct fonts-dejavu-core
  # Qt's catalogues, for its own menus in other languages
  qt6-translations-l10n
  # the desktop-entry, AppStream and package tools, the package's judges and the manual's
  desktop-file-utils appstream dpkg-dev file lintian devscripts man-db groff-base
  # clang with its sanitizer and fuzzer runtime
  clang libclang-rt-14-dev
)

euclid_missing_packages() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
}

euclid_install() {
  local missing
  missing=$(euclid_missing_packages "$@")
  [ -z "$missing" ] && return 0
  local sudo=()
  [ "$(id -u)" -ne 0 ] && sudo=(sudo)
  echo "Installing: $missing"
  # shellcheck disable=SC2086
  "${sudo[@]}" apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends $missing
}

# euclid_configure DIR [cmake options...]: configures DIR once; later calls only build.
euclid_configure() {
  local dir=$1
  shift
  if [ ! -f "$dir/CMakeCache.txt" ]; then
    cmake -S "$EUCLID_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  fi
}

EUCLID_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
EUCLID_JOBS=$(nproc 2>/dev/null || echo 2)
