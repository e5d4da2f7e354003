#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The installer as a school administrator uses it, in a Wine prefix of its own: "/S"
# installs silently for the current user; the program, its Start-menu entry and its
# entry in the list of installed programs are there; the program starts from the entry;
# "/S" on the uninstaller removes it all, and the prefix is as it was before.
#
#   installer.sh <euclid-VERSION-setup.exe> <VERSION>
#
# Runs itself in a new Wine prefix (in_new_prefix.sh) under xvfb-run; needs wine, openbox,
# wmctrl, xdotool, x11-utils, imagemagick.
set -euo pipefail

if [ ! -f "$1" ]; then
  echo "FAIL: no installer $1; scripts/windows.sh makes it beside the zip" >&2
  exit 1
fi
setup=$(realpath "$1")
version=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [ -z "${WINEPREFIX:-}" ]; then
  exec bash "$here/in_new_prefix.sh" bash "$0" "$setup" "$version"
fi
source "$here/../shared/xsession.sh"
rerun_under_xvfb "$setup" "$version"
source "$here/wine_session.sh"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

wm=
work=$(mktemp -d)
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

caption='Циклы с условием. Разветвляющийся алгоритм. Алгоритм Евклида.'
key='HKEY_CURRENT_USER\Software\Microsoft\Windows\CurrentVersion\Uninstall\io.github.euclid_demo'

# A Windows folder of the prefix's user (%LOCALAPPDATA%, %APPDATA%), as a Linux path.
user_folder() {
  local windows
  windows=$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
  winepath --unix "$windows" 2>/dev/null
}

# What the prefix holds: every file and folder under C:\ but the temporary folder, the
# user's registry, and the machine's software registry (its hardware part is Wine's
# record of the devices it found, which changes as it likes); the time stamps that Wine
# gives every key are left out.
snapshot() {
  wineserver --wait
  (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -print | LC_ALL=C sort)
  {
    cat "$WINEPREFIX/user.reg"
    awk '/^\[/ { keep = /^\[Software\\\\/ } keep' "$WINEPREFIX/system.reg"
  } | grep -v '^#time=' | sed 's/^\(\[.*\]\) [0-9]*$/\1/'
}

# The uninstall entry as Windows' list of installed programs reads it, one "name"=value a
# line (reg export writes UTF-16).
uninstall_entry() {
  rm -f "$work/entry.reg"
  wine reg export "$key" 'C:\euclid-entry.reg' >/dev/null 2>&1 || return 1
  iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/euclid-entry.reg" | tr -d '\r' | grep '^"'
  rm -f "$WINEPREFIX/drive_c/euclid-entry.reg"
}

start_window_manager
wine cmd /c exit >/dev/null 2>&1
snapshot >"$work/before"
local_appdata=$(user_folder LOCALAPPDATA)
programs_menu="$(user_folder APPDATA)/Microsoft/Windows/Start Menu/Programs"
dir="$local_appdata/Programs/Euclid"
shortcut="$programs_menu/Алгоритм Евклида.lnk"

# Installed silently: nothing to answer, and the installer ends by itself.
if timeout 120 wine "$setup" /S; then
  pass "silent install ended with status 0"
else
  fail "silent install failed"
fi
for f in euclid.exe LICENSE.txt uninstall.exe licences/qt/README.txt; do
  [ -f "$dir/$f" ] && pass "installed $f" || fail "no $dir/$f"
done

# The Start-menu entry: a shortcut to the program, with the program's own icon.
if [ -f "$shortcut" ]; then
  pass "Start-menu entry 'Алгоритм Евклида'"
  targets=$(strings -e l "$shortcut"; strings "$shortcut")
  grep -qi 'Programs\\Euclid\\euclid.exe' <<<"$targets" &&
    pass "the entry starts ...\\Programs\\Euclid\\euclid.exe" ||
    fail "the entry names no ...\\Programs\\Euclid\\euclid.exe: $(tr '\n' ' ' <<<"$targets")"
else
  fail "no Start-menu entry: $(ls "$programs_menu" 2>&1 | tr '\n' ' ')"
fi

# The entry in the list of installed programs, value by value.
entry=$(uninstall_entry) || fail "no uninstall entry $key"
windows_dir=$(winepath --windows "$dir" | sed 's/\\/\\\\/g')
size_kib=$(du -sk --apparent-size "$dir" | cut -f1)
while IFS='|' read -r name want; do
  got=$(grep "^\"$name\"=" <<<"$entry" | cut -d= -f2-) || true
  if [ "$got" = "$want" ]; then
    pass "uninstall entry $name=$got"
  else
    fail "uninstall entry $name is '$got', not '$want'"
  fi
done <<ROWS
DisplayName|"Алгоритм Евклида"
DisplayVersion|"$version"
Publisher|"Euclid developers"
DisplayIcon|"$windows_dir\\\\euclid.exe,0"
InstallLocation|"$windows_dir"
UninstallString|"\\"$windows_dir\\\\uninstall.exe\\""
QuietUninstallString|"\\"$windows_dir\\\\uninstall.exe\\" /S"
NoModify|dword:00000001
NoRepair|dword:00000001
ROWS
estimated=$(grep '^"EstimatedSize"=dword:' <<<"$entry" | cut -d: -f2) || true
if [ -n "$estimated" ] && [ $((16#$estimated)) -gt 0 ] &&
   [ $(( 16#$estimated * 10 )) -ge $(( size_kib * 9 )) ] &&
   [ $(( 16#$estimated * 10 )) -le $(( size_kib * 11 )) ]; then
  pass "EstimatedSize $((16#$estimated)) KiB for the $size_kib KiB installed"
else
  fail "EstimatedSize '${estimated:-none}' for the $size_kib KiB installed"
fi

# Started from its Start-menu entry, as a teacher starts it, the program shows its
# window and closes cleanly.
find_window() { xdotool search --onlyvisible --name '^Циклы с условием\. ' | head -n 1 | grep .; }
wine start /unix "$shortcut" >/dev/null 2>&1 &
starter=$!
if poll 60 find_window; then
  id=$(find_window)
  name=$(xprop -id "$id" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')
  [ "$name" = "$caption" ] && pass "the installed program starts from its entry" ||
    fail "a window named '$name' came up"
  wmctrl -i -c "$id"
  poll 20 bash -c '! xdotool search --onlyvisible --name "^Циклы с условием\. "' &&
    pass "and closes" || fail "the window did not close"
else
  fail "no window within 60 s of starting the entry"
fi
wait "$starter" || true

# Uninstalled silently. The uninstaller runs from a copy of itself in the temporary folder
# (so that it can remove itself) and the first process ends at once: the removal is
# waited for.
if wine "$dir/uninstall.exe" /S; then
  pass "silent uninstall started"
else
  fail "silent uninstall failed"
fi
poll 60 bash -c "[ ! -e '$dir' ]" && pass "the program's folder is gone" ||
  fail "left behind: $(find "$dir" 2>&1 | tr '\n' ' ')"
[ ! -e "$shortcut" ] && pass "the Start-menu entry is gone" || fail "the Start-menu entry is left"
uninstall_entry >/dev/null && fail "the uninstall entry is left" ||
  pass "the uninstall entry is gone"

# Nothing else is left either: the prefix is as it was before the install.
snapshot >"$work/after"
if diff "$work/before" "$work/after" >"$work/diff"; then
  pass "the prefix is as before the install"
else
  echo "  the prefix after the uninstall, against before:" >&2
  sed 's/^/    /' "$work/diff" >&2
  fail "the uninstall left $(grep -c '^>' "$work/diff") lines behind"
fi
# As every NSIS uninstaller, it ran from a copy of itself in the temporary folder, which
# Windows is asked to delete when it next starts; nothing else may be waiting for that.
pending=$(sed -n 's/^"PendingFileRenameOperations"=str(7):"\(.*\)"$/\1/p' "$WINEPREFIX/system.reg" |
  sed 's/\\0/\n/g' | grep . || true)
if grep -v -F '\\Temp\\~nsu' <<<"$pending" | grep -q .; then
  fail "left for the next start of Windows: $(tr '\n' ' ' <<<"$pending")"
else
  pass "left for the next start of Windows: only the uninstaller's temporary copy"
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
