#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The program takes no command line: whatever it is started with, its window is the one it
# shows when started without arguments (same caption, class, place, size, size hints and
# pixels), and it closes with status 0. Qt's own options are the arguments that would
# change it; the environment through which the desktop talks to Qt keeps working.
#
#   command_line.sh <euclid binary> <folder for the screenshots> <euclid_compare_pictures>
#
# Re-runs itself under xvfb-run; needs openbox, wmctrl, xdotool, x11-utils, imagemagick.
set -euo pipefail

binary=$1
out=$2
compare_pictures=$3

source "$(dirname "${BASH_SOURCE[0]}")/../shared/xsession.sh"
rerun_under_xvfb "$@"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

wm='' app=''
work=$(mktemp -d)
cleanup() {
  # Only what this script started, by its own process ids.
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

mkdir -p "$out"
start_window_manager

# A style sheet that would turn every surface red, and a picture for the window icon: the
# options naming them must not even make the program read them.
printf 'QWidget { background: red; color: yellow; }\n' >"$work/red.qss"
convert -size 32x32 xc:red "$work/red.png"
bad_bytes=$(printf '\xff\xfe-reverse')

find_window() { xdotool search --onlyvisible --name '^Циклы с условием\. ' | head -n 1 | grep .; }

# run_window NAME [ENV=VALUE...] -- [ARGUMENTS...]: starts the program, writes what the
# desktop sees of its window to $work/NAME.facts and its picture to $out/NAME.png, then
# closes it as the close box does and checks the exit status.
run_window() {
  local name=$1
  shift
  local env=()
  while [ "$1" != "--" ]; do env+=("$1"); shift; done
  shift
  env QT_QPA_PLATFORM=xcb "${env[@]}" "$binary" "$@" >"$work/$name.log" 2>&1 &
  app=$!
  if ! poll 10 find_window; then
    fail "$name: no window within 10 s ($(head -c 300 "$work/$name.log"))"
    kill "$app" 2>/dev/null || true
    app=
    return
  fi
  local id
  id=$(find_window)
  poll 5 bash -c "xprop -id $id _NET_FRAME_EXTENTS | grep -q ="
  # The first paint and the window manager's placing take a moment; then nothing moves.
  sleep 0.7
  {
    xprop -id "$id" -notype _NET_WM_NAME WM_CLASS WM_NORMAL_HINTS
    echo "icon $(xprop -id "$id" _NET_WM_ICON | md5sum)"
    xwininfo -id "$id" | grep -E 'Absolute|Width|Height'
  } >"$work/$name.facts"
  import -window "$id" "$out/$name.png"
  wmctrl -i -c "$id"
  if poll 10 bash -c "! kill -0 $app"; then
    local status=0
    wait "$app" || status=$?
    [ "$status" -eq 0 ] || fail "$name: exit status $status"
  else
    fail "$name: still running 10 s after the window manager asked it to close"
    kill "$app" 2>/dev/null || true
  fi
  app=
}

run_window plain --

# name | arguments (one per line after the name; a row ends with an empty line).
while IFS= read -r name; do
  [ -z "$name" ] && continue
  args=()
  while IFS= read -r arg && [ -n "$arg" ]; do args+=("${arg//@/$work/}"); done
  case $name in
    empty-argument) args=("") ;;
    bad-bytes) args=("$bad_bytes") ;;
  esac
  run_window "$name" -- "${args[@]}"
  [ -f "$work/$name.facts" ] || continue
  if ! diff -u "$work/plain.facts" "$work/$name.facts" >"$work/$name.diff"; then
    fail "$name: the window differs: $(grep '^[-+][^-+]' "$work/$name.diff" | tr '\n' ' ')"
    continue
  fi
  if differing=$("$compare_pictures" "$out/plain.png" "$out/$name.png"); then
    pass "$name: the same window"
  else
    fail "$name: ${differing:-not compared} (see $out/$name.png)"
  fi
done <<'ROWS'
reverse
-reverse

stylesheet
-stylesheet
@red.qss

stylesheet-joined
-stylesheet=@red.qss

window-title
-qwindowtitle
Другое окно

x11-title
-title
Другое окно

window-geometry
-qwindowgeometry
100x100+0+0

x11-geometry
-geometry
100x100+0+0

window-icon
-qwindowicon
@red.png

x11-name
-name
other

platform
-platform
offscreen

style
-style
windows

display
-display
:42

session
-session
1234567890

end-of-options
--
-reverse

unknown-option
--no-such-option

empty-argument
placeholder

bad-bytes
placeholder

ROWS

# The desktop talks to Qt through the environment, and that keeps working: the platform
# (xcb above, and here despite -platform), the scale, and the accessibility bridge's switch.
run_window scaled QT_SCALE_FACTOR=2 -- -platform offscreen
if [ -f "$work/scaled.facts" ]; then
  if grep -q 'Width: 1638' "$work/scaled.facts" && grep -q 'Height: 1082' "$work/scaled.facts"; then
    pass "QT_SCALE_FACTOR=2 doubles the window"
  else
    fail "QT_SCALE_FACTOR=2: $(grep -E 'Width|Height' "$work/scaled.facts" | tr '\n' ' ')"
  fi
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
