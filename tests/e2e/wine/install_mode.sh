#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# For whom setup.exe installs and when it refuses, in every situation a school meets,
# Wine's too few: Wine runs every program as an administrator with its rights, never as
# SYSTEM, so the installer itself can show neither the UAC request nor a deployment
# tool's run. install-mode.exe (install_mode.nsi) is the installer's own decision
# (resources/windows/install-mode.nsh), given each situation's facts, and its way of
# starting itself again with the rights.
#
#   install_mode.sh <install-mode.exe>
#
# Runs in a new Wine prefix of its own (in_new_prefix.sh); needs wine64.
set -euo pipefail

exe=$(realpath "$1")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
if [ -z "${WINEPREFIX:-}" ]; then
  exec bash "$here/in_new_prefix.sh" bash "$0" "$exe"
fi
# The prefix's own loader, whatever Debian's wine would pick (wine_session.sh).
source "$here/wine_session.sh"

failures=0
out=$WINEPREFIX/drive_c/decision.txt

# Each row: what a school does | the facts | the decision, "<verdict> <mode> [<newer>]".
# The facts left out are: no option, nothing chosen, not silent, not SYSTEM, no
# administrator's rights, nothing installed, this installer 1.0.0.
while IFS='|' read -r what facts want; do
  [ -n "$what" ] || continue
  declare -A fact=([option]="" [chosen]="" [silent]=0 [system]=0 [admin]=0 [relaunched]=0
                   [user]="" [machine]="" [msi]=0 [own]=1.0.0)
  for pair in $facts; do
    fact[${pair%%=*}]=${pair#*=}
  done
  arguments=()
  for name in option chosen silent system admin relaunched user machine msi own; do
    arguments+=("/$name=${fact[$name]}")
  done
  rm -f "$out"
  status=0
  wine "$exe" "${arguments[@]}" '/out=C:\decision.txt' </dev/null || status=$?
  got=$( [ -f "$out" ] && cat "$out" || echo "no decision, exit $status")
  got=${got% }
  if [ "$got" = "$want" ]; then
    echo "ok: $what: $got"
  else
    echo "FAIL: $what ($facts): '$got', not '$want'" >&2
    failures=$((failures + 1))
  fi
  unset fact
done <<'ROWS'
double-click on a new computer|                                      |ask CurrentUser
double-click where it is installed for all users|machine=0.9.0       |ask AllUsers
double-click where this user has it|user=0.9.0 machine=0.9.0          |ask CurrentUser
all users chosen on the page, without the rights|chosen=AllUsers      |elevate AllUsers
all users chosen on the page by an elevated administrator|chosen=AllUsers admin=1|install AllUsers
started again through UAC and still without the rights|chosen=AllUsers relaunched=1|2 AllUsers
the current user chosen where it is installed for all users|chosen=CurrentUser machine=0.9.0|6 CurrentUser
/AllUsers without the rights: UAC asks|option=AllUsers                |elevate AllUsers
/S /AllUsers without the rights|option=AllUsers silent=1              |2 AllUsers
/AllUsers and /CurrentUser together|option=both admin=1 silent=1      |2 both
/S as SYSTEM on a new computer|silent=1 system=1 admin=1              |install AllUsers
/S as SYSTEM over an earlier version|silent=1 system=1 admin=1 machine=0.9.0|install AllUsers
/S as SYSTEM over a newer version|silent=1 system=1 admin=1 machine=2.0.0|4 AllUsers 2.0.0
/S /CurrentUser as SYSTEM|option=CurrentUser silent=1 system=1 admin=1|install CurrentUser
/S by a user on a new computer|silent=1                               |install CurrentUser
/S by an administrator over the computer's installation|silent=1 admin=1 machine=0.9.0|install AllUsers
/S by a user where it is installed for all users|silent=1 machine=0.9.0|2 AllUsers
/S /CurrentUser where it is installed for all users|option=CurrentUser silent=1 admin=1 machine=0.9.0|6 CurrentUser
/S over the same version, to repair it|silent=1 user=1.0.0            |install CurrentUser
/S over a newer version|silent=1 user=1.0.1                           |4 CurrentUser 1.0.1
versions compared as numbers, not as text|silent=1 user=1.10.0 own=1.9.0|4 CurrentUser 1.10.0
an earlier version compared as numbers|silent=1 user=1.9.0 own=1.10.0  |install CurrentUser
/S /AllUsers over this user's newer installation|option=AllUsers silent=1 admin=1 user=2.0.0|4 AllUsers 2.0.0
installed by the MSI: /S as SYSTEM|silent=1 system=1 admin=1 msi=1     |5 AllUsers
installed by the MSI: a double-click|msi=1                             |5 CurrentUser
installed by the MSI: /S /CurrentUser|option=CurrentUser silent=1 msi=1|5 CurrentUser
ROWS

# The installer started again for the rights ends with the exit code of the one it
# started, which knows it was started so. Wine takes the verb "runas", which UAC's window
# answers on Windows, and starts the program at once.
status=0
wine "$exe" /relaunch=7 </dev/null || status=$?
if [ "$status" -eq 7 ]; then
  echo "ok: started again with the rights, it ends with the exit code of the one started"
else
  echo "FAIL: started again with the rights, it ended with $status, not 7" >&2
  failures=$((failures + 1))
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
