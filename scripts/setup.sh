# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the scripts: installs what is missing on a Debian 12 or 13 machine; the
# builds themselves are CMake's presets (CMakePresets.json). Meant to be sourced, not run.

# The packages the program needs to build and run, and the compiler cache its builds go
# through.
# shellcheck disable=SC2034 # for the scripts that source this file
EUCLID_RUN_PACKAGES=(cmake ninja-build g++ qt6-base-dev libgl-dev fonts-wine fonts-liberation
                     ccache)
# What the tests need on top, by purpose.
# shellcheck disable=SC2034 # for the scripts that source this file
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
  # Qt 5.15, which the one source is built and tested with too (the qt5 preset), and its
  # catalogues
  qtbase5-dev qtbase5-dev-tools qttranslations5-l10n
  # the desktop-entry, AppStream and package tools, the package's judges and the manual's
  desktop-file-utils appstream dpkg-dev file lintian devscripts man-db groff-base
  # the teacher's guide's judges: the PDF's structure, its pages, pictures and text
  qpdf poppler-utils
  # the repositories the release command's checks are tried on, and the scripts' judge
  git shellcheck
  # the reproducibility check: Debian's reprotest, diffoscope to show what differs, and
  # what the variations need (the faked clock, another user through sudo)
  reprotest diffoscope-minimal faketime sudo
  # clang and the symbolizer that names the functions in a sanitizer's report; clang's
  # sanitizer and fuzzer runtime follows clang (euclid_install_clang_runtime)
  clang llvm
)

euclid_missing_packages() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed' || echo "$pkg"
  done
}

euclid_install() {
  local missing
  mapfile -t missing < <(euclid_missing_packages "$@")
  [ "${#missing[@]}" -eq 0 ] && return 0
  # sudo resets the environment, so the front end's setting goes through env behind it.
  # Another apt at work (the head start's, a desktop's updater) is waited for, not failed on.
  local apt=(env DEBIAN_FRONTEND=noninteractive apt-get -o DPkg::Lock::Timeout=600)
  if [ "$(id -u)" -ne 0 ]; then
    if ! command -v sudo >/dev/null; then
      echo "Missing packages: ${missing[*]}" >&2
      echo "Installing them needs root or sudo; install them as root, then run this again." >&2
      return 1
    fi
    apt=(sudo "${apt[@]}")
  fi
  echo "Installing: ${missing[*]}"
  "${apt[@]}" update -qq && "${apt[@]}" install -y -qq --no-install-recommends "${missing[@]}"
}

# euclid_install_wine32: Debian's 32-bit Wine beside the 64-bit one. The Windows 7 build
# and setup.exe are 32-bit programs, which only wine32's loader runs, in a 32-bit prefix
# or a 64-bit one. It is an i386 package, so dpkg takes that architecture first; apt's
# lists then need the update that euclid_install makes for a missing package.
euclid_install_wine32() {
  [ -z "$(euclid_missing_packages wine32:i386)" ] && return 0
  if ! dpkg --print-foreign-architectures | grep -qx i386; then
    local dpkg=(dpkg)
    if [ "$(id -u)" -ne 0 ]; then
      if ! command -v sudo >/dev/null; then
        echo "Wine's 32-bit loader needs the i386 architecture; as root run" >&2
        echo "dpkg --add-architecture i386, then run this again." >&2
        return 1
      fi
      dpkg=(sudo dpkg)
    fi
    echo "Adding the i386 architecture for wine32"
    "${dpkg[@]}" --add-architecture i386
  fi
  euclid_install wine32:i386
}

# euclid_install_clang_runtime: the sanitizer and fuzzer runtime of the installed clang.
# Debian names it by clang's major version (libclang-rt-14-dev on Debian 12,
# libclang-rt-19-dev on Debian 13), so it is chosen once clang is there.
euclid_install_clang_runtime() {
  local major
  major=$(clang -dumpversion | cut -d. -f1)
  euclid_install "libclang-rt-$major-dev"
}

# euclid_check_owner DIR: stops with a clear message when DIR, or anything in it, belongs
# to another user, as a build directory left by an earlier run as root does; the build
# would otherwise fail half-way on the first file it cannot replace.
euclid_check_owner() {
  local dir=$1
  [ -e "$dir" ] || return 0
  [ "$(id -u)" -eq 0 ] && return 0
  local foreign
  foreign=$(find "$dir" ! -user "$(id -u)" -print -quit 2>/dev/null)
  [ -n "$foreign" ] || return 0
  local owner name=${dir#"$EUCLID_ROOT"/}
  owner=$(stat -c %U "$foreign")
  if [ "$foreign" = "$dir" ]; then
    echo "$name/ belongs to $owner from an earlier run;" >&2
  else
    echo "$name/ holds files of $owner from an earlier run (${foreign#"$EUCLID_ROOT"/});" >&2
  fi
  echo "remove it (sudo rm -rf $dir) or run as $owner." >&2
  exit 1
}

# euclid_not_release_system: prints why this system cannot make the release's files (the
# Windows program, the portable Linux one, the release itself), or nothing. They are made
# with Debian 12's tools only: MinGW-w64 with GCC 12, Wine 8, Qt 6.4.2's source package at
# its host tools' version, and Debian 12's faces and catalogues; another release has other
# versions of each, for which the options and the byte-for-byte checks are untried.
euclid_not_release_system() {
  local codename='' name='an unknown system'
  if [ -r /etc/os-release ]; then
    # shellcheck source=/dev/null # the system's file, not one of the project's
    codename=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
    # shellcheck source=/dev/null # the system's file, not one of the project's
    name=$(. /etc/os-release && echo "${PRETTY_NAME:-$name}")
  fi
  [ "$codename" = bookworm ] && return 0
  echo "it is made on Debian 12 only, and this is $name"
}

EUCLID_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
# shellcheck disable=SC2034 # for the scripts that source this file
EUCLID_JOBS=$(nproc 2>/dev/null || echo 2)

# Every build compiles through ccache (the presets name it as the compiler launcher), so a
# new checkout on a machine that has built before (CI's) compiles only what changed; the
# cache is the user's own (~/.cache/ccache). The checkout's folder is left out of what
# ccache compares, so one elsewhere finds the objects too (their debug information then
# names the folder they were first built in). The same settings reach what a script
# configures outside the presets. The Windows program keeps a cache of its own (the
# windows preset), and Qt's build goes through none.
export CCACHE_BASEDIR=$EUCLID_ROOT CCACHE_NOHASHDIR=1
export CMAKE_C_COMPILER_LAUNCHER=ccache CMAKE_CXX_COMPILER_LAUNCHER=ccache
