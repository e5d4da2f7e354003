#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Closing the real program's window at any moment, as a student does it with the close box
# (the window manager sends WM_DELETE_WINDOW): idle, in a manual run, in an automatic run,
# paused, and with the number dialog open in a manual and in an automatic run. Each time
# the process must end with status 0 and, in the sanitizer build, without any report.
#
#   close_anytime.sh <euclid binary>
#
# While the modal number dialog is open the main window takes no input, its close box
# included, as on any desktop: the student closes the dialog first (which counts as
# Cancel and ends the run with the input error), then the window.
#
# Re-runs itself under xvfb-run; needs openbox, wmctrl, xdotool and x11-utils.
set -euo pipefail

binary=$1
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

source "$(dirname "${BASH_SOURCE[0]}")/desktop/xsession.sh"
rerun_under_xvfb "$@"

# Run by hand in the sanitizer build, the leak checker still needs to know what inside
# the system libraries it must let pass.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/sanitizers/lsan.supp}
export QT_QPA_PLATFORM=xcb

failures=0
fail() { echo "FAIL: $mode: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $mode: $*"; }

wm= app= mode=setup
log=$(mktemp)
cleanup() {
  # Only what this script started, by its own process ids.
  [ -n "$app" ] && kill "$app" 2>/dev/null || true
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  rm -f "$log"
}
trap cleanup EXIT


start_window_manager

main_window() { xdotool search --all --onlyvisible --pid "$app" --name '^Циклы с условием\. ' | head -n 1 | grep .; }
dialog_window() { xdotool search --all --onlyvisible --pid "$app" --name '^Ввод целого числа$' | head -n 1 | grep .; }
no_dialog() { ! dialog_window; }
running() { kill -0 "$app" 2>/dev/null; }

# The centres of the buttons in window coordinates: the page starts at (4, 24), the button
# bar at page y 471, its buttons 40 high at top 1.
declare -A button_x=([Start]=44 [Next]=122 [Stop]=197 [Auto]=293 [Pause]=374)
button_y=516

# The window takes its input events in order, so a click that follows needs no pause; what
# has to be seen before going on (a dialog, the end of the process) is polled for.
click() {
  xdotool mousemove --window "$window" "${button_x[$1]}" "$button_y" click 1
}

# Types a number into the open dialog and presses Enter.
answer() {
  local dialog
  dialog=$(dialog_window)
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  xdotool type --delay 30 "$1"
  xdotool key Return
  poll 15 no_dialog || { fail "the dialog did not take the answer $1"; return 1; }
}

start_program() {
  # A mode that failed half-way may have left its program behind.
  if [ -n "$app" ]; then
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
  fi
  "$binary" 2>"$log" &
  app=$!
  poll 15 main_window || { fail "no window within 15 s"; return 1; }
  window=$(main_window)
  # Framed by the window manager, shown and painted before the first click.
  poll 15 bash -c "xprop -id $window _NET_FRAME_EXTENTS | grep -q =" &&
    poll 15 viewable "$window" && poll 15 drawn "$window" ||
    { fail "the window was not framed, shown and painted within 15 s"; return 1; }
}

# Closes the main window as its close box does and expects a clean end of the process.
close_and_expect_exit() {
  wmctrl -i -c "$window"
  if ! poll 20 bash -c "! kill -0 $app"; then
    fail "still running 20 s after the window manager asked it to close"
    return 1
  fi
  local status=0
  wait "$app" || status=$?
  app=
  if [ "$status" -ne 0 ]; then
    fail "exit status $status"
    sed 's/^/    /' "$log" >&2
  elif grep -qE 'ERROR: (Address|Leak)Sanitizer|runtime error:|SUMMARY: .*Sanitizer' "$log"; then
    fail "sanitizer report"
    sed 's/^/    /' "$log" >&2
  else
    pass "closed, exit status 0, no sanitizer report"
  fi
}

# With the dialog open: the main window's close box does nothing, the dialog's close box
# ends the run, and then the main window closes.
close_with_dialog_open() {
  wmctrl -i -c "$window"
  # Nothing is to happen: a window that did close would be gone within this second.
  sleep 1
  if running && dialog_window >/dev/null; then
    pass "main window's close box waits for the dialog"
  else
    fail "closing the main window behind the dialog did not leave the dialog up"
    return 1
  fi
  wmctrl -i -c "$(dialog_window)"
  poll 15 no_dialog || { fail "the dialog's close box did not close it"; return 1; }
  running && pass "the dialog's close box ended the run, the program goes on" ||
    fail "the program ended with the dialog"
  close_and_expect_exit
}

mode=idle
if start_program; then
  close_and_expect_exit
fi

mode="manual run"
if start_program; then
  click Start
  click Next
  if poll 15 dialog_window && answer 12; then
    click Next
    close_and_expect_exit
  else
    fail "Next opened no dialog"
  fi
fi

mode="automatic run"
if start_program; then
  click Auto
  # The first tick, one second after Auto, asks for A.
  if poll 15 dialog_window && answer 12; then
    # Closed while the step timer is running.
    close_and_expect_exit
  else
    fail "no dialog one second after Auto"
  fi
fi

mode="automatic run, paused"
if start_program; then
  click Auto
  if poll 15 dialog_window && answer 12; then
    click Pause
    # Running on, the run would ask for B two seconds later; held, nothing comes.
    sleep 2.5
    if dialog_window >/dev/null; then
      fail "Pause did not hold the run"
    fi
    close_and_expect_exit
  else
    fail "no dialog one second after Auto"
  fi
fi

mode="dialog open in a manual run"
if start_program; then
  click Start
  click Next
  if poll 15 dialog_window; then
    close_with_dialog_open
  else
    fail "Next opened no dialog"
  fi
fi

mode="dialog open in an automatic run"
if start_program; then
  click Auto
  if poll 15 dialog_window; then
    close_with_dialog_open
  else
    fail "no dialog one second after Auto"
  fi
fi

mode=all
echo "$failures failed"
[ "$failures" -eq 0 ]
