# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the tests that drive the real program on an X server. Sourced, not run.

# The X tools read and match the window's Cyrillic caption in their locale's character
# set, so they get a UTF-8 one of their own whatever the caller runs in (an empty
# environment means the POSIX locale, which is ASCII).
export LC_ALL=C.UTF-8

# rerun_under_xvfb "$@": the calling script runs itself again under xvfb-run, on a
# 1280 x 1024 screen of its own (or EUCLID_XVFB_SCREEN's size, for a window larger than
# that), unless it already is inside one. -noreset keeps the
# server taking connections when one of the programs the script starts ends. xvfb-run
# takes the first free display from 99 on, or from EUCLID_XVFB_FIRST: two such searches
# at once can pick the same one, so tests that run beside each other search from numbers
# far apart, each chain of them one test at a time.
rerun_under_xvfb() {
  [ -n "${EUCLID_XVFB_INSIDE:-}" ] && return 0
  EUCLID_XVFB_INSIDE=1 exec xvfb-run -a -n "${EUCLID_XVFB_FIRST:-99}" \
    -s "-screen 0 ${EUCLID_XVFB_SCREEN:-1280x1024}x24 -noreset" bash "$0" "$@"
}

# require_compare_pictures PATH: the Linux build's euclid_compare_pictures, which the Windows
# program's picture tests compare with (a cross-built one would need Wine), or the end of
# the test with what makes it.
require_compare_pictures() {
  [ -x "$1" ] && return 0
  echo "FAIL: no $1 of the Linux build; cmake --build build --target" \
       "euclid_compare_pictures (or scripts/test.sh) makes it" >&2
  exit 1
}

# poll SECONDS COMMAND...: runs COMMAND every 0.1 s until it succeeds.
poll() {
  local tries=$(($1 * 10))
  shift
  while ! "$@" >/dev/null 2>&1; do
    tries=$((tries - 1))
    [ "$tries" -le 0 ] && return 1
    sleep 0.1
  done
}

# viewable WINDOW: the window is mapped and shown on the screen.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }

# drawn WINDOW: the window shows more than a blank surface, so its program has painted it
# (and is handling its events). A window just mapped shows one or two colours.
drawn() {
  local colours
  colours=$(import -window "$1" png:- 2>/dev/null | identify -format '%k' - 2>/dev/null) || return 1
  [ "${colours:-0}" -gt 16 ]
}

# Starts openbox on the display and waits until it has finished starting: it runs its
# --startup command then. Openbox names itself on the screen earlier, while it still sets
# itself up, and a window that asks to be shown in that time may never be (seen in a fresh
# root beside another test: the program's window stayed unmapped, both programs idle).
# Its process id goes into wm, for the caller's clean-up.
start_window_manager() {
  local ready
  ready=$(mktemp -d)
  openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml \
    --startup "touch $ready/started" >/dev/null 2>&1 &
  # shellcheck disable=SC2034 # the caller's clean-up ends it
  wm=$!
  if ! poll 20 test -e "$ready/started"; then
    rm -rf "$ready"
    echo "FAIL: no window manager" >&2
    exit 1
  fi
  rm -rf "$ready"
}
