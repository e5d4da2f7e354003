#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# CTest's emulator for the cross build: runs one Windows test program under Wine, in the
# prefix the run's fixture made, and ends with the program's own exit status.
#
#   wine_run.sh PREFIX PROGRAM.exe [ARGUMENTS...]
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"

export WINEPREFIX=$1
shift
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  echo "FAIL: no Wine prefix in $WINEPREFIX (the wine_prefix fixture makes it)" >&2
  exit 1
fi
exec wine "$@"
