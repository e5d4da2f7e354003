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
#
# With EUCLID_WINE_QTEST set the program is a QtTest test. On Windows such a test writes
# its results to the debugger (OutputDebugString) when it has no console window, which
# under Wine it never has; it is asked for a file instead, which is then shown here, where
# CTest reads the test's output.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/wine_session.sh"

if [ -n "${EUCLID_WINE_SESSION:-}" ]; then
  if [ ! -f "$EUCLID_WINE_SESSION/display" ] || [ ! -f "$EUCLID_WINE_SESSION/prefix/system.reg" ]; then
    echo "FAIL: no Wine session in $EUCLID_WINE_SESSION (the wine_session fixture makes it)" >&2
    exit 1
  fi
  export WINEPREFIX=$EUCLID_WINE_SESSION/prefix
  DISPLAY=$(cat "$EUCLID_WINE_SESSION/display")
  export DISPLAY
elif [ -z "${WINEPREFIX:-}" ]; then
  exec bash "$here/in_new_prefix.sh" xvfb-run -a -s "-screen 0 1920x1200x24" bash "$0" "$@"
fi

# Wine keeps the Unix environment's QT_* variables from Windows programs (they are meant
# for a Linux Qt) and hands on WINEQT_* as QT_* instead. The test's own (its platform, its
# scale) are meant for the Windows program.
for name in $(compgen -e); do
  [[ $name == QT_* ]] && export "WINE$name=${!name}"
done

if [ -z "${EUCLID_WINE_QTEST:-}" ]; then
  exec "$EUCLID_WINE_LOADER" "$@"
fi
results=$(mktemp "${TMPDIR:-/tmp}/euclid-qtest.XXXXXX")
trap 'rm -f "$results"' EXIT
status=0
# Its Windows name through drive Z:, which every prefix maps to /: winepath would start
# Wine once more, and what it prints then is not always the name alone.
wine "$@" -o "Z:${results//\//\\},txt" || status=$?
tr -d '\r' <"$results"
exit "$status"
