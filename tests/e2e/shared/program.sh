# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the tests that drive the real program through X as a student does, whether it
# is the Linux binary or the Windows one under Wine. Sourced after xsession.sh, not run.
#
# The caller sets binary (the program to start) and may set mode (the name its results
# are reported under); this file keeps app (the running program's process id), window
# (its main window), wm (the window manager's process id, see start_window_manager) and
# log (what the program writes on its error output, a temporary file). Its EXIT trap ends
# what the script started, by those process ids only.

failures=0
mode=${mode:-}
fail() { echo "FAIL: ${mode:+$mode: }$*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: ${mode:+$mode: }$*"; }

wm='' app='' window=''
log=$(mktemp)
program_cleanup() {
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
  rm -f "$log"
}
trap program_cleanup EXIT

# The program's windows, by their captions, among those of its own process.
main_window() { xdotool search --all --onlyvisible --pid "$app" --name '^Циклы с условием\. ' | head -n 1 | grep .; }
dialog_window() { xdotool search --all --onlyvisible --pid "$app" --name '^Ввод целого числа$' | head -n 1 | grep .; }
no_dialog() { ! dialog_window; }
running() { kill -0 "$app" 2>/dev/null; }

# The centres of the buttons in window coordinates: the page starts at (4, 24), the button
# bar at page y 471, its buttons 40 high at top 1.
declare -A button_x=([Start]=44 [Next]=122 [Stop]=197 [Auto]=293 [Pause]=374)
button_y=516

# click BUTTON: one of button_x's. The window takes its input events in order, so a click
# that follows needs no pause; what has to be seen before going on (a dialog, the end of
# the process) is polled for.
click() { click_at "${button_x[$1]}" "$button_y"; }
click_at() { xdotool mousemove --window "$window" "$1" "$2" click 1; }

# program_state: what became of the program that did not show its window, for a failure's
# message: still running (and which windows it has), or its exit status, and what it
# printed on its error output.
program_state() {
  local state
  if running; then
    state="still running, its windows: $(xdotool search --all --pid "$app" 2>/dev/null |
      while read -r id; do
        echo "$id $(xprop -id "$id" -notype WM_NAME 2>/dev/null)" \
          "$(xwininfo -id "$id" 2>/dev/null | grep -o 'Map State: .*');"
      done | tr '\n' ' ')"
  else
    local status=0
    wait "$app" 2>/dev/null || status=$?
    state="ended with status $status"
  fi
  if [ -n "$wm" ]; then
    if kill -0 "$wm" 2>/dev/null; then state+="; the window manager runs"; else state+="; the window manager has ended"; fi
  fi
  echo "$state; its error output: $(head -c 2000 "$log")"
}

# start_program [SECONDS]: starts the program (ending the one a failed step left behind)
# and waits, 30 seconds unless told, for its main window; then until the window manager
# has framed it and it is shown and painted, so that the first click reaches it.
# shellcheck disable=SC2120 # SECONDS is optional; most callers take the 30 s
start_program() {
  local seconds=${1:-30}
  if [ -n "$app" ]; then
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
  fi
  "${binary:?the caller names the program in binary}" 2>"$log" &
  app=$!
  if ! poll "$seconds" main_window; then
    fail "no window within $seconds s; $(program_state)"
    return 1
  fi
  window=$(main_window)
  if ! { poll 15 bash -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q =" &&
         poll 15 viewable "$window" && poll 15 drawn "$window"; }; then
    fail "the window was not framed, shown and painted within 15 s"
    return 1
  fi
}

# answer [TEXT]: types TEXT into the open dialog and presses Enter; with no argument it
# presses Escape, the dialog's Cancel. Waits until the dialog is gone.
answer() {
  local dialog
  dialog=$(dialog_window) || { fail "no dialog to answer"; return 1; }
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  if [ $# -eq 0 ]; then
    xdotool key Escape
  else
    [ -n "$1" ] && xdotool type --delay 30 "$1"
    xdotool key Return
  fi
  poll 15 no_dialog || { fail "the dialog did not close after the answer '${1-Escape}'"; return 1; }
}

# close_window: closes the main window as its close box does (the window manager sends
# WM_DELETE_WINDOW) and waits up to 20 s for the process to end. Its exit status is
# left in exit_status.
exit_status=
close_window() {
  wmctrl -i -c "$window"
  if ! poll 20 bash -c "! kill -0 $app"; then
    fail "still running 20 s after the window manager asked it to close"
    return 1
  fi
  exit_status=0
  # shellcheck disable=SC2034 # the caller's to read
  wait "$app" || exit_status=$?
  app=
}
