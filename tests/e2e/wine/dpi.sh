#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck source-path=SCRIPTDIR
# The Windows program at the display scales a school's monitors are set to, 125 %, 150 %
# and 200 % (Windows' "Make everything bigger", the LogPixels of the user's desktop): it
# must be drawn at that scale itself, not at 100 % and stretched, and by the exact factor,
# not one rounded to a whole number. So its client area is 819 x 541 times the factor
# (Qt rounds halves up), and at 200 % its picture is not made of 2 x 2 blocks of one
# colour, which is what stretching a 100 % picture would give.
#
#   dpi.sh <program> <folder for the pictures> <the Linux build's euclid_compare_pictures>
#
# The program is tests/e2e/wine/euclid_wine.sh, in the prefix of in_new_prefix.sh.
# Re-runs itself under xvfb-run; needs openbox, wmctrl, xdotool, x11-utils, imagemagick.
set -euo pipefail

binary=$1
out=$2
compare_pictures=$3

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=../shared/xsession.sh
source "$here/../shared/xsession.sh"
require_compare_pictures "$compare_pictures"
# Room for the window at 200 %, 1638 x 1082, and its frame.
EUCLID_XVFB_SCREEN=1920x1200 rerun_under_xvfb "$@"
# shellcheck source=wine_session.sh
source "$here/wine_session.sh"
# shellcheck source=../shared/program.sh
source "$here/../shared/program.sh"
mkdir -p "$out"
start_window_manager

# scale PERCENT: the client size expected at PERCENT, "<width>x<height>".
expected_size() { echo "$(( (819 * $1 + 50) / 100 ))x$(( (541 * $1 + 50) / 100 ))"; }

# stretched PNG: the picture is one of 2 x 2 blocks of a colour each.
stretched() {
  local size
  size=$(identify -format '%wx%h' "$1")
  convert "$1" -sample 50% -sample "$size!" "$out/resampled.png"
  "$compare_pictures" "$1" "$out/resampled.png" >/dev/null
}

for percent in 125 150 200; do
  mode="$percent %"
  # Windows reads the desktop's scale when a program starts; the Wine server writes the
  # registry out when it ends, and the next program's server reads it.
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD \
    /d $(( 96 * percent / 100 )) /f >/dev/null 2>&1
  wineserver --wait 2>/dev/null || true
  start_program 60 || continue
  size=$(xwininfo -id "$window" | awk '/^  Width:/ {w=$2} /^  Height:/ {h=$2} END {print w "x" h}')
  if [ "$size" = "$(expected_size "$percent")" ]; then
    pass "client size $size"
  else
    fail "client size $size, not $(expected_size "$percent")"
  fi
  picture=$out/window-$percent.png
  import -window "$window" "$picture"
  if [ "$percent" = 200 ]; then
    if stretched "$picture"; then fail "a 100 % picture stretched twice"; else pass "drawn at 200 %"; fi
  fi
  close_window || true
done
mode=
echo "$failures failed"
[ "$failures" -eq 0 ]
