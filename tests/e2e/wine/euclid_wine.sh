#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Starts the Windows program named by EUCLID_WINE_EXE under Wine, in the prefix of
# WINEPREFIX, so that the tests written for the Linux binary start it as they start that
# one: by one path, in the process they wait for (Wine runs the program in this very
# process, whose id its window carries in _NET_WM_PID). The program's own kind names the
# loader, the 32-bit one for the 32-bit build in a 64-bit prefix too.
set -euo pipefail
: "${EUCLID_WINE_EXE:?names the euclid.exe to start}"
: "${WINEPREFIX:?names the Wine prefix (in_new_prefix.sh makes one)}"
source "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"
# The tests written for Linux ask Qt for its X11 plug-in; the Windows program is started as
# Windows starts it, on its own platform.
unset QT_QPA_PLATFORM
loader=$(euclid_wine_loader_of "$EUCLID_WINE_EXE")
exec "$loader" "$EUCLID_WINE_EXE" "$@"
