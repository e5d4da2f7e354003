#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows desktop that the cross-built QtTest tests of one CTest run share: a new Wine
# prefix (wine_session.sh) and an X server of its own with a window manager, made at the
# start of the run and taken down at its end. What a run left behind when it was broken
# off is taken down first. It also makes the pristine prefix that the run's other Wine
# tests copy theirs from.
#
#   session.sh start DIR     the prefix in DIR/prefix, the display's name in DIR/display,
#                            the pristine prefix in DIR/template
#   session.sh template DIR  only the pristine prefix, for a run's tests of the real exe
#                            in another kind of prefix (EUCLID_WINE_ARCH)
#   session.sh stop DIR
#
# Either way the prefix is checked to be the Windows it is meant to be, through the
# loader the tests use. Needs wine, xvfb, openbox, x11-utils.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_session.sh"

action=$1
dir=$2

# stop_pid FILE: ends the process whose id FILE holds, if it is still the one started.
stop_pid() {
  [ -f "$1" ] || return 0
  local pid
  pid=$(cat "$1")
  if [ -n "$pid" ] && kill "$pid" 2>/dev/null; then
    local tries=50
    while kill -0 "$pid" 2>/dev/null && [ "$tries" -gt 0 ]; do
      tries=$((tries - 1))
      sleep 0.1
    done
  fi
  rm -f "$1"
}

# wait_until WHAT COMMAND...: waits up to ten seconds for COMMAND to succeed; fails the
# start naming WHAT if it does not.
wait_until() {
  local what=$1 tries=100
  shift
  until "$@"; do
    tries=$((tries - 1))
    [ "$tries" -gt 0 ] || { echo "FAIL: $what" >&2; exit 1; }
    sleep 0.1
  done
}

# window_manager_running: whether a window manager runs on DISPLAY.
window_manager_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# desktop_running: whether the desktop process of the prefix in WINEPREFIX runs.
desktop_running() {
  local p
  # A process may end between the listing and the reading.
  for p in /proc/[0-9]*; do
    { tr '\0' ' ' <"$p/cmdline"; } 2>/dev/null | grep -q 'explorer\.exe /desktop' || continue
    { tr '\0' '\n' <"$p/environ"; } 2>/dev/null | grep -qxF "WINEPREFIX=$WINEPREFIX" && return 0
  done
  return 1
}

stop() {
  if [ -d "$dir/prefix" ]; then
    export WINEPREFIX=$dir/prefix
    if [ -f "$dir/display" ]; then
      DISPLAY=$(cat "$dir/display")
      export DISPLAY
    fi
    euclid_wine_end
  fi
  stop_pid "$dir/wm.pid"
  stop_pid "$dir/xvfb.pid"
  rm -rf "$dir"
}

# windows_says NAME WANT COMMAND...: what a Windows program prints for COMMAND in the
# prefix is WANT, or the start fails naming what it printed instead.
windows_says() {
  local name=$1 want=$2 got
  shift 2
  got=$(wine cmd /c "$@" </dev/null 2>/dev/null | tr -d '\r' | grep . | tail -n 1) || true
  if [ "$got" != "$want" ]; then
    echo "FAIL: $name in $WINEPREFIX is '$got', not '$want' ($EUCLID_WINE_LOADER)" >&2
    exit 1
  fi
}

# check_windows: the prefix is the Windows the tests mean: of its kind, with its own
# Program Files (a 32-bit cmd in a 64-bit prefix would say "C:\Program Files (x86)"), and
# of the version meant, as a program reads it (ver prints "6.1.7601" for Windows 7 SP1).
check_windows() {
  local processor=AMD64
  [ "$EUCLID_WINE_ARCH" = win32 ] && processor=x86
  windows_says %ProgramFiles% 'C:\Program Files' echo '%ProgramFiles%'
  windows_says %PROCESSOR_ARCHITECTURE% "$processor" echo '%PROCESSOR_ARCHITECTURE%'
  local version
  case $EUCLID_WINE_WINDOWS in
    win7) version=6.1.7601 ;;
    win81) version=6.3.9600 ;;
    win10) version=10.0.18362 ;;
    *) version='' ;;
  esac
  if [ -n "$version" ]; then
    local ver
    ver=$(wine cmd /c ver </dev/null 2>/dev/null | tr -d '\r' | grep .) || true
    if [[ $ver != *" $version"* ]]; then
      echo "FAIL: $WINEPREFIX says '$ver', not Windows $version ($EUCLID_WINE_WINDOWS)" >&2
      exit 1
    fi
  fi
}

# template: only the pristine prefix, checked in a copy of its own.
template() {
  stop
  mkdir -p "$dir"
  euclid_wine_template_new "$dir/template"
  EUCLID_WINE_TEMPLATE=$dir/template euclid_wine_prefix_new "$dir/prefix"
  check_windows
  euclid_wine_end
  echo "ok: pristine $EUCLID_WINE_ARCH prefix $dir/template, $EUCLID_WINE_WINDOWS, through $EUCLID_WINE_LOADER"
}

start() {
  stop
  mkdir -p "$dir"
  # A screen that holds the window at 200 % with its frame: Windows keeps a window inside
  # the screen, and would shrink a larger one.
  # The server picks a free display itself and says which (-displayfd), so two runs side
  # by side never meet. It writes to files only: CTest waits for its output to close.
  local fifo=$dir/displayfd
  mkfifo "$fifo"
  Xvfb -displayfd 3 -screen 0 1920x1200x24 -nolisten tcp 3>"$fifo" >"$dir/xvfb.log" 2>&1 &
  echo $! >"$dir/xvfb.pid"
  local number
  read -r -t 30 number <"$fifo" || { echo "FAIL: Xvfb did not start" >&2; exit 1; }
  rm -f "$fifo"
  export DISPLAY=:$number
  echo "$DISPLAY" >"$dir/display"
  openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >"$dir/wm.log" 2>&1 &
  echo $! >"$dir/wm.pid"
  wait_until "no window manager on $DISPLAY" window_manager_running
  # The prefix every Wine test of the run starts from: each gets a copy of its own
  # (EUCLID_WINE_TEMPLATE), this desktop's first of all.
  euclid_wine_template_new "$dir/template"
  EUCLID_WINE_TEMPLATE=$dir/template euclid_wine_prefix_new "$dir/prefix"
  # The prefix's desktop process and services, started here with their output to files,
  # and with them its Wine server, which stays while the desktop process runs: the whole
  # run. Otherwise each test's wine would start them anew, and they would hold the test's
  # output open, which CTest waits for, until they gave up a second or more after the test
  # had ended.
  wine explorer /desktop </dev/null >"$dir/desktop.log" 2>&1 &
  wine cmd /c exit </dev/null >"$dir/services.log" 2>&1 ||
    { echo "FAIL: Wine did not start in $dir/prefix:" >&2; cat "$dir/services.log" >&2; exit 1; }
  wait_until "no Wine desktop process in $dir/prefix" desktop_running
  check_windows
  echo "ok: Wine prefix $dir/prefix on display $DISPLAY, copied from $dir/template," \
       "$EUCLID_WINE_ARCH $EUCLID_WINE_WINDOWS through $EUCLID_WINE_LOADER"
}

case $action in
  start) start ;;
  template) template ;;
  stop) stop; echo "ok: Wine server, window manager and X server stopped, $dir removed" ;;
  *) echo "usage: $0 start|stop DIR" >&2; exit 2 ;;
esac
