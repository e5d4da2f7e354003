#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a real X server, with a real window manager: its window must appear
# with the exact caption and client size, offer a close box only, and close as a student
# closes it (the window manager asks, the program quits with status 0).
#
#   xvfb_window.sh <euclid binary> <screenshot.png>
#
# Re-runs itself under xvfb-run; needs openbox, wmctrl, xdotool, x11-utils, imagemagick.
set -euo pipefail

binary=$1
shot=$2
caption='Циклы с условием. Разветвляющийся алгоритм. Алгоритм Евклида.'
width=819
height=541
# The screen rerun_under_xvfb gives the script.
screen_w=1280
screen_h=1024

source "$(dirname "${BASH_SOURCE[0]}")/../shared/xsession.sh"
rerun_under_xvfb "$@"

export QT_QPA_PLATFORM=xcb
source "$(dirname "${BASH_SOURCE[0]}")/../shared/program.sh"
start_window_manager
start_program || exit 1
id=$window

name=$(xprop -id "$id" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')
if [ "$name" = "$caption" ]; then pass "caption"; else fail "caption is '$name'"; fi

info=$(xwininfo -id "$id")
w=$(awk '/^  Width:/ {print $2}' <<<"$info")
h=$(awk '/^  Height:/ {print $2}' <<<"$info")
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
if [ "$w" = "$width" ] && [ "$h" = "$height" ]; then
  pass "client size ${w}x${h}"
else
  fail "client size ${w}x${h}, not ${width}x${height}"
fi

hints=$(xprop -id "$id" WM_NORMAL_HINTS)
if grep -q "minimum size: $width by $height" <<<"$hints" &&
   grep -q "maximum size: $width by $height" <<<"$hints"; then
  pass "fixed size"
else
  fail "size hints: $hints"
fi

# A close box only, as the program asks for it (Motif hints: functions and decorations
# without minimise 0x8/0x20 and maximise 0x10/0x40, close 0x20 among the functions), and
# what the window manager then refuses. Openbox offers minimising to every window whatever
# it is asked, so that one action is not held against the program.
read -r mflags mfunctions mdecor _ < <(xprop -id "$id" -notype _MOTIF_WM_HINTS |
  sed 's/.*= //; s/,//g')
if (( (mflags & 3) == 3 && (mfunctions & 0x20) && !(mfunctions & 0x18) && !(mdecor & 0x60) )); then
  pass "close box only (Motif hints $mflags $mfunctions $mdecor)"
else
  fail "Motif hints $mflags $mfunctions $mdecor"
fi
actions=$(xprop -id "$id" _NET_WM_ALLOWED_ACTIONS)
if grep -q '_NET_WM_ACTION_CLOSE' <<<"$actions"; then pass "close allowed"; else fail "no close: $actions"; fi
for action in RESIZE MAXIMIZE_HORZ MAXIMIZE_VERT; do
  if grep -q "_NET_WM_ACTION_${action}\b" <<<"$actions"; then
    fail "window manager offers $action: $actions"
  fi
done

# Centred on the desktop. The program centres a rectangle of its client size before the
# frame is known, so the title bar moves the frame's centre down by half its height.
read -r fl fr ft fb < <(xprop -id "$id" -notype _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
off_x=$(( ((x - fl) * 2 + fl + w + fr - screen_w) / 2 ))
off_y=$(( ((y - ft) * 2 + ft + h + fb - screen_h) / 2 ))
# EUCLID_CENTRE_SLACK: pixels more that the caller allows, for a frame of the program's
# system that the window manager's does not show (see tests/e2e/wine/CMakeLists.txt).
slack=${EUCLID_CENTRE_SLACK:-0}
if [ "${off_x#-}" -le $((1 + slack)) ] && [ "${off_y#-}" -le $((ft / 2 + 1 + slack)) ]; then
  pass "centred (frame centre off by $off_x, $off_y)"
else
  fail "frame at $((x - fl)),$((y - ft)) (extents $fl $fr $ft $fb) is off centre by $off_x, $off_y"
fi

import -window root "$shot"
pass "screenshot in $shot"

# Closing as the close box does: the window manager sends WM_DELETE_WINDOW.
if close_window; then
  if [ "$exit_status" -eq 0 ]; then pass "closed, exit status 0"; else fail "exit status $exit_status"; fi
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
