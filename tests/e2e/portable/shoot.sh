#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable program's window in the states the picture tests compare (compared_states of
# shared/states.sh: idle, mid-run, the number dialog, the listing page), photographed where
# it runs: in each fresh root of
# scripts/portable.sh --test, which has neither of its faces installed. pictures.sh sets
# them beside the Debian build's on the machine that built both.
#
#   shoot.sh <euclid> <folder> [name]     leaves <folder>/<state>-<name>.png
#
# The name is the root's (EUCLID_PORTABLE_ROOT_NAME, which scripts/portable.sh sets in each
# root), or "here".
#
# Re-runs itself under xvfb-run; needs openbox, wmctrl, xdotool, x11-utils, imagemagick.
set -euo pipefail

binary=$1
folder=$2
name=${3:-${EUCLID_PORTABLE_ROOT_NAME:-here}}

source "$(dirname "${BASH_SOURCE[0]}")/../shared/xsession.sh"
rerun_under_xvfb "$binary" "$folder" "$name"
export QT_QPA_PLATFORM=xcb

source "$(dirname "${BASH_SOURCE[0]}")/../shared/program.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../shared/states.sh"
mkdir -p "$folder"
start_window_manager
shoot_states "$binary" "$name" "$folder" || exit 1
for state in "${compared_states[@]}"; do
  if [ -s "$folder/$state-$name.png" ]; then
    pass "$state: $folder/$state-$name.png"
  else
    fail "$state: no picture"
  fi
done
echo "$failures failed"
[ "$failures" -eq 0 ]
