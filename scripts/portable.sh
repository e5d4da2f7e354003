#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the portable Linux program: one executable with Qt, Qt's catalogues and the
# window's two faces inside, for any x86-64 desktop with glibc 2.24 or later, and its
# tarball. What only a script can do is here: a Debian 11 root to build against, whose
# compiler and libraries are used as a sysroot (with the toolchain file's forced header,
# cmake/portable/glibc-2.24.h, the program then asks nothing of its C library that glibc
# 2.24 lacks), and Qt's source package for the static Qt built against it once (the
# qt-portable preset, scripts/static-qt.sh). The program, its tests and the tarball are
# the portable preset's (cmake/portable/toolchain.cmake); CMake, Ninja and Qt's host tools
# are this machine's.
#
#   bash scripts/portable.sh                  builds; leaves euclid-<version>-linux-x86_64.tar.gz
#                                             in build-portable/
#   bash scripts/portable.sh --test [SUITE...] builds, then runs the real program's tests in
#                                             fresh minimal roots of each SUITE (bookworm
#                                             unless told; bullseye, bookworm, trixie), which
#                                             have no Qt and neither of the faces, and sets
#                                             its window beside the Debian build's here
#   bash scripts/portable.sh --qt-only        builds (or finds) the build root and its Qt
#   bash scripts/portable.sh --package        builds only the program and the tarball
#   bash scripts/portable.sh --bench          builds the start-up benchmark's program and
#                                             bare window the same way, in build-bench-portable/
#                                             (scripts/bench.sh portable runs them)
#
# Needs root, or sudo, for debootstrap, chroot and mounts; the files it leaves in the
# checkout belong to whoever ran it.
#
# Settings, optional:
#   EUCLID_PORTABLE_CACHE     where the build root with its Qt is kept (default
#                             /var/cache/euclid-portable); the program's ccache lives in it
#   EUCLID_QT_JOBS            how many of Qt's files are compiled at once (default: one a core)
#   EUCLID_SOURCE_CACHE       where Debian's source packages are kept (scripts/static-qt.sh)
set -euo pipefail
shopt -s inherit_errexit
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/setup.sh"
source "$here/static-qt.sh"
source "$here/fresh-root.sh"

# The Debian release the program is built on: the oldest that CMake and the static Qt build
# with; the forced header takes the C library back from its 2.31 to 2.24.
EUCLID_PORTABLE_SUITE=bullseye
# What the build root has besides a minimal Debian 11: the compiler, and the development
# files of every library the X11 platform plug-in links. Of those, only libxcb's core,
# Xlib, fontconfig, FreeType and xkbcommon are linked as shared libraries
# (euclid_portable_root_prune); D-Bus Qt loads itself when it is there.
EUCLID_PORTABLE_ROOT_PACKAGES=(
  g++
  libfontconfig1-dev libfreetype6-dev libx11-dev libx11-xcb-dev libxcb1-dev
  libxcb-icccm4-dev libxcb-image0-dev libxcb-keysyms1-dev libxcb-randr0-dev
  libxcb-render-util0-dev libxcb-render0-dev libxcb-shape0-dev libxcb-shm0-dev
  libxcb-sync-dev libxcb-xfixes0-dev libxcb-xinerama0-dev libxcb-xkb-dev libxcb-util-dev
  libxkbcommon-dev libxkbcommon-x11-dev
  # the AT-SPI bridge's constants: headers only, nothing of it is linked
  libatspi2.0-dev
)
# The libraries linked statically although the build root has them shared: the X11
# utility libraries, which minimal desktops lack. Their shared files' names for the linker
# are removed from the build root, so that it takes the archives.
EUCLID_PORTABLE_STATIC_LIBS=(
  xcb-icccm xcb-image xcb-keysyms xcb-randr xcb-render-util xcb-render xcb-shape xcb-shm
  xcb-sync xcb-xfixes xcb-xinerama xcb-xkb xcb-util
)
# This machine's own compiler settings are not the build root's.
unset LIBRARY_PATH CPATH C_INCLUDE_PATH CPLUS_INCLUDE_PATH

euclid_portable_cache() {
  echo "${EUCLID_PORTABLE_CACHE:-/var/cache/euclid-portable}"
}

# euclid_portable_root_key: names a build root by everything that changes what it holds.
euclid_portable_root_key() {
  {
    echo "$EUCLID_PORTABLE_SUITE"
    printf '%s\n' "${EUCLID_PORTABLE_ROOT_PACKAGES[@]}" -- "${EUCLID_PORTABLE_STATIC_LIBS[@]}"
    echo relative-links
  } | sha256sum | cut -c1-16
}

# euclid_portable_root_prune ROOT: takes away the linker's names of the shared libraries
# that are to be linked statically, and checks that each has its archive.
euclid_portable_root_prune() {
  local root=$1 lib dir=$1/usr/lib/x86_64-linux-gnu
  for lib in "${EUCLID_PORTABLE_STATIC_LIBS[@]}"; do
    [ -f "$dir/lib$lib.a" ] || { echo "no lib$lib.a in the build root" >&2; return 1; }
    rm -f "$dir/lib$lib.so"
  done
}

# euclid_portable_root_relink ROOT: the libraries' links that name their files from the
# root's / name them relative to where they are, so that they lead to the root's own files
# when it is a sysroot here, and not to this machine's.
euclid_portable_root_relink() {
  local root=$1 link
  while IFS= read -r -d '' link; do
    ln -sfrn "$root$(readlink "$link")" "$link"
  done < <(find "$root/usr/lib" "$root/usr/lib64" -type l -lname '/*' -print0)
}

# euclid_portable_root_build ROOT: a Debian 11 root with the build's packages, made in
# ROOT.partial and renamed only when complete.
euclid_portable_root_build() {
  local root=$1 work=$1.partial started
  started=$(date +%s)
  echo "Making the Debian 11 build root $root (once)"
  euclid_root_dispose "$work"
  euclid_fresh_root "$work" "$EUCLID_PORTABLE_SUITE"
  euclid_root_run "$work" "export DEBIAN_FRONTEND=noninteractive && apt-get update -qq &&
    apt-get install -y -qq --no-install-recommends ${EUCLID_PORTABLE_ROOT_PACKAGES[*]}" \
    >"$work.log" 2>&1 || { tail -n 30 "$work.log" >&2; return 1; }
  euclid_portable_root_prune "$work"
  euclid_portable_root_relink "$work"
  rm -rf "$work"/var/cache/apt/archives/*.deb
  euclid_root_unmount "$work"
  {
    echo "$EUCLID_PORTABLE_SUITE build root, made in $(( $(date +%s) - started )) s on $(date -u +%F)"
    printf '%s\n' "${EUCLID_PORTABLE_ROOT_PACKAGES[@]}"
  } >"$work/euclid-root.txt"
  rm -rf "$root"
  mv "$work" "$root"
  rm -f "$work.log"
}

# bind DIR ROOT: DIR of this machine at the same path inside the test root ROOT, the
# folders on the way open to everyone whatever the caller's umask.
bind() {
  (umask 022 && mkdir -p "$2$1")
  mount --bind "$1" "$2$1"
}

# The packages a test root has on top of a minimal Debian: the X client libraries the
# program links, and what the tests drive and read the window with, CTest among them.
# Neither Qt nor the faces the program carries.
EUCLID_PORTABLE_TEST_PACKAGES=(
  libx11-6 libx11-xcb1 libxcb1 libfontconfig1 libfreetype6 libxkbcommon0 libxkbcommon-x11-0
  libdbus-1-3
  xvfb xauth openbox wmctrl xdotool x11-utils imagemagick xclip dbus at-spi2-core procps
  binutils desktop-file-utils cmake
)
# The portable preset's tests as each root's CTest runs them (Debian 11's, 3.18, reads no
# presets): all but the comparison with the Debian build's window, which needs both
# builds' machine; the X server's tests take turns, the installer's runs beside them.
EUCLID_PORTABLE_CTEST=(ctest --output-on-failure --no-tests=error -j 2 -E '^portable_pictures$')

# euclid_portable_test_in SUITE: the portable preset's tests in a fresh minimal root of
# SUITE, against the program built here.
euclid_portable_test_in() {
  local suite=$1 dir
  dir=$(mktemp -d /var/tmp/euclid-portable-test.XXXXXX)
  echo "== the portable program's tests in a fresh $suite root"
  euclid_fresh_root "$dir" "$suite" >/dev/null
  euclid_root_run "$dir" "export DEBIAN_FRONTEND=noninteractive && apt-get update -qq &&
    apt-get install -y -qq --no-install-recommends ${EUCLID_PORTABLE_TEST_PACKAGES[*]}" \
    >"$dir.log" 2>&1 || { tail -n 30 "$dir.log" >&2; euclid_root_dispose "$dir"; return 1; }
  local status=0
  # What the program must do without, checked rather than assumed.
  local present
  present=$(euclid_root_run "$dir" "dpkg-query -W -f='\${Package} \${Status}\n' \
    'libqt6*' 'qt6-*' fonts-wine fonts-liberation fonts-liberation2 2>/dev/null |
    grep 'install ok installed' || true")
  if [ -n "$present" ]; then
    echo "FAIL: the $suite test root has $present" >&2
    status=1
  fi
  bind "$EUCLID_ROOT" "$dir"
  if [ "$status" -eq 0 ]; then
    euclid_root_run "$dir" "cd $EUCLID_ROOT/build-portable &&
      EUCLID_PORTABLE_SUITE_TESTED=$suite EUCLID_PORTABLE_ROOT_NAME=$suite \
      ${EUCLID_PORTABLE_CTEST[*]@Q}" || status=1
  fi
  euclid_root_dispose "$dir"
  rm -f "$dir.log"
  return "$status"
}

# The arguments as given, for the run under sudo below.
arguments=("$@")
mode=build
suites=()
case ${1:-} in
  '') ;;
  --test) mode='test'; shift; suites=("$@") ;;
  --qt-only) mode=qt ;;
  --package) mode=package ;;
  --bench) mode=bench ;;
  *) echo "usage: $0 [--test [SUITE...] | --qt-only | --package | --bench]" >&2; exit 2 ;;
esac
[ ${#suites[@]} -gt 0 ] || suites=(bookworm)
for suite in "${suites[@]}"; do
  case $suite in
    bullseye | bookworm | trixie) ;;
    *) echo "no test root of '$suite'; one of bullseye bookworm trixie" >&2; exit 2 ;;
  esac
done

euclid_round_here "$mode" Portable "The portable program" "$(euclid_not_release_system)"

if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "$0 needs root or sudo (debootstrap, chroot, mount)" >&2; exit 1; }
  exec sudo --preserve-env=EUCLID_PORTABLE_CACHE,EUCLID_SOURCE_CACHE,EUCLID_QT_JOBS,SOURCE_DATE_EPOCH \
    bash "$0" "${arguments[@]}"
fi

euclid_install debootstrap dpkg-dev xz-utils qt6-base-dev-tools qt6-base-dev \
  qt6-translations-l10n fonts-wine fonts-liberation cmake ninja-build pkg-config perl ccache
# A root being made is unmounted whatever happens, also when making it fails half-way.
root=$(euclid_portable_cache)/$EUCLID_PORTABLE_SUITE-$(euclid_portable_root_key)
trap 'euclid_root_unmount "$root.partial"' EXIT
# Both are made readable to everyone, whatever the umask: the caller's user builds against
# them.
if [ ! -f "$root/euclid-root.txt" ]; then
  (umask 022 && euclid_portable_root_build "$root")
fi
export EUCLID_PORTABLE_ROOT=$root
qt=$(umask 022 && euclid_static_qt portable)
# The Qt's build folder in the checkout is the caller's, as the program's are.
[ -n "${SUDO_UID:-}" ] && chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$EUCLID_ROOT/build-qt/portable"
echo "Build root: $root; Qt: $qt"
[ "$mode" = qt ] && exit 0

# The teacher's guide, which the tarball carries, is made by a build for this machine (the
# portable build's Qt has no PDF writer), and so is the Debian build's program whose window
# the portable one's is compared with; both as the user who ran the script.
caller=()
if [ -n "${SUDO_UID:-}" ] && [ "$SUDO_UID" != 0 ]; then
  caller=(setpriv --reuid="$SUDO_UID" --regid="$SUDO_GID" --init-groups
          env HOME="$(getent passwd "$SUDO_UID" | cut -d: -f6)")
fi
dev_targets=euclid_guide
[ "$mode" = test ] && dev_targets+=' euclid'
euclid_install "${EUCLID_RUN_PACKAGES[@]}"
"${caller[@]}" bash -c "cd '$EUCLID_ROOT' && cmake --preset dev >/dev/null &&
  cmake --build --preset dev --target $dev_targets"

# The tarball's files are dated the last commit's time unless told otherwise; the build
# root has no git to read it with.
if [ -z "${SOURCE_DATE_EPOCH:-}" ] && git -C "$EUCLID_ROOT" rev-parse --git-dir >/dev/null 2>&1; then
  SOURCE_DATE_EPOCH=$("${caller[@]}" git -C "$EUCLID_ROOT" log -1 --format=%ct)
fi
# Warnings fail the build in CI's round (--test) only, as in the other builds.
werror=OFF
[ "$mode" = test ] && werror=ON

# The program's objects are kept beside the build root, one compiler cache for each user
# who builds, so that a new checkout (CI's) compiles only what changed.
uid=${SUDO_UID:-0}
ccache_dir=$(euclid_portable_cache)/ccache/$uid
(umask 022 && mkdir -p "$ccache_dir")
chown "$uid:${SUDO_GID:-0}" "$ccache_dir"
preset=portable target=() folder=build-portable
[ "$mode" = package ] && target=(--target euclid_portable_tarball)
[ "$mode" = bench ] && preset=portable-bench folder=build-bench-portable
# A folder configured against another build root or another Qt is configured anew: its
# cache names the other root's compiler, or the other Qt's packages and the compiler flags
# of the toolchain file they were built with (a new forced header means a new Qt).
fresh=
cache=$EUCLID_ROOT/$folder/CMakeCache.txt
if [ -f "$cache" ] && { ! grep -qx "EUCLID_PORTABLE_ROOT:[A-Z]*=$root" "$cache" ||
                        ! grep -qx "Qt6_DIR:PATH=$qt/lib/cmake/Qt6" "$cache"; }; then
  fresh=--fresh
fi
export EUCLID_QT_PREFIX=$qt EUCLID_PORTABLE_CCACHE=$ccache_dir
[ -n "${SOURCE_DATE_EPOCH:-}" ] && export SOURCE_DATE_EPOCH
"${caller[@]}" bash -c "cd '$EUCLID_ROOT' && cmake --preset $preset $fresh -DEUCLID_WERROR=$werror >/dev/null &&
  cmake --build --preset $preset ${target[*]}"
[ "$mode" = bench ] && exit 0
ls "$EUCLID_ROOT"/build-portable/euclid-*-linux-x86_64.tar.gz
[ "$mode" = test ] || exit 0

status=0
for suite in "${suites[@]}"; do
  euclid_portable_test_in "$suite" || status=1
done
# The roots' tests ran as root there; what they left in the build folder is the caller's.
if [ -n "${SUDO_UID:-}" ]; then
  chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$EUCLID_ROOT/build-portable"
fi
echo "== the portable program's window beside the Debian build's"
(cd "$EUCLID_ROOT" && "${caller[@]}" env EUCLID_PORTABLE_ROOTS="${suites[*]}" \
  ctest --preset portable-pictures) || status=1
exit "$status"
