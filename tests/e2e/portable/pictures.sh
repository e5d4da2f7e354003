#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable program's window beside the Debian build's, in the compared states of
# shared/states.sh. The portable one carries the very face files the Debian package draws
# with, and the same Qt, so the two must be the same to the pixel: the pictures shoot.sh
# took in the fresh roots (which have neither face installed) are set beside the Debian
# build's, photographed here on the same kind of X server with the same window manager.
# For each state and root, the pixels that differ and the box around them are printed, and
# a picture of the difference is left beside them.
#
# Only a root of this machine's own release (Debian 12) must match to the pixel: the
# program draws with the system's FreeType, and Debian 11's and 13's rasterise a few edges
# of the letters differently. Theirs are reported, and fail nothing. In the dialog the
# edit's text cursor blinks, so its place is left out of the comparison.
#
#   pictures.sh <Debian build's euclid> <folder of shoot.sh's pictures> [root...]
#
# The roots are the names shoot.sh was given: those given here, else those of
# EUCLID_PORTABLE_ROOTS (space-separated, set by scripts/portable.sh), else bookworm.
# Re-runs itself under xvfb-run; needs openbox, wmctrl, xdotool, x11-utils, imagemagick, and
# EUCLID_COMPARE_PICTURES naming the build's euclid_compare_pictures.
set -euo pipefail

deb=$1
folder=$2
shift 2
# The tests' own exact comparison (tests/support/comparepictures_main.cpp).
compare_pictures=${EUCLID_COMPARE_PICTURES:?names euclid_compare_pictures of this build}
roots=("$@")
# shellcheck disable=SC2206 # the roots are the words of one variable
[ ${#roots[@]} -gt 0 ] || roots=(${EUCLID_PORTABLE_ROOTS:-bookworm})

if [ ! -x "$deb" ]; then
  echo "FAIL: no Debian build's program at $deb; cmake --build --preset dev --target euclid makes it" >&2
  exit 1
fi

source "$(dirname "${BASH_SOURCE[0]}")/../shared/xsession.sh"
rerun_under_xvfb "$deb" "$folder" "${roots[@]}"
export QT_QPA_PLATFORM=xcb

source "$(dirname "${BASH_SOURCE[0]}")/../shared/program.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../shared/states.sh"
mkdir -p "$folder"
start_window_manager
shoot_states "$deb" deb "$folder" || exit 1

# The release whose pictures must be the same as the Debian build's: this machine's.
own_release=$(. /etc/os-release && echo "${VERSION_CODENAME:-}")
# The blinking text cursor's place in the dialog, x,y,w,h: just after the 12 typed.
caret=24,26,6,22

for root in "${roots[@]}"; do
  report=fail
  [ "$root" = "$own_release" ] || report=note
  for state in "${compared_states[@]}"; do
    a=$folder/$state-deb.png b=$folder/$state-$root.png
    if [ ! -f "$b" ]; then
      fail "$root/$state: no picture $b (tests/e2e/portable/shoot.sh in that root makes it)"
      continue
    fi
    ignore=()
    if [ "$state" = dialog ]; then ignore=(--ignore "$caret"); fi
    status=0
    result=$("$compare_pictures" "$a" "$b" "${ignore[@]}" \
               --differences "$folder/$state-$root-difference.png") || status=$?
    if [ "$status" -eq 0 ]; then
      pass "$root/$state: the same, $result"
    elif [ "$status" -eq 1 ] && [ "$report" = note ]; then
      echo "note: $root/$state: $result ($folder/$state-$root-difference.png); $root's own FreeType draws them"
    else
      fail "$root/$state: ${result:-not compared} ($folder/$state-$root-difference.png)"
    fi
  done
done
echo "$failures failed"
[ "$failures" -eq 0 ]
