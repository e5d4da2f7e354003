#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck source-path=SCRIPTDIR
# setup.exe's choice of the build it installs, on the Windows the prefix is
# (EUCLID_WINE_ARCH, EUCLID_WINE_WINDOWS): the Qt 6 x64 build on 64-bit Windows 10 and 11,
# the 32-bit one everywhere else. A silent install for the current user must leave the
# build named, which must then open its window there and close, and the silent uninstall
# must take it away again.
#
#   installer_choice.sh <setup.exe> <x86-64 | i386>
#
# The second argument is the installed euclid.exe's architecture as objdump -f names its
# file format (pei-x86-64, pei-i386). Runs itself in a new Wine prefix (in_new_prefix.sh)
# under xvfb-run; needs binutils, openbox, wmctrl, xdotool, x11-utils, imagemagick.
set -euo pipefail

if [ ! -f "$1" ]; then
  echo "FAIL: no installer $1; the Windows build makes it" >&2
  exit 1
fi
setup=$(realpath "$1")
want=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -z "${WINEPREFIX:-}" ]; then
  exec bash "$here/in_new_prefix.sh" bash "$0" "$setup" "$want"
fi
# shellcheck source=../shared/xsession.sh
source "$here/../shared/xsession.sh"
rerun_under_xvfb "$setup" "$want"
# shellcheck source=wine_session.sh
source "$here/wine_session.sh"
mode="$EUCLID_WINE_ARCH $EUCLID_WINE_WINDOWS"
# shellcheck source=../shared/program.sh
source "$here/../shared/program.sh"
start_window_manager

status=0
timeout 120 "$EUCLID_WINE_LOADER" "$setup" /S /CurrentUser </dev/null || status=$?
wineserver --wait
if [ "$status" -ne 0 ]; then
  fail "setup.exe /S /CurrentUser ended with $status"
  exit 1
fi
local_app_data=$(wine cmd /c echo '%LOCALAPPDATA%' 2>/dev/null | tr -d '\r')
dir=$(winepath --unix "$local_app_data\\Programs\\Euclid")
exe=$dir/euclid.exe
if [ ! -f "$exe" ]; then
  fail "no $exe after the install"
  exit 1
fi

format=$(objdump -f "$exe" | sed -n 's/.*file format //p')
if [ "$format" = "pei-$want" ]; then
  pass "setup.exe installed the $want build ($format)"
else
  fail "setup.exe installed a $format build, not pei-$want"
fi

# The build chosen runs on this Windows, as the Start menu's entry starts it.
# shellcheck disable=SC2034 # the program that program.sh's start_program starts
binary=$here/euclid_wine.sh
export EUCLID_WINE_EXE=$exe
if start_program 60; then
  pass "the installed program opened its window"
  if close_window && [ "$exit_status" -eq 0 ]; then
    pass "and closed"
  else
    fail "it did not close cleanly (status ${exit_status:-none})"
  fi
fi

check_uninstalled() { [ ! -e "$dir" ]; }
if wine "$dir/uninstall.exe" /S && poll 60 check_uninstalled; then
  pass "the silent uninstall removed $dir"
else
  fail "the silent uninstall left $(find "$dir" 2>&1 | tr '\n' ' ')"
fi

mode=''
echo "$failures failed"
[ "$failures" -eq 0 ]
