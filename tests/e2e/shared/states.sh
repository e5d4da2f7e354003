# SPDX-License-Identifier: GPL-3.0-or-later
# The program's window in the four states its picture tests compare: idle; in the middle
# of a manual run with 12 and 18 (line 13 highlighted, the loop's lines marked, b just
# written); the number dialog; the listing page. Sourced after program.sh, not run; needs
# imagemagick's import.

# The second tab, "Скопировать текст программы", right of the first.
listing_tab_x=180 listing_tab_y=12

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

# shoot_states PROGRAM NAME FOLDER: the four states of PROGRAM, into FOLDER/<state>-NAME.png,
# and what it wrote on its error output into FOLDER/NAME.log.
shoot_states() {
  local name=$2 folder=$3
  binary=$1
  start_program 60 || { fail "$name: the window did not come up"; return 1; }
  shoot "$window" "$folder/idle-$name.png"

  click Start
  click Next
  poll 15 dialog_window && answer 12 || { fail "$name: no dialog for A"; return 1; }
  click Next
  click Next
  poll 15 dialog_window && answer 18 || { fail "$name: no dialog for B"; return 1; }
  # Lines 9, 10 and 13: the loop marked, the condition false, b written.
  click Next
  click Next
  click Next
  shoot "$window" "$folder/run-$name.png"

  click Stop
  click Start
  click Next
  poll 15 dialog_window || { fail "$name: no dialog"; return 1; }
  local dialog
  dialog=$(dialog_window)
  shoot "$dialog" "$folder/dialog-$name.png"
  answer || return 1

  click_at "$listing_tab_x" "$listing_tab_y"
  shoot "$window" "$folder/listing-$name.png"

  close_window || fail "$name: did not close"
  cp "$log" "$folder/$name.log"
}
