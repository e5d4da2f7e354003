# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# The program's window in its named states, as the real binary is driven to them through
# X: the states are those of tests/support/windowstates.txt, which the pictures tool and the
# window's tests reach in this process. Sourced after program.sh, not run; needs
# imagemagick's import.

# The states that the scripts compare between two programs, or one program under two
# settings: idle; in the middle of a manual run with 12 and 18 (line 10 highlighted, the
# loop's lines marked, a and b read); the number dialog with 12 typed; the listing page.
compared_states=(idle run dialog listing)

# Each state's clicks and shot, by its name.
declare -A state_clicks=() state_shot=()
states_file=$(dirname "${BASH_SOURCE[0]}")/../../support/windowstates.txt
while IFS='|' read -r state_name clicks shot _; do
  case $state_name in '' | '#'*) continue ;; esac
  state_clicks[$state_name]=$clicks
  state_shot[$state_name]=$shot
done <"$states_file"
unset state_name clicks shot

# The tabs, "Демонстрация" and "Скопировать текст программы", in window coordinates.
first_tab_x=50 listing_tab_x=180 tab_y=12

# shoot WINDOW FILE: the window's picture once it has stopped changing, with the pointer
# out of the way so that no button shows it hovering.
shoot() {
  xdotool mousemove 1275 1019
  local previous='' now tries=50
  while [ "$tries" -gt 0 ]; do
    sleep 0.2
    now=$(import -window "$1" rgb:- 2>/dev/null | md5sum)
    [ "$now" = "$previous" ] && break
    previous=$now
    tries=$((tries - 1))
  done
  import -window "$1" "$2"
}

# type_into_dialog TEXT: types TEXT into the open dialog and leaves it open.
type_into_dialog() {
  local dialog
  dialog=$(dialog_window) || { fail "no dialog to type into"; return 1; }
  xdotool windowactivate --sync "$dialog" >/dev/null 2>&1 || true
  if [ -n "$1" ]; then xdotool type --delay 30 "$1"; fi
}

# reach_state STATE: the state's clicks on the running program's window, from where a
# fresh window starts: a run left going is stopped first (Stop does nothing when none is).
# A dialog state's last dialog is left open with its answer typed.
reach_state() {
  local state=$1 i click button last
  local -a clicks
  read -ra clicks <<<"${state_clicks[$state]}"
  last=$((${#clicks[@]} - 1))
  click Stop
  for i in "${!clicks[@]}"; do
    click=${clicks[$i]}
    button=${click%%=*}
    click "$button"
    [ "$click" = "$button" ] && continue
    if ! poll 15 dialog_window; then
      fail "$state: no dialog after $button, click $((i + 1))"
      return 1
    fi
    if [ "${state_shot[$state]}" = dialog ] && [ "$i" -eq "$last" ]; then
      type_into_dialog "${click#*=}" || return 1
    else
      answer "${click#*=}" || return 1
    fi
  done
  if [ "${state_shot[$state]}" = listing ]; then click_at "$listing_tab_x" "$tab_y"; fi
}

# shoot_state STATE NAME FOLDER: the running program driven to STATE and photographed into
# FOLDER/STATE-NAME.png; then back on the first page with no dialog open.
# shellcheck disable=SC2154 # window is program.sh's, the running program's main window
shoot_state() {
  local state=$1 name=$2 folder=$3
  if [ -z "${state_shot[$state]:-}" ]; then
    fail "no state $state in $states_file"
    return 1
  fi
  reach_state "$state" || { fail "$name: $state not reached"; return 1; }
  case ${state_shot[$state]} in
    dialog)
      shoot "$(dialog_window)" "$folder/$state-$name.png"
      answer || return 1
      ;;
    listing)
      shoot "$window" "$folder/$state-$name.png"
      click_at "$first_tab_x" "$tab_y"
      ;;
    *) shoot "$window" "$folder/$state-$name.png" ;;
  esac
}

# shoot_states PROGRAM NAME FOLDER: the compared states of PROGRAM, into
# FOLDER/<state>-NAME.png, and what it wrote on its error output into FOLDER/NAME.log.
shoot_states() {
  local name=$2 folder=$3 state
  # shellcheck disable=SC2034 # the program that program.sh's start_program starts
  binary=$1
  start_program 60 || { fail "$name: the window did not come up"; return 1; }
  for state in "${compared_states[@]}"; do
    shoot_state "$state" "$name" "$folder" || return 1
  done
  close_window || fail "$name: did not close"
  # shellcheck disable=SC2154 # program.sh's, the file its program writes its errors to
  cp "$log" "$folder/$name.log"
}
