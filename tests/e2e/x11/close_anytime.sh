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

source "$here/../shared/xsession.sh"
rerun_under_xvfb "$@"

# Run by hand in the sanitizer build, the leak checker still needs to know what inside
# the system libraries it must let pass.
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$here/../../sanitizers/lsan.supp}
export QT_QPA_PLATFORM=xcb

source "$here/../shared/program.sh"
start_window_manager

# Closes the main window as its close box does and expects a clean end of the process.
close_and_expect_exit() {
  close_window || return 1
  if [ "$exit_status" -ne 0 ]; then
    fail "exit status $exit_status"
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
  if running; then
    pass "the dialog's close box ended the run, the program goes on"
  else
    fail "the program ended with the dialog"
  fi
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
