#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An installer as a school administrator uses it, in a Wine prefix of its own, in one of
# its three ways:
#
#   nsis-user  the NSIS installer with /S, for the current user
#   nsis-all   the NSIS installer with /S /AllUsers /Desktop, for every user, the tested
#              version into another folder (/D=C:\Euclid) than the earlier one
#   msi        the MSI with msiexec /i ... /qn, for the computer
#
# An earlier version is installed first and the tested one over it: then there is one
# entry in the lists of installed programs, the tested version's, with the program, its
# Start-menu entry and a desktop shortcut only where one was asked for; the program
# starts from its entry; the silent uninstall removes it all, and the prefix is as it
# was before the first install. For nsis-user, the installer run while the program is
# open ends with 3 and changes nothing.
#
#   installer.sh <way> <installer> <earlier version's installer> <version> <earlier version>
#
# EUCLID_GUIDE_NAMES lists the teacher's guide's files the installers carry, separated by
# ":"; each must be installed beside the program, guide-ru.pdf with a Start-menu entry.
#
# Runs itself in a new Wine prefix (in_new_prefix.sh) under xvfb-run; needs wine, openbox,
# wmctrl, xdotool, x11-utils.
set -euo pipefail

way=$1
for f in "$2" "$3"; do
  if [ ! -f "$f" ]; then
    echo "FAIL: no installer $f; the Windows build makes it" >&2
    exit 1
  fi
done
setup=$(realpath "$2")
earlier=$(realpath "$3")
version=$4
earlier_version=$5
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [ -z "${WINEPREFIX:-}" ]; then
  exec bash "$here/in_new_prefix.sh" bash "$0" "$way" "$setup" "$earlier" "$version" "$earlier_version"
fi
source "$here/../shared/xsession.sh"
rerun_under_xvfb "$way" "$setup" "$earlier" "$version" "$earlier_version"
source "$here/wine_session.sh"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

wm=
window=
work=$(mktemp -d)
cleanup() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

caption='Циклы с условием. Разветвляющийся алгоритм. Алгоритм Евклида.'
name='Алгоритм Евклида'
lists='Software\Microsoft\Windows\CurrentVersion\Uninstall'

# A Windows folder of the prefix (%LOCALAPPDATA%, %ProgramFiles%...), as a Linux path.
windows_folder() {
  local windows
  windows=$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r')
  winepath --unix "$windows" 2>/dev/null
}

# What the prefix holds: every file and folder under C:\ but the temporary folders, the
# user's registry, and the machine's software registry (its hardware part is Wine's
# record of the devices it found, which changes as it likes); the time stamps that Wine
# gives every key are left out.
snapshot() {
  wineserver --wait
  (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -print |
     LC_ALL=C sort)
  {
    cat "$WINEPREFIX/user.reg"
    awk '/^\[/ { keep = /^\[Software\\\\/ } keep' "$WINEPREFIX/system.reg"
  } | grep -v '^#time=' | sed 's/^\(\[.*\]\) [0-9]*$/\1/'
}

# registry_export KEY: the key and everything under it as text, or nothing when there is
# no such key (reg export writes UTF-16).
registry_export() {
  rm -f "$WINEPREFIX/drive_c/euclid-export.reg"
  wine reg export "$1" 'C:\euclid-export.reg' >/dev/null 2>&1 || return 0
  iconv -f UTF-16 -t UTF-8 "$WINEPREFIX/drive_c/euclid-export.reg" | tr -d '\r'
  rm -f "$WINEPREFIX/drive_c/euclid-export.reg"
}

# The entries of the program in both lists of installed programs, the user's and the
# computer's, one "HIVE\...\<key>" a line.
program_entries() {
  local hive
  for hive in HKEY_CURRENT_USER HKEY_LOCAL_MACHINE; do
    registry_export "$hive\\$lists" |
      awk -v name="\"DisplayName\"=\"$name\"" '/^\[/ { key = substr($0, 2, length($0) - 2) } $0 == name { print key }'
  done
}

# The values of one entry, one "name"=value a line.
entry_values() {
  registry_export "$1" | grep '^"'
}

# check_value VALUES NAME WANT: the entry's value NAME is WANT, as reg export writes it.
check_value() {
  local got
  got=$(grep "^\"$2\"=" <<<"$1" | cut -d= -f2-) || true
  if [ "$got" = "$3" ]; then
    pass "uninstall entry $2=$got"
  else
    fail "uninstall entry $2 is '$got', not '$3'"
  fi
}

# The one entry of the program, or a failure naming what there is.
the_entry() {
  local entries
  entries=$(program_entries)
  if [ "$(grep -c . <<<"$entries")" -eq 1 ]; then
    pass "one uninstall entry: $entries"
    entry=$entries
  else
    fail "not one uninstall entry but: $(tr '\n' ' ' <<<"$entries")"
    entry=$(head -n 1 <<<"$entries")
  fi
}

find_window() { xdotool search --onlyvisible --name '^Циклы с условием\. ' | head -n 1 | grep .; }

# start_from SHORTCUT: the program, started from its Start-menu entry as a teacher starts
# it, shows its window; the window's id is left in $window.
start_from() {
  wine start /unix "$1" >/dev/null 2>&1 &
  starter=$!
  window=
  if poll 60 find_window; then
    window=$(find_window)
    local title
    title=$(xprop -id "$window" -notype _NET_WM_NAME | sed -n 's/^_NET_WM_NAME = "\(.*\)"$/\1/p')
    [ "$title" = "$caption" ] && pass "the installed program starts from its entry" ||
      fail "a window named '$title' came up"
  else
    fail "no window within 60 s of starting the entry"
  fi
}

close_program() {
  [ -n "$window" ] || return 0
  wmctrl -i -c "$window"
  poll 20 bash -c '! xdotool search --onlyvisible --name "^Циклы с условием\. "' &&
    pass "and closes" || fail "the window did not close"
  wait "$starter" || true
  window=
}

# What an install may change while the program runs and Wine's server keeps the registry
# in memory: the files of the prefix, the program's own byte by byte, and its entries in
# the registry as the server has them now.
live_snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -print | LC_ALL=C sort)
  (cd "$dir" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
  registry_export "HKEY_CURRENT_USER\\$lists"
  registry_export "HKEY_LOCAL_MACHINE\\$lists"
}

# install FILE [OPTION...]: the silent install of this way, its exit status in $status.
# With the program open, Wine's server stays up, and only the installer is waited for.
install() {
  status=0
  case $way in
    nsis-user) timeout 120 wine "$1" /S || status=$? ;;
    nsis-all) timeout 120 wine "$1" /S /AllUsers /Desktop "${@:2}" || status=$? ;;
    msi) timeout 120 wine msiexec /i "$(winepath --windows "$1")" /qn || status=$? ;;
  esac
  [ -n "$window" ] || wineserver --wait
}

start_window_manager
wine cmd /c exit >/dev/null 2>&1
snapshot >"$work/before"

menu_user="$(windows_folder APPDATA)/Microsoft/Windows/Start Menu/Programs"
menu_all="$(windows_folder ProgramData)/Microsoft/Windows/Start Menu/Programs"
desktop_user="$(windows_folder USERPROFILE)/Desktop"
desktop_all="$(windows_folder PUBLIC)/Desktop"
case $way in
  nsis-user)
    dir="$(windows_folder LOCALAPPDATA)/Programs/Euclid"
    menu=$menu_user
    key="HKEY_CURRENT_USER\\$lists\\io.github.euclid_demo" ;;
  nsis-all)
    dir="$(windows_folder ProgramFiles)/Euclid"
    menu=$menu_all
    key="HKEY_LOCAL_MACHINE\\$lists\\io.github.euclid_demo" ;;
  msi)
    dir="$(windows_folder ProgramFiles)/Euclid"
    # Windows Installer gives ProgramMenuFolder the Start menu of all users in a
    # per-machine install (ALLUSERS=1); Wine 8's gives it the user's whatever ALLUSERS
    # says, and the MSI's entry is looked for where Wine puts it.
    menu=$menu_user
    key= ;;
esac
shortcut="$menu/$name.lnk"

# --- The earlier version, as a classroom has it from the year before.
install "$earlier"
[ "$status" -eq 0 ] && pass "version $earlier_version installed" ||
  fail "version $earlier_version: the install ended with $status"
the_entry
check_value "$(entry_values "$entry")" DisplayVersion "\"$earlier_version\""

# --- An install while the program is open changes nothing and says so by its exit code.
if [ "$way" = nsis-user ]; then
  start_from "$shortcut"
  live_snapshot >"$work/running"
  install "$setup"
  [ "$status" -eq 3 ] && pass "with the program open the install ends with 3" ||
    fail "with the program open the install ended with $status, not 3"
  live_snapshot >"$work/refused"
  if diff "$work/running" "$work/refused" >"$work/diff"; then
    pass "and has changed nothing"
  else
    sed 's/^/    /' "$work/diff" >&2
    fail "the refused install changed the prefix"
  fi
  close_program
fi

# --- The tested version over it.
if [ "$way" = nsis-all ]; then
  earlier_dir=$dir
  dir="$(winepath --unix 'C:\')Euclid"
  install "$setup" '/D=C:\Euclid'
else
  install "$setup"
fi
[ "$status" -eq 0 ] && pass "version $version installed over $earlier_version" ||
  fail "version $version: the install ended with $status"
if [ "$way" = nsis-all ]; then
  [ ! -e "$earlier_dir" ] && pass "the earlier version's folder is gone" ||
    fail "the earlier version left $(find "$earlier_dir" | tr '\n' ' ')"
fi
for f in euclid.exe LICENSE.txt licences/qt/README.txt licences/mingw-w64/README.txt; do
  [ -f "$dir/$f" ] && pass "installed $f" || fail "no $dir/$f"
done
[ "$way" = msi ] || { [ -f "$dir/uninstall.exe" ] && pass "installed uninstall.exe" || fail "no $dir/uninstall.exe"; }
IFS=: read -r -a guide_names <<<"${EUCLID_GUIDE_NAMES:-}"
for f in "${guide_names[@]}"; do
  [ -f "$dir/$f" ] && pass "installed the guide's $f" || fail "no $dir/$f"
done
guide_shortcut="$menu/Руководство учителя.lnk"
if [[ ":${EUCLID_GUIDE_NAMES:-}:" == *:guide-ru.pdf:* ]]; then
  if [ -f "$guide_shortcut" ]; then
    want=$(winepath --windows "$dir/guide-ru.pdf")
    targets=$(strings -e l "$guide_shortcut"; strings "$guide_shortcut")
    grep -qiF "$want" <<<"$targets" && pass "Start-menu entry 'Руководство учителя' opens $want" ||
      fail "'Руководство учителя' names no $want: $(tr '\n' ' ' <<<"$targets")"
  else
    fail "no Start-menu entry 'Руководство учителя' in $menu"
  fi
else
  [ ! -e "$guide_shortcut" ] && pass "no guide, no 'Руководство учителя'" ||
    fail "'Руководство учителя' without a guide"
fi

# The Start-menu entry: a shortcut to the program, of this kind of installation only.
if [ -f "$shortcut" ]; then
  pass "Start-menu entry '$name' in $menu"
  targets=$(strings -e l "$shortcut"; strings "$shortcut")
  want=$(winepath --windows "$dir/euclid.exe")
  grep -qiF "$want" <<<"$targets" && pass "the entry starts $want" ||
    fail "the entry names no $want: $(tr '\n' ' ' <<<"$targets")"
else
  fail "no Start-menu entry: $(ls "$menu" 2>&1 | tr '\n' ' ')"
fi
for other in "$menu_user" "$menu_all"; do
  [ "$other" = "$menu" ] && continue
  [ ! -e "$other/$name.lnk" ] && pass "none in $other" || fail "a Start-menu entry in $other too"
done

# The desktop shortcut only where it was asked for.
for desktop in "$desktop_user" "$desktop_all"; do
  if [ "$way" = nsis-all ] && [ "$desktop" = "$desktop_all" ]; then
    [ -f "$desktop/$name.lnk" ] && pass "the desktop shortcut asked for is in $desktop" ||
      fail "no desktop shortcut in $desktop: $(ls "$desktop" 2>&1 | tr '\n' ' ')"
  else
    [ ! -e "$desktop/$name.lnk" ] && pass "no desktop shortcut in $desktop" ||
      fail "a desktop shortcut nobody asked for in $desktop"
  fi
done

# The entry in the list of installed programs, value by value.
the_entry
[ -z "$key" ] || [ "$entry" = "$key" ] && pass "the entry is $entry" ||
  fail "the entry is $entry, not $key"
values=$(entry_values "$entry")
windows_dir=$(winepath --windows "$dir" | sed 's/\\/\\\\/g')
while IFS='|' read -r value want; do
  check_value "$values" "$value" "$want"
done <<ROWS
DisplayName|"$name"
DisplayVersion|"$version"
Publisher|"Euclid developers"
URLInfoAbout|"https://github.com/euclid-demo/euclid"
HelpLink|"https://github.com/euclid-demo/euclid/issues"
ROWS
if [ "$way" = msi ]; then
  # Windows Installer keeps the icon the list shows (ARPPRODUCTICON) in a folder of its
  # own, and names it in its record of the product, not in the entry.
  icon=$(registry_export 'HKEY_LOCAL_MACHINE\Software\Classes\Installer\Products' |
    awk -v name="\"ProductName\"=\"$name\"" '/^\[/ { icon = ""; found = 0 } /^"ProductIcon"=/ { icon = $0 }
      $0 == name { found = 1 } /^$/ && found && icon { print icon; exit }' |
    cut -d'"' -f4 | sed 's/\\\\/\\/g') || true
  [ -n "$icon" ] && [ -f "$(winepath --unix "$icon")" ] && pass "the list's icon $icon is there" ||
    fail "the list's icon '$icon' is no file"
else
  size_kib=$(du -sk --apparent-size "$dir" | cut -f1)
  while IFS='|' read -r value want; do
    check_value "$values" "$value" "$want"
  done <<ROWS
DisplayIcon|"$windows_dir\\\\euclid.exe,0"
InstallLocation|"$windows_dir"
UninstallString|"\\"$windows_dir\\\\uninstall.exe\\""
QuietUninstallString|"\\"$windows_dir\\\\uninstall.exe\\" /S"
NoModify|dword:00000001
NoRepair|dword:00000001
ROWS
  estimated=$(grep '^"EstimatedSize"=dword:' <<<"$values" | cut -d: -f2) || true
  if [ -n "$estimated" ] && [ $((16#$estimated)) -gt 0 ] &&
     [ $(( 16#$estimated * 10 )) -ge $(( size_kib * 9 )) ] &&
     [ $(( 16#$estimated * 10 )) -le $(( size_kib * 11 )) ]; then
    pass "EstimatedSize $((16#$estimated)) KiB for the $size_kib KiB installed"
  else
    fail "EstimatedSize '${estimated:-none}' for the $size_kib KiB installed"
  fi
fi

start_from "$shortcut"
close_program

# --- Uninstalled silently, the way the list's entry says.
case $way in
  msi)
    status=0
    timeout 120 wine msiexec /x "$(winepath --windows "$setup")" /qn || status=$?
    [ "$status" -eq 0 ] && pass "msiexec /x ended with 0" || fail "msiexec /x ended with $status" ;;
  *)
    # The uninstaller runs from a copy of itself in the temporary folder (so that it can
    # remove itself) and the first process ends at once: the removal is waited for.
    wine "$dir/uninstall.exe" /S && pass "silent uninstall started" || fail "silent uninstall failed" ;;
esac
poll 60 bash -c "[ ! -e '$dir' ]" && pass "the program's folder is gone" ||
  fail "left behind: $(find "$dir" 2>&1 | tr '\n' ' ')"
[ ! -e "$shortcut" ] && pass "the Start-menu entry is gone" || fail "the Start-menu entry is left"
[ ! -e "$guide_shortcut" ] && pass "the guide's Start-menu entry is gone" ||
  fail "the guide's Start-menu entry is left"
[ -z "$(program_entries)" ] && pass "the uninstall entry is gone" || fail "the uninstall entry is left"

# Nothing else is left either: the prefix is as it was before the first install. The one
# exception is Windows Installer's own store, which its first use in a new prefix makes
# and which stays, empty: its folder and its keys, with no value in any of them, as every
# Windows has them already.
snapshot >"$work/after"
diff "$work/before" "$work/after" | grep '^[<>]' >"$work/diff" || true
if [ "$way" = msi ] && [ -z "$(ls -A "$WINEPREFIX/drive_c/windows/Installer" 2>/dev/null)" ]; then
  grep -v -x -e '> ./windows/Installer' -e '> ' \
    -e '> \[Software\\\\Classes\\\\Installer\\\\.*\]' \
    -e '> \[Software\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Installer\\\\.*\]' \
    "$work/diff" >"$work/left" || true
else
  cp "$work/diff" "$work/left"
fi
if [ ! -s "$work/left" ]; then
  pass "the prefix is as before the install$([ -s "$work/diff" ] && echo ", but for Windows Installer's empty store")"
else
  echo "  the prefix after the uninstall, against before:" >&2
  sed 's/^/    /' "$work/left" >&2
  fail "the uninstall left $(grep -c '^>' "$work/left") lines behind"
fi
# As every NSIS uninstaller, it ran from a copy of itself in the temporary folder, which
# Windows is asked to delete when it next starts; nothing else may be waiting for that.
pending=$(sed -n 's/^"PendingFileRenameOperations"=str(7):"\(.*\)"$/\1/p' "$WINEPREFIX/system.reg" |
  sed 's/\\0/\n/g' | grep . || true)
if grep -v -F '\\Temp\\~nsu' <<<"$pending" | grep -q .; then
  fail "left for the next start of Windows: $(tr '\n' ' ' <<<"$pending")"
else
  pass "left for the next start of Windows: at most the uninstaller's temporary copy"
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
