#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program's window beside the Linux program's, on the same X server with the
# same window manager, in four states: idle; in the middle of a manual run with 12 and 18
# (line 10 highlighted, the loop's lines marked, a and b read); the number dialog with 12
# typed; the listing page. For each state, the pictures of both, the difference, and the
# pixels that differ in each part of the window are left in the output folder and printed.
#
# The two may differ only where text is drawn: the rasteriser and its anti-aliasing are
# the platform's (Qt's FreeType on Linux, Windows' DirectWrite, under Wine its own). Everywhere
# else, the parts of the window without text (frames, bevels, backgrounds, the highlight,
# the cells, the pictures of the buttons, the scroll bars' arrows) must be the same to
# the pixel, and the text of each part must lie in the same place: its difference may not
# reach outside the text's own box.
#
#   pictures.sh <Linux euclid> <Windows program, as tests/e2e/wine/euclid_wine.sh> <folder> \
#               <the Linux build's euclid_compare_pictures>
#
# Re-runs itself under xvfb-run; needs openbox, wmctrl, xdotool, x11-utils, imagemagick.
set -euo pipefail

linux=$1
windows=$2
out=$3
compare_pictures=$4

for tool in "$linux" "$compare_pictures"; do
  if [ ! -x "$tool" ]; then
    echo "FAIL: no $tool of the Linux build; cmake --build build --target euclid" \
         "euclid_compare_pictures (or scripts/test.sh) makes it" >&2
    exit 1
  fi
done

source "$(dirname "${BASH_SOURCE[0]}")/../shared/xsession.sh"
rerun_under_xvfb "$@"
# The Linux program on X11, as its own tests run it; the Windows one's launcher starts it
# on its own platform whatever this says.
export QT_QPA_PLATFORM=xcb

source "$(dirname "${BASH_SOURCE[0]}")/../shared/program.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../shared/states.sh"
mkdir -p "$out"
start_window_manager

shoot_states "$linux" linux "$out" || exit 1
shoot_states "$windows" windows "$out" || exit 1

# The parts of each picture: name | x y w h | the boxes its text lies in, x y w h each,
# separated by ";", or "none". A text box holds the part's text on either platform, with
# room for the faces' own widths; outside the boxes the two pictures must agree.
tabs='tabs|0 0 819 24|4 2 280 21'
buttons='buttons|4 495 811 42|40 505 40 22;118 505 36 22;193 505 36 22;290 505 36 22;368 505 42 22;626 516 186 20'
common_parts="$tabs
label4|4 24 811 27|60 27 700 21
gutter|5 52 30 442|5 52 30 442
strip|35 52 15 442|none
code|50 52 364 442|50 52 300 442
memory-heading|416 52 398 30|418 53 100 26
a-b-captions|493 85 165 34|490 85 40 34;630 85 40 34
cell-a|493 122 134 81|513 137 94 51
cell-b|633 122 134 81|653 137 94 51
screen-heading|416 228 398 25|418 229 100 24
screen-scrollbar|797 253 17 241|none
$buttons
label9|632 520 180 13|626 516 186 20"
idle_parts="$common_parts
screen|416 253 381 241|none"
run_parts="$common_parts
screen|416 253 381 241|418 255 300 64"
listing_parts="$tabs
text|4 24 794 496|6 26 300 370
scrollbars|798 24 17 513|none
scrollbar-bottom|4 520 794 17|none"
dialog_parts='prompt|0 0 302 24|4 2 110 21
edit|6 24 290 26|9 26 24 22
buttons|0 50 302 36|148 54 36 22;228 54 48 22'

# compare A B [--ignore X,Y,W,H]...: the tests' own exact comparison; prints what differs.
compare() {
  "$compare_pictures" "$@"
}

# compare_part A B NAME GEOMETRY TEXT: the pixels that differ in the part, and whether any
# of them is outside its text boxes. Everything around the part is left out of the
# comparison, as four rectangles, and its text boxes too for the second.
compare_part() {
  local a=$1 b=$2 name=$3 text=$5 x y w h width height
  read -r x y w h <<<"$4"
  read -r width height <<<"$(identify -format '%w %h' "$a")"
  local around=() box
  if [ "$y" -gt 0 ]; then
    around+=(--ignore "0,0,$width,$y")
  fi
  if [ $((y + h)) -lt "$height" ]; then
    around+=(--ignore "0,$((y + h)),$width,$((height - y - h))")
  fi
  if [ "$x" -gt 0 ]; then
    around+=(--ignore "0,$y,$x,$h")
  fi
  if [ $((x + w)) -lt "$width" ]; then
    around+=(--ignore "$((x + w)),$y,$((width - x - w)),$h")
  fi
  local boxes=()
  if [ "$text" != none ]; then
    while IFS= read -r box; do
      read -r x y w h <<<"$box"
      boxes+=(--ignore "$x,$y,$w,$h")
    done < <(tr ';' '\n' <<<"$text")
  fi
  local all
  all=$(compare "$a" "$b" "${around[@]}" || true)
  if compare "$a" "$b" "${around[@]}" "${boxes[@]}" >/dev/null; then
    if [ "$text" = none ]; then
      pass "$state/$name: the same (no text)"
    else
      pass "$state/$name: ${all%% of *} pixels differ, all in its text"
    fi
  else
    fail "$state/$name: ${all%% of *} pixels differ, some outside its text (${state}-difference.png)"
  fi
}

compare_state() {
  state=$1
  local parts=$2
  local a=$out/$state-linux.png b=$out/$state-windows.png
  local total
  if ! total=$(compare "$a" "$b" --differences "$out/$state-difference.png"); then
    case $total in
      "sizes differ"*) fail "$state: $total"; return ;;
      "") fail "$state: not compared"; return ;;
    esac
  fi
  echo "== $state: $total ($out/$state-difference.png)"
  local name geometry text
  while IFS='|' read -r name geometry text; do
    compare_part "$a" "$b" "$name" "$geometry" "$text"
  done <<<"$parts"
}

trap program_cleanup EXIT
compare_state idle "$idle_parts"
compare_state run "$run_parts"
compare_state dialog "$dialog_parts"
compare_state listing "$listing_parts"

echo "$failures failed"
[ "$failures" -eq 0 ]
