#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CTest's emulator for the cross build (CMAKE_CROSSCOMPILING_EMULATOR): runs one Windows
# test program under Wine and ends with the program's own exit status.
#
#   wine_run.sh PROGRAM.exe [ARGUMENTS...]
#
# Under CTest the program runs on the run's shared desktop, which EUCLID_WINE_SESSION
# names (session.sh made it). Run by hand, without it, it gets a desktop of its own for
# this one run: a new prefix and an X server, both gone afterwards.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_session.sh"

if [ -z "${EUCLID_WINE_SESSION:-}" ]; then
  if [ -z "${WINEPREFIX:-}" ]; then
    exec bash "$here/in_new_prefix.sh" xvfb-run -a -s "-screen 0 1280x1024x24" \
      bash "$0" "$@"
  fi
  exec wine "$@"
fi
if [ ! -f "$EUCLID_WINE_SESSION/display" ] || [ ! -f "$EUCLID_WINE_SESSION/prefix/system.reg" ]; then
  echo "FAIL: no Wine session in $EUCLID_WINE_SESSION (the wine_session fixture makes it)" >&2
  exit 1
fi
export WINEPREFIX=$EUCLID_WINE_SESSION/prefix
DISPLAY=$(cat "$EUCLID_WINE_SESSION/display")
export DISPLAY
exec wine "$@"
