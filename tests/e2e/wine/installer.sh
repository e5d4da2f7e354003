#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# An installer as a school administrator uses it, in a Wine prefix of its own, in one of
# its three ways:
#
#   nsis-user  the NSIS installer with /S, then /S /CurrentUser, for the current user
#   nsis-all   the NSIS installer with /S /AllUsers /Desktop, for every user, the tested
#              version into another folder (/D=C:\Euclid) than the earlier one
#   msi        the MSI with msiexec /i ... /qn, for the computer
#
# An earlier version is installed first and the tested one over it: then there is one
# entry in the lists of installed programs, the tested version's, with the program, its
# Start-menu entries and a desktop shortcut only where one was asked for; the program
# starts from its entry; the silent uninstall removes it all, and the prefix is as it
# was before the first install. With the program open, the NSIS installer for one user
# ends with 3 and changes nothing, and the MSI upgrades and uninstalls as the README says.
# Over the tested version, the earlier one, the other kind of installer and the other
# kind of NSIS installation each refuse, with their exit codes, and change nothing.
#
#   installer.sh <way> <setup.exe> <msi> <earlier setup.exe> <earlier msi> <version>
#                <earlier version>
#
# EUCLID_GUIDE_NAMES lists the teacher's guide's files the installers carry, separated by
# ":"; each must be installed beside the program, guide-ru.pdf with a Start-menu entry.
#
# Runs itself in a new Wine prefix (in_new_prefix.sh) under xvfb-run; needs wine64,
# binutils, openbox, wmctrl, xdotool, x11-utils.
set -euo pipefail

way=$1
for f in "$2" "$3" "$4" "$5"; do
  if [ ! -f "$f" ]; then
    echo "FAIL: no installer $f; the Windows build makes it" >&2
    exit 1
  fi
done
setup=$(realpath "$2")
msi=$(realpath "$3")
earlier_setup=$(realpath "$4")
earlier_msi=$(realpath "$5")
version=$6
earlier_version=$7
arguments=("$way" "$setup" "$msi" "$earlier_setup" "$earlier_msi" "$version" "$earlier_version")
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

if [ -z "${WINEPREFIX:-}" ]; then
  exec bash "$here/in_new_prefix.sh" bash "$0" "${arguments[@]}"
fi
# shellcheck source=../shared/xsession.sh
source "$here/../shared/xsession.sh"
rerun_under_xvfb "${arguments[@]}"
# The prefix's loader names Wine's commands (wine_session.sh): msiexec, cmd and reg run
# as programs of the prefix's own kind, with its folders and registry.
# shellcheck source=wine_session.sh
source "$here/wine_session.sh"

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }
# check PASSED FAILED COMMAND...: one line of the test, by COMMAND's success.
check() {
  local passed=$1 failed=$2
  shift 2
  if "$@"; then pass "$passed"; else fail "$failed"; fi
}

wm=
window=
work=$(mktemp -d)
finished=
# A command that fails outside a check ends the script at once (set -e): the test then
# says which, rather than stopping with no word of why.
cleanup() {
  local status=$? command=$BASH_COMMAND
  if [ -z "$finished" ] && [ "$status" -ne 0 ]; then
    echo "FAIL: stopped early: \"$command\" ended with $status" >&2
  fi
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

caption='Циклы с условием. Разветвляющийся алгоритм. Алгоритм Евклида.'
name='Алгоритм Евклида'
lists='Software\Microsoft\Windows\CurrentVersion\Uninstall'

# A Windows folder of the prefix (%LOCALAPPDATA%, %ProgramFiles%...), as a Linux path.
# Asked again, as winepath is (wine_session.sh), when the prefix's cmd ends without an
# answer.
windows_folder() {
  local windows='' _
  for _ in 1 2 3; do
    windows=$(wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r') && [ -n "$windows" ] && break
    sleep 0.5
  done
  if [ -z "$windows" ]; then
    echo "FAIL: the prefix's cmd did not name %$1%" >&2
    return 1
  fi
  winepath --unix "$windows"
}

# What the prefix holds: every file and folder under C:\ but the temporary folders, the
# user's registry, and the machine's software registry (its hardware part is Wine's
# record of the devices it found, which changes as it likes); the time stamps that Wine
# gives every key are left out. So is the user's Console key: Wine's console writes its
# settings there when it first opens a window for a console program, which on a busy
# machine may come before or after the first snapshot; every Windows has the key anyway.
snapshot() {
  wineserver --wait
  (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -print |
     LC_ALL=C sort)
  {
    awk 'BEGIN { keep = 1 } /^\[/ { keep = !/^\[Console[]\\]/ } keep' "$WINEPREFIX/user.reg"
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
    check "the installed program starts from its entry" "a window named '$title' came up" \
          [ "$title" = "$caption" ]
  else
    fail "no window within 60 s of starting the entry"
  fi
}

close_program() {
  [ -n "$window" ] || return 0
  wmctrl -i -c "$window"
  check "and closes" "the window did not close" \
        poll 20 bash -c '! xdotool search --onlyvisible --name "^Циклы с условием\. "'
  wait "$starter" || true
  window=
}

# What an install may change while the program runs and Wine's server keeps the registry
# in memory: the files of the prefix, the program's own byte by byte, and its entries in
# the registry as the server has them now. The folder of Windows Installer's store,
# which its first use in a new prefix makes, is left out.
live_snapshot() {
  (cd "$WINEPREFIX/drive_c" && find . -path './users/*/Temp' -prune -o -print | LC_ALL=C sort) |
    grep -v -x './windows/Installer'
  (cd "$dir" && find . -type f -print0 | LC_ALL=C sort -z | xargs -0 sha256sum)
  registry_export "HKEY_CURRENT_USER\\$lists"
  registry_export "HKEY_LOCAL_MACHINE\\$lists"
}

# run_installer KIND FILE [OPTION...]: one silent run of setup.exe (KIND nsis) or of
# msiexec /i (msi), its exit status in $status. With the program open, Wine's server
# stays up, and only the installer is waited for.
run_installer() {
  status=0
  case $1 in
    nsis) timeout 120 "$EUCLID_WINE_LOADER" "$2" /S "${@:3}" </dev/null || status=$? ;;
    msi) timeout 120 "$EUCLID_WINE_LOADER" msiexec /i "$(winepath --windows "$2")" /qn </dev/null || status=$? ;;
  esac
  [ -n "$window" ] || wineserver --wait
}

# install FILE [OPTION...]: the silent install of this way.
install() {
  case $way in
    nsis-user) run_installer nsis "$@" ;;
    nsis-all) run_installer nsis "$1" /AllUsers /Desktop "${@:2}" ;;
    msi) run_installer msi "$1" ;;
  esac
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
    earlier=$earlier_setup
    key="HKEY_CURRENT_USER\\$lists\\io.github.euclid_demo" ;;
  nsis-all)
    dir="$(windows_folder ProgramFiles)/Euclid"
    menu=$menu_all
    earlier=$earlier_setup
    key="HKEY_LOCAL_MACHINE\\$lists\\io.github.euclid_demo" ;;
  msi)
    dir="$(windows_folder ProgramFiles)/Euclid"
    # Windows Installer gives ProgramMenuFolder the Start menu of all users in a
    # per-machine install (ALLUSERS=1); Wine 8's gives it the user's whatever ALLUSERS
    # says, and the MSI's entry is looked for where Wine puts it.
    menu=$menu_user
    earlier=$earlier_msi
    key= ;;
esac
shortcut="$menu/$name.lnk"
guide_shortcut="$menu/$name — руководство учителя.lnk"

# --- The earlier version, as a classroom has it from the year before.
install "$earlier"
check "version $earlier_version installed" "version $earlier_version: the install ended with $status" \
      [ "$status" -eq 0 ]
the_entry
check_value "$(entry_values "$entry")" DisplayVersion "\"$earlier_version\""

# --- With the program open. setup.exe for one user ends with 3 and changes nothing.
# The MSI upgrades it all the same: the open program keeps running, and the folder then
# holds every file of the new version, none lost to the earlier version's removal.
if [ "$way" = nsis-user ]; then
  start_from "$shortcut"
  live_snapshot >"$work/running"
  install "$setup"
  check "with the program open the install ends with 3" \
        "with the program open the install ended with $status, not 3" [ "$status" -eq 3 ]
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
case $way in
  nsis-user) install "$setup" /CurrentUser ;;
  nsis-all)
    earlier_dir=$dir
    dir="$(winepath --unix 'C:\Euclid')"
    install "$setup" '/D=C:\Euclid' ;;
  msi)
    start_from "$shortcut"
    install "$msi" ;;
esac
check "version $version installed over $earlier_version" \
      "version $version: the install ended with $status" [ "$status" -eq 0 ]
if [ "$way" = msi ]; then
  check "the program stayed open through the upgrade" "the upgrade ended the program" \
        viewable "$window"
  close_program
fi
if [ "$way" = nsis-all ]; then
  check "the earlier version's folder is gone" \
        "the earlier version left $(find "$earlier_dir" 2>&1 | tr '\n' ' ')" [ ! -e "$earlier_dir" ]
fi
installed=(euclid.exe LICENSE.txt licences/qt/README.txt licences/mingw-w64/README.txt)
[ "$way" = msi ] || installed+=(uninstall.exe)
IFS=: read -r -a guide_names <<<"${EUCLID_GUIDE_NAMES:-}"
installed+=("${guide_names[@]}")
for f in "${installed[@]}"; do
  check "installed $f" "no $dir/$f" [ -f "$dir/$f" ]
done
# The prefix is a 64-bit Windows 10: setup.exe's choice there, and the x64 MSI's only one.
format=$(objdump -f "$dir/euclid.exe" 2>/dev/null | sed -n 's/.*file format //p') || true
check "the x64 build is installed ($format)" "a '$format' build is installed, not the x64 one" \
      [ "$format" = pei-x86-64 ]

# shortcut_opens SHORTCUT FILE: the shortcut names FILE (Windows' path, any case).
shortcut_opens() {
  local targets want
  targets=$(strings -e l "$1"; strings "$1")
  want=$(winepath --windows "$2")
  grep -qiF "$want" <<<"$targets"
}
if [[ ":${EUCLID_GUIDE_NAMES:-}:" == *:guide-ru.pdf:* ]]; then
  check "Start-menu entry '$name — руководство учителя' opens the guide" \
        "no Start-menu entry '$name — руководство учителя' opening $dir/guide-ru.pdf" \
        shortcut_opens "$guide_shortcut" "$dir/guide-ru.pdf"
else
  check "no guide, no guide's entry" "a guide's entry without a guide" [ ! -e "$guide_shortcut" ]
fi

# The Start-menu entry: a shortcut to the program, of this kind of installation only.
check "Start-menu entry '$name' starts $dir/euclid.exe" \
      "no Start-menu entry starting $dir/euclid.exe: $(find "$menu" 2>&1 | tr '\n' ' ')" \
      shortcut_opens "$shortcut" "$dir/euclid.exe"
for other in "$menu_user" "$menu_all"; do
  [ "$other" = "$menu" ] && continue
  check "none in $other" "a Start-menu entry in $other too" [ ! -e "$other/$name.lnk" ]
done

# The desktop shortcut only where it was asked for.
for desktop in "$desktop_user" "$desktop_all"; do
  if [ "$way" = nsis-all ] && [ "$desktop" = "$desktop_all" ]; then
    check "the desktop shortcut asked for is in $desktop" \
          "no desktop shortcut in $desktop: $(find "$desktop" 2>&1 | tr '\n' ' ')" \
          [ -f "$desktop/$name.lnk" ]
  else
    check "no desktop shortcut in $desktop" "a desktop shortcut nobody asked for in $desktop" \
          [ ! -e "$desktop/$name.lnk" ]
  fi
done

# The entry in the list of installed programs, value by value.
the_entry
if [ -n "$key" ]; then
  check "the entry is $entry" "the entry is $entry, not $key" [ "$entry" = "$key" ]
fi
values=$(entry_values "$entry")
windows_dir=$(winepath --windows "$dir" | sed 's/\\/\\\\/g')
while IFS='|' read -r value want; do
  check_value "$values" "$value" "$want"
done <<ROWS
DisplayName|"$name"
DisplayVersion|"$version"
Publisher|"Разработчики программы «$name»"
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
  icon_file() { [ -n "$icon" ] && [ -f "$(winepath --unix "$icon")" ]; }
  check "the list's icon $icon is there" "the list's icon '$icon' is no file" icon_file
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

# --- What refuses to install over the tested version, each with its exit code, having
# changed nothing: the earlier version (a downgrade), the other kind of installer (one
# entry in the list, one owner of the folder), and for setup.exe's installation for all
# users, one for the current user beside it. msiexec ends with 1603 for every refusal,
# which Wine hands to Linux as its low byte, 67; Windows shows and logs the package's
# reason, its launch condition's text, which Wine's msiexec keeps to itself: the text
# is looked for in the package. Rows: what|kind|installer|exit code|the reason (msi)|
# options.
case $way in
  nsis-user) refusals="the earlier version|nsis|$earlier_setup|4||
the MSI over setup.exe's installation|msi|$msi|1603|с помощью setup.exe|" ;;
  nsis-all) refusals="the earlier version|nsis|$earlier_setup|4||/AllUsers
setup.exe for the current user beside the one for all users|nsis|$setup|6||/CurrentUser
the MSI over setup.exe's installation|msi|$msi|1603|с помощью setup.exe|" ;;
  msi) refusals="the earlier version|msi|$earlier_msi|1603|более новая версия|
setup.exe for the current user over the MSI's installation|nsis|$setup|5||
setup.exe for all users over the MSI's installation|nsis|$setup|5||/AllUsers" ;;
esac
while IFS='|' read -r what kind file want text options; do
  live_snapshot >"$work/installed"
  read -r -a option_words <<<"$options"
  run_installer "$kind" "$file" "${option_words[@]}"
  check "$what: refused with $want" "$what: ended with $status, not $want" \
        [ "$status" -eq $((want % 256)) ]
  if [ -n "$text" ]; then
    check "$what: the package says why" "$what: no launch condition says '$text'" \
          grep -qF "$text" <(msiinfo export "$file" LaunchCondition)
  fi
  live_snapshot >"$work/after-refusal"
  if diff "$work/installed" "$work/after-refusal" >"$work/diff"; then
    pass "$what: nothing changed"
  else
    sed 's/^/    /' "$work/diff" >&2
    fail "$what: the refused install changed the prefix"
  fi
done <<<"$refusals"

start_from "$shortcut"

# --- Uninstalled silently, the way the list's entry says. The MSI's removal runs with the
# program open: the entry and the Start-menu entries go, and Windows keeps the open
# program's file, which Wine's Windows Installer leaves in the folder.
case $way in
  msi)
    status=0
    timeout 120 "$EUCLID_WINE_LOADER" msiexec /x "$(winepath --windows "$msi")" /qn </dev/null || status=$?
    check "msiexec /x with the program open ended with 0" "msiexec /x ended with $status" \
          [ "$status" -eq 0 ]
    left=$(cd "$dir" && find . -mindepth 1 | LC_ALL=C sort | tr '\n' ' ')
    check "and left only the open euclid.exe" "and left $left" [ "$left" = "./euclid.exe " ]
    close_program
    rm -rf "$dir" ;;
  *)
    close_program
    # The uninstaller runs from a copy of itself in the temporary folder (so that it can
    # remove itself) and the first process ends at once: the removal is waited for.
    check "silent uninstall started" "silent uninstall failed" wine "$dir/uninstall.exe" /S ;;
esac
check "the program's folder is gone" "left behind: $(find "$dir" 2>&1 | tr '\n' ' ')" \
      poll 60 bash -c "[ ! -e '$dir' ]"
check "the Start-menu entry is gone" "the Start-menu entry is left" [ ! -e "$shortcut" ]
check "the guide's Start-menu entry is gone" "the guide's Start-menu entry is left" \
      [ ! -e "$guide_shortcut" ]
check "the uninstall entry is gone" "the uninstall entry is left" [ -z "$(program_entries)" ]

# Nothing else is left either: the prefix is as it was before the first install. The one
# exception is Windows Installer's own store, which its first use in a new prefix (in
# every way: the refused MSI is one) makes
# and which stays, empty: its folder and its keys, with no value in any of them, as every
# Windows has them already.
snapshot >"$work/after"
diff "$work/before" "$work/after" | grep '^[<>]' >"$work/diff" || true
if [ -z "$(ls -A "$WINEPREFIX/drive_c/windows/Installer" 2>/dev/null)" ]; then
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

finished=1
echo "$failures failed"
[ "$failures" -eq 0 ]
