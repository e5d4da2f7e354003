#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Whole runs of the real program, driven through X as a student drives it, one mode after
# the other, each in a program of its own:
#   manual      Start, then Next with 12 and 18 typed into the dialog, to the end;
#   bad-input   numbers the dialog must refuse, and Cancel, in one program, run after run;
#   automatic   Auto with 12 and 18: the dialogs one second after the step before them,
#               then one step a second to the end, the rhythm measured;
#   pause       Pause in an automatic run (it holds; Next goes on by hand), then Pause in
#               that manual run (it goes on by itself one second later).
# What the program's screen shows is read as a student copies it (click into it, Ctrl+A,
# Ctrl+C) from the X clipboard; a step is seen as a change of the window's picture.
#
#   runs.sh <program> [mode...]
#
# The program is the Linux binary or tests/e2e/wine/euclid_wine.sh for the Windows one.
# Re-runs itself under xvfb-run; needs openbox, wmctrl, xdotool, x11-utils, imagemagick and
# xclip.
set -euo pipefail

binary=$1
shift
modes=("$@")
[ ${#modes[@]} -gt 0 ] || modes=(manual bad-input automatic pause)

source "$(dirname "${BASH_SOURCE[0]}")/../shared/xsession.sh"
rerun_under_xvfb "$binary" "${modes[@]}"
export QT_QPA_PLATFORM=xcb

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../shared/program.sh"
start_window_manager

# Any point inside the screen's (mOut's) text area will do for a click.
screen_x=615 screen_y=330

now_ms() { echo $(( $(date +%s%N) / 1000000 )); }

# The window's picture, as a hash: it changes with every step (the highlight moves, a cell
# or the screen changes) and with nothing else while the pointer rests.
picture() { import -window "$window" rgb:- 2>/dev/null | md5sum | cut -d' ' -f1; }

# wait_change SECONDS BEFORE: waits for the picture to differ from BEFORE; prints the
# moment it did (ms) and the new picture. Fails when it stays for SECONDS.
wait_change() {
  local until=$(( $(now_ms) + $1 * 1000 )) before=$2 now
  while [ "$(now_ms)" -lt "$until" ]; do
    now=$(picture)
    if [ "$now" != "$before" ]; then
      echo "$(now_ms) $now"
      return 0
    fi
    sleep 0.02
  done
  return 1
}

# steady SECONDS: the picture stays the same for SECONDS, so nothing is stepping.
steady() {
  local before after
  before=$(picture)
  sleep "$1"
  after=$(picture)
  [ "$before" = "$after" ]
}

# next_asking TEXT: Next opens the dialog, which gets TEXT.
next_asking() {
  click Next
  poll 15 dialog_window || { fail "Next opened no dialog"; return 1; }
  answer "$@"
}

# screen_text: what the program's screen shows, copied as a student copies it.
screen_text() {
  # The clipboard is emptied first, so a copy that did not happen reads as nothing and not
  # as what an earlier one left there. xclip holds the empty clipboard for one request,
  # or until the program takes the clipboard over.
  xclip -selection clipboard -loops 1 </dev/null >/dev/null 2>&1 &
  sleep 0.1
  xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
  xdotool mousemove --window "$window" "$screen_x" "$screen_y" click 1
  xdotool key ctrl+a ctrl+c
  sleep 0.3
  xclip -o -selection clipboard 2>/dev/null | tr -d '\r'
}

expect_screen() {
  local want=$1 got
  got=$(screen_text)
  if [ "$got" = "$want" ]; then
    pass "the screen shows: $(tr '\n' '|' <<<"$got")"
  else
    fail "the screen shows '$(tr '\n' '|' <<<"$got")', not '$(tr '\n' '|' <<<"$want")'"
  fi
}

close_program() {
  close_window || return
  [ "$exit_status" -eq 0 ] || fail "exit status $exit_status on closing"
}

result_12_18=$'Введите A: 12\nВведите B: 18\nНОД = 6\nПрограмма закончена...'
input_error=$'Введите A: \nОшибка ввода...\nПрограмма закончена...'

run_manual() {
  start_program || return
  click Start
  next_asking 12 || return
  click Next
  next_asking 18 || return
  # Lines 9, 10, 13, 9, 10, 11, 9, 14, then the end.
  local i
  for i in $(seq 9); do click Next; done
  expect_screen "$result_12_18"
  # Idle again: Next does nothing, Start begins a new run that clears the screen.
  click Next
  expect_screen "$result_12_18"
  click Start
  expect_screen "Введите A: "
  close_program
}

run_bad_input() {
  start_program || return
  # typed text | what it is
  local typed
  while IFS='|' read -r typed _; do
    click Start
    click Next
    poll 15 dialog_window || { fail "Next opened no dialog"; return; }
    if [ "$typed" = CANCEL ]; then answer; else answer "$typed"; fi
    mode="bad-input '$typed'" expect_screen "$input_error"
  done <<'ROWS'
abc|letters
1.5|a decimal point
12 |a blank after the digits
2147483648|one past the 32-bit range
$|a hexadecimal prefix alone
|nothing typed
CANCEL|Cancel (Escape)
ROWS
  close_program
}

run_automatic() {
  start_program || return
  local clicked seen
  clicked=$(now_ms)
  click Auto
  poll 15 dialog_window || { fail "no dialog after Auto"; return; }
  seen=$(now_ms)
  report_delay "the dialog for A after Auto" $((seen - clicked))
  answer 12 || return
  clicked=$(now_ms)
  poll 15 dialog_window || { fail "no dialog for B"; return; }
  seen=$(now_ms)
  # Line 7 comes a second after the first dialog closed, the second dialog at once with
  # line 8 a second after that.
  report_delay "the dialog for B after A's was answered (two steps)" $((seen - clicked)) 2
  answer 18 || return
  sleep 0.2
  # Lines 9, 10, 13, 9, 10, 11, 9, 14, then the end: nine steps, one a second.
  local before times=() change
  before=$(picture)
  local step
  for step in $(seq 9); do
    change=$(wait_change 3 "$before") || { fail "step $step did not come within 3 s"; return; }
    times+=("${change%% *}")
    before=${change#* }
  done
  local intervals=() i
  for ((i = 1; i < ${#times[@]}; i++)); do intervals+=($((times[i] - times[i - 1]))); done
  local sorted median
  sorted=$(printf '%s\n' "${intervals[@]}" | sort -n)
  median=$(sed -n "$(( (${#intervals[@]} + 1) / 2 ))p" <<<"$sorted")
  echo "  intervals between the steps (ms): ${intervals[*]}; median $median"
  # Each interval is seen through the polling's own delay; their mean, the whole span
  # over the number of steps, carries only the delays of its two ends. It starts at the
  # second step: the first is seen while the window still repaints from the dialog's
  # closing, which delays the picture that shows it.
  local mean=$(( (times[${#times[@]} - 1] - times[1]) / (${#intervals[@]} - 1) )) bad=0
  for i in "${intervals[@]}"; do
    [ "$i" -ge 650 ] && [ "$i" -le 1400 ] || bad=1
  done
  if [ "$bad" -eq 0 ] && [ "$mean" -ge 950 ] && [ "$mean" -le 1080 ]; then
    pass "one step a second (mean $mean ms, median $median ms, each within 650 to 1400)"
  else
    fail "the steps are not a second apart: ${intervals[*]} (mean $mean ms)"
  fi
  if steady 2; then pass "nothing after the end"; else fail "the window changed after the run's end"; fi
  expect_screen "$result_12_18"
  close_program
}

# report_delay WHAT MS [STEPS]: a wait of STEPS seconds (one unless given), seen from
# outside, where finding the dialog takes a few tenths.
report_delay() {
  local steps=${3:-1}
  local low=$((steps * 1000 - 150)) high=$((steps * 1000 + 700))
  if [ "$2" -ge "$low" ] && [ "$2" -le "$high" ]; then
    pass "$1: $2 ms"
  else
    fail "$1: $2 ms, not $((steps * 1000)) ms"
  fi
}

run_pause() {
  start_program || return
  click Auto
  poll 15 dialog_window || { fail "no dialog after Auto"; return; }
  answer 12 || return
  # Line 7 a second later; Pause right after it holds the run.
  local before change
  sleep 0.2
  before=$(picture)
  change=$(wait_change 3 "$before") || { fail "line 7 did not come"; return; }
  click Pause
  sleep 0.3
  if steady 2.5 && no_dialog; then
    pass "Pause in the automatic run holds it"
  else
    fail "the run went on after Pause"
    return
  fi
  # Next goes on by hand at once: line 8 opens the dialog for B.
  local clicked
  clicked=$(now_ms)
  click Next
  poll 5 dialog_window || { fail "Next after Pause opened no dialog"; return; }
  local took=$(( $(now_ms) - clicked ))
  if [ "$took" -lt 800 ]; then
    pass "Next after Pause steps at once ($took ms)"
  else
    fail "Next after Pause took $took ms"
  fi
  answer 18 || return
  sleep 0.3
  if steady 2.5; then pass "the paused run waits for Next"; else fail "the paused run went on by itself"; fi
  # Pause again: automatic from where it was, the first step a second after the click.
  clicked=$(now_ms)
  click Pause
  sleep 0.25
  before=$(picture)
  change=$(wait_change 3 "$before") || { fail "Pause again did not resume the run"; return; }
  report_delay "the first step after Pause again" $(( ${change%% *} - clicked ))
  before=${change#* }
  local next
  next=$(wait_change 3 "$before") || { fail "the resumed run stopped after one step"; return; }
  # Timed from the click as well: from the moment the first step was seen, a late sighting
  # of it would shorten this one.
  report_delay "the step after it, from the click" $(( ${next%% *} - clicked )) 2
  click Stop
  expect_screen $'Введите A: 12\nВведите B: 18\nПрограмма закончена...'
  close_program
}

for mode in "${modes[@]}"; do
  case $mode in
    manual) run_manual ;;
    bad-input) run_bad_input ;;
    automatic) run_automatic ;;
    pause) run_pause ;;
    *) fail "no such mode" ;;
  esac
done

mode=all
echo "$failures failed"
[ "$failures" -eq 0 ]
