#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck source-path=SCRIPTDIR
# Windows' desktop settings and the command line change no pixel of the window, as on
# Linux: the window is designed in fixed colours and one style. The Windows program's
# window in its four states (tests/e2e/shared/states.sh) as the prefix first has it, then
# in each setting below, each state compared pixel for pixel with the first:
#   dark      the dark app and system theme (Personalize's AppsUseLightTheme and
#             SystemUsesLightTheme 0), with the system colours of a dark scheme (Control
#             Panel\Colors), which Qt's Windows theme builds its palette from;
#   accent    a magenta accent colour, as Settings' "Colours" page writes it (DWM);
#   options   Qt's own command-line options: -reverse, -style windows, -stylesheet with a
#             style sheet that paints everything red, -platform windows:darkmode=2.
#
#   desktop.sh <Windows program, as tests/e2e/wine/euclid_wine.sh> <folder> \
#              <the Linux build's euclid_compare_pictures>
#
# Runs in the Wine prefix of its caller (in_new_prefix.sh); re-runs itself under xvfb-run.
set -euo pipefail

windows=$1
out=$2
compare_pictures=$3

source "$(dirname "${BASH_SOURCE[0]}")/../shared/xsession.sh"
require_compare_pictures "$compare_pictures"
rerun_under_xvfb "$@"
: "${WINEPREFIX:?runs in a Wine prefix of its own (in_new_prefix.sh)}"

source "$(dirname "${BASH_SOURCE[0]}")/../shared/program.sh"
source "$(dirname "${BASH_SOURCE[0]}")/../shared/states.sh"
source "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"
mkdir -p "$out"
work=$(mktemp -d)
trap 'program_cleanup; rm -rf "$work"' EXIT
start_window_manager

# set_registry NAME: merges the .reg text on standard input into the prefix, then checks
# that Windows programs read it back (NAME reports it).
set_registry() {
  euclid_wine_merge_registry "$1" || { fail "$1: regedit failed"; return 1; }
}

# expect_value KEY NAME VALUE: KEY's value NAME reads VALUE (as reg query prints it).
expect_value() {
  local found
  found=$(wine reg query "$1" /v "$2" 2>/dev/null | tr -d '\r' | awk -v n="$2" '$1 == n {print $NF}')
  [ "$found" = "$3" ] || { fail "$1\\$2 is '${found}', not '$3'"; return 1; }
}

# The dialog's text cursor, which blinks (Wine keeps no steady-cursor setting): where it
# stands, after the 12 typed, is left out of the dialog's comparison (x,y,w,h).
dialog_caret=22,30,12,19

# same_as_default NAME: each state of NAME's pictures against the default's.
same_as_default() {
  local state result ignore
  for state in idle run dialog listing; do
    ignore=()
    if [ "$state" = dialog ]; then
      ignore=(--ignore "$dialog_caret")
    fi
    if result=$("$compare_pictures" "$out/$state-default.png" "$out/$state-$1.png" \
                  "${ignore[@]}" --differences "$out/$state-$1-difference.png"); then
      pass "$1/$state: the same as without it"
    else
      fail "$1/$state: ${result:-not compared} ($out/$state-$1-difference.png)"
    fi
  done
}

shoot_states "$windows" default "$out" || exit 1

set_registry dark <<'REG' || exit 1
REGEDIT4

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize]
"AppsUseLightTheme"=dword:00000000
"SystemUsesLightTheme"=dword:00000000

[HKEY_CURRENT_USER\Control Panel\Colors]
"Background"="0 0 0"
"Window"="0 0 0"
"WindowText"="255 255 255"
"ButtonFace"="32 32 32"
"ButtonText"="255 255 255"
"ButtonHilight"="64 64 64"
"ButtonShadow"="16 16 16"
"Highlight"="255 0 255"
"HighlightText"="0 0 0"
"GrayText"="128 128 128"
REG
expect_value 'HKCU\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize' AppsUseLightTheme 0x0 &&
  expect_value 'HKCU\Control Panel\Colors' Window 0 || exit 1
shoot_states "$windows" dark "$out" || exit 1
same_as_default dark

set_registry accent <<'REG' || exit 1
REGEDIT4

[HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Themes\Personalize]
"AppsUseLightTheme"=dword:00000001
"SystemUsesLightTheme"=dword:00000001

[HKEY_CURRENT_USER\Software\Microsoft\Windows\DWM]
"AccentColor"=dword:ffff00ff
"ColorizationColor"=dword:c4ff00ff
"ColorPrevalence"=dword:00000001
REG
expect_value 'HKCU\Software\Microsoft\Windows\DWM' AccentColor 0xffff00ff || exit 1
shoot_states "$windows" accent "$out" || exit 1
same_as_default accent

printf '* { background: red; color: red; }\n' >"$WINEPREFIX/drive_c/red.qss"
printf '#!/bin/sh\nexec "%s" -reverse -style windows -stylesheet "C:\\\\red.qss" -platform windows:darkmode=2\n' \
  "$windows" >"$work/with-options"
chmod +x "$work/with-options"
shoot_states "$work/with-options" options "$out" || exit 1
same_as_default options

echo "$failures failed"
[ "$failures" -eq 0 ]
