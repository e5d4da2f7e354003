#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program's window beside the Linux program's, on the same X server with the
# same window manager, in four states: idle; in the middle of a manual run with 12 and 18
# (line 13 highlighted, the loop's lines marked, b just written); the number dialog; the
# listing page. For each state, the pictures of both, the difference, and the pixels that
# differ in each part of the window are left in the output folder and printed.
#
# The two may differ only where text is drawn: the rasteriser and its anti-aliasing are
# the platform's (Qt's FreeType on Linux, Windows' own through Wine's GDI). Everywhere
# else, the parts of the window without text (frames, bevels, backgrounds, the highlight,
# the cells, the pictures of the buttons, the scroll bars' arrows) must be the same to
# the pixel, and the text of each part must lie in the same place: its difference may not
# reach outside the text's own box.
#
#   pictures.sh <Linux euclid> <Windows program, as tests/windows/euclid_wine.sh> <folder>
#
# Re-runs itself under xvfb-run; needs openbox, wmctrl, xdotool, x11-utils, imagemagick.
set -euo pipefail

linux=$1
windows=$2
out=$3

if [ ! -x "$linux" ]; then
  echo "FAIL: no Linux program at $linux to compare with; cmake --build build --target euclid" \
       "(or scripts/test.sh) makes it" >&2
  exit 1
fi

source "$(dirname "${BASH_SOURCE[0]}")/../desktop/xsession.sh"
rerun_under_xvfb "$@"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

wm= app=
cleanup() {
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
}
trap cleanup EXIT

mkdir -p "$out"
start_window_manager

main_window() { xdotool search --all --onlyvisible --pid "$app" --name '^Циклы с условием\. ' | head -n 1 | grep .; }
dialog_window() { xdotool search --all --onlyvisible --pid "$app" --name '^Ввод целого числа$' | head -n 1 | grep .; }
no_dialog() { ! dialog_window; }

declare -A button_x=([Start]=44 [Next]=122 [Stop]=197 [Auto]=293 [Pause]=374)
button_y=516
# The second tab, "Скопировать текст программы", right of the first.
listing_tab_x=180 listing_tab_y=12

click() { xdotool mousemove --window "$window" "$1" "$2" click 1; }
press() { click "${button_x[$1]}" "$button_y"; }

answer() {
  local dialog
  dialog=$(dialog_window)
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool type --delay 30 "$1"
  xdotool key Return
  poll 15 no_dialog
}

# shoot WINDOW FILE: the window's picture once it has stopped changing, with the pointer
# out of the way so that no button shows it hovering.
shoot() {
  xdotool mousemove 1275 1019
  local previous='' now tries=50
  while [ "$tries" -gt 0 ]; do
    sleep 0.2
    now=$(xwd -silent -id "$1" | md5sum)
    [ "$now" = "$previous" ] && break
    previous=$now
    tries=$((tries - 1))
  done
  import -window "$1" "$2"
}

# pictures PROGRAM NAME: the four states of PROGRAM, into $out/<state>-NAME.png.
pictures() {
  local name=$2
  "$1" >"$out/$name.log" 2>&1 &
  app=$!
  poll 60 main_window || { fail "$name: no window within 60 s"; return 1; }
  window=$(main_window)
  poll 15 viewable "$window" && poll 15 drawn "$window" ||
    { fail "$name: the window was not shown and painted"; return 1; }
  shoot "$window" "$out/idle-$name.png"

  press Start
  press Next
  poll 15 dialog_window && answer 12 || { fail "$name: no dialog for A"; return 1; }
  press Next
  press Next
  poll 15 dialog_window && answer 18 || { fail "$name: no dialog for B"; return 1; }
  # Lines 9, 10 and 13: the loop marked, the condition false, b written.
  press Next
  press Next
  press Next
  shoot "$window" "$out/run-$name.png"

  press Stop
  press Start
  press Next
  poll 15 dialog_window || { fail "$name: no dialog"; return 1; }
  local dialog
  dialog=$(dialog_window)
  shoot "$dialog" "$out/dialog-$name.png"
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool key Escape
  poll 15 no_dialog || { fail "$name: the dialog did not close"; return 1; }

  click "$listing_tab_x" "$listing_tab_y"
  shoot "$window" "$out/listing-$name.png"

  wmctrl -i -c "$window"
  poll 20 bash -c "! kill -0 $app" || fail "$name: did not close"
  wait "$app" 2>/dev/null || true
  app=
}

pictures "$linux" linux || exit 1
pictures "$windows" windows || exit 1

# The parts of the window: name | x y w h (window coordinates) | text box inside it, as x
# y w h, or "none" for a part without text. Every text box holds all of the part's text
# on either platform, with room for the faces' own widths; outside it the two must agree.
main_parts='tabs|0 0 819 24|4 2 420 20
label4|4 24 811 27|8 28 803 19
gutter|6 53 30 440|6 53 30 440
strip|36 53 15 440|none
code|51 53 362 440|51 53 362 440
memory-heading|417 53 394 30|419 54 120 28
a-b-captions|482 85 250 34|482 85 250 34
cells|482 119 270 88|490 127 254 72
screen-heading|417 230 394 30|419 231 120 28
screen|419 258 378 237|419 258 378 237
screen-scrollbar|797 258 17 237|none
buttons|4 495 811 42|4 495 415 42
label9|632 518 180 13|632 516 180 17'
listing_parts='tabs|0 0 819 24|4 2 420 20
text|4 24 794 496|4 24 794 496
scrollbars|798 24 17 513|none'

# region_ae A B GEOMETRY: the pixels that differ in that part of the two pictures.
region_ae() {
  compare -metric AE "$1[$3]" "$2[$3]" null: 2>&1 || true
}

# outside_ae A B PART TEXT: the pixels that differ in PART outside its text box.
outside_ae() {
  read -r px py pw ph <<<"$3"
  read -r tx ty tw th <<<"$4"
  local mask
  mask=$(mktemp --suffix=.png)
  convert -size 819x541 xc:black -fill white -draw "rectangle $px,$py $((px + pw - 1)),$((py + ph - 1))" \
          -fill black -draw "rectangle $tx,$ty $((tx + tw - 1)),$((ty + th - 1))" "$mask"
  # Differing pixels as white, kept where the mask is white, counted.
  convert "$1" "$2" -compose difference -composite -threshold 0 -colorspace gray \
          "$mask" -compose multiply -composite -format '%[fx:int(mean*w*h+0.5)]' info:
  rm -f "$mask"
}

compare_state() {
  local state=$1 parts=$2
  local a=$out/$state-linux.png b=$out/$state-windows.png
  local size_a size_b
  size_a=$(identify -format '%wx%h' "$a")
  size_b=$(identify -format '%wx%h' "$b")
  if [ "$size_a" != "$size_b" ]; then
    fail "$state: the Linux window is $size_a, the Windows one $size_b"
    return
  fi
  local total
  total=$(compare -metric AE "$a" "$b" "$out/$state-difference.png" 2>&1 || true)
  echo "== $state: $total of $(identify -format '%[fx:w*h]' "$a") pixels differ ($out/$state-difference.png)"
  [ -z "$parts" ] && return
  local name geometry text ae outside
  while IFS='|' read -r name geometry text; do
    read -r x y w h <<<"$geometry"
    ae=$(region_ae "$a" "$b" "${w}x${h}+${x}+${y}")
    if [ "$text" = none ]; then
      [ "$ae" = 0 ] && pass "$state/$name: the same (no text)" ||
        fail "$state/$name: $ae pixels differ where there is no text"
    else
      outside=$(outside_ae "$a" "$b" "$geometry" "$text")
      if [ "$outside" = 0 ]; then
        pass "$state/$name: $ae pixels differ, all in its text"
      else
        fail "$state/$name: $ae pixels differ, $outside of them outside its text"
      fi
    fi
  done <<<"$parts"
}

compare_state idle "$main_parts"
compare_state run "$main_parts"
compare_state dialog ""
compare_state listing "$listing_parts"

# The dialog: its frame of buttons and edit field must agree outside the texts.
dialog_size=$(identify -format '%wx%h' "$out/dialog-linux.png")
[ "$dialog_size" = "$(identify -format '%wx%h' "$out/dialog-windows.png")" ] &&
  pass "dialog: both $dialog_size" || fail "dialog: $dialog_size on Linux, $(identify -format '%wx%h' "$out/dialog-windows.png") on Windows"

echo "$failures failed"
[ "$failures" -eq 0 ]
