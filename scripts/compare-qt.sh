#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The window built with Debian 13's Qt 6.8 beside the one built with this machine's Qt,
# pixel for pixel, in four states: idle, mid-run, the input dialog and the listing page.
# Both are rendered by the look test's renderer (tests/e2e/x11/look_window.cpp --render) on one
# X server, this machine's Xvfb, with one set of faces, this machine's: the Qt 6.8 build
# runs in a minimal Debian 13 root that borrows this machine's font folders. What still
# differs comes from Qt and from the font rasteriser the release ships.
#
#   sudo bash scripts/compare-qt.sh [OUT]      # default build/compare-qt
#
# Leaves in OUT, for each state, qt<version>-<state>.png from each build, diff-<state>.png
# (differing pixels in red over the first) and side-<state>.png (the three side by side),
# and prints the number of differing pixels and the rectangle around them. Needs root
# (debootstrap, chroot, mounts) and the package archive; the root is kept between runs in
# EUCLID_COMPARE_ROOT (default /var/tmp/euclid-compare-trixie) so that a second run only
# builds what changed; remove it to start afresh.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/setup.sh"
source "$here/fresh-root.sh"
[ "$(id -u)" -eq 0 ] || { echo "$0 needs root (debootstrap, chroot, mount)" >&2; exit 2; }

out=$(realpath -m "${1:-$EUCLID_ROOT/build/compare-qt}")
root=${EUCLID_COMPARE_ROOT:-/var/tmp/euclid-compare-trixie}
mkdir -p "$out"
euclid_install "${EUCLID_RUN_PACKAGES[@]}" xvfb xauth imagemagick

# This machine's build of the renderer.
(cd "$EUCLID_ROOT" && cmake --preset dev >/dev/null && cmake --build --preset dev --target look_window euclid_compare_pictures)
host_build=$EUCLID_ROOT/build

# The Debian 13 root: made once, then only the checkout is copied in again.
if [ ! -f "$root/.euclid-compare-ready" ]; then
  echo "== a minimal Debian 13 root in $root with Qt 6.8"
  euclid_fresh_root "$root" trixie
  euclid_root_run "$root" "export DEBIAN_FRONTEND=noninteractive;
    apt-get update -qq && apt-get install -y -qq --no-install-recommends \
      ${EUCLID_RUN_PACKAGES[*]} fontconfig >/tmp/apt.log 2>&1" ||
    { tail -n 20 "$root/tmp/apt.log"; exit 1; }
  touch "$root/.euclid-compare-ready"
else
  euclid_root_mounts "$root"
fi
trap 'euclid_root_unmount "$root"' EXIT
rm -rf "$root/src"
euclid_root_copy_checkout "$root" /src

# This machine's faces in the root, in place of the release's own.
for fonts in /usr/share/fonts /usr/share/wine/fonts; do
  mkdir -p "$root$fonts"
  mount --bind "$fonts" "$root$fonts"
done
# The dev preset, as on this machine, into a folder the root keeps between runs; a warning
# that only Debian 13's compiler gives must not stop a comparison of pictures. ccache
# keeps its objects in the root's home.
euclid_root_run "$root" 'export HOME=/root; fc-cache -f >/dev/null 2>&1
  cd /src && cmake --preset dev -B /build -DEUCLID_WERROR=OFF >/tmp/configure.log 2>&1 &&
  cmake --build /build --target look_window >/tmp/build.log 2>&1' ||
  { tail -n 30 "$root/tmp/configure.log" "$root/tmp/build.log"; exit 1; }

# One X server for both, reached from the root through its socket folder.
display=:$((RANDOM % 500 + 200))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; euclid_root_unmount "$root"' EXIT
mkdir -p "$root/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$root/tmp/.X11-unix"
for _ in $(seq 50); do [ -S "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done

# The same neutral desktop for both: no theme, no scale, a UTF-8 locale.
render_env=(PATH=/usr/bin:/bin DISPLAY="$display" QT_QPA_PLATFORM=xcb LC_ALL=C.UTF-8)
host_qt=$(qmake6 -query QT_VERSION 2>/dev/null || echo host)
root_qt=$(euclid_root_run "$root" 'qmake6 -query QT_VERSION 2>/dev/null || echo trixie')
host_home=$(mktemp -d)
env -i "${render_env[@]}" HOME="$host_home" XDG_RUNTIME_DIR="$host_home" \
  "$host_build/tests/look_window" --render "$out" "qt$host_qt"
rm -rf "$host_home"
mkdir -p "$root/out"
euclid_root_run "$root" "mkdir -p /tmp/home && chmod 700 /tmp/home &&
  env -i ${render_env[*]} HOME=/tmp/home XDG_RUNTIME_DIR=/tmp/home \
  /build/tests/look_window --render /out qt$root_qt"
cp "$root/out/look-qt$root_qt"-*.png "$out/"
rm -rf "$root/out"

printf '%-8s %10s  %s\n' state pixels "where (left,top width x height)"
for state in idle run dialog listing; do
  a=$out/look-qt$host_qt-$state.png
  b=$out/look-qt$root_qt-$state.png
  size_a=$(identify -format '%wx%h' "$a")
  size_b=$(identify -format '%wx%h' "$b")
  if [ "$size_a" != "$size_b" ]; then
    printf '%-8s %10s  %s\n' "$state" size "$size_a against $size_b"
    continue
  fi
  # "N of M pixels differ[, within X,Y W x H]", the tests' own exact comparison.
  result=$("$host_build/tests/euclid_compare_pictures" "$a" "$b" \
             --differences "$out/diff-$state.png" || true)
  pixels=${result%% of *}
  box=-
  if [[ $result == *", within "* ]]; then
    box=${result#*, within }
  fi
  if [ -f "$out/diff-$state.png" ]; then
    convert "$a" "$b" "$out/diff-$state.png" +append "$out/side-$state.png"
  fi
  printf '%-8s %10s  %s\n' "$state" "$pixels" "$box"
done
echo "pictures in $out"
