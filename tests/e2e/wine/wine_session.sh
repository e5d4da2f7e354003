# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the tests that run the Windows program under Wine. Sourced, not run.
#
# Every run gets a new, throw-away Wine prefix: nothing an earlier run installed or wrote
# into the registry reaches the next, and no prefix of the user's (~/.wine) is touched.

# Wine's own offers to download and install .NET (Mono) and its HTML engine (Gecko) stay
# off; so does its menu builder, which would copy every Start-menu shortcut of the prefix
# into the Linux user's own menus (~/.local/share/applications), outside the prefix; so
# do its debug messages, which would bury the test's own output.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
export WINEDEBUG=-all

# Which Windows the prefix is: a 64-bit one (win64, the x64 program's) unless
# EUCLID_WINE_ARCH says win32, and the version Wine reports in it, Windows 10 in a 64-bit
# prefix and Windows 7 in a 32-bit one unless EUCLID_WINE_WINDOWS names another of
# winecfg's (win7, win81, win10...).
EUCLID_WINE_ARCH=${EUCLID_WINE_ARCH:-win64}
case $EUCLID_WINE_ARCH in
  win64) EUCLID_WINE_WINDOWS=${EUCLID_WINE_WINDOWS:-win10} ;;
  win32) EUCLID_WINE_WINDOWS=${EUCLID_WINE_WINDOWS:-win7} ;;
  *) echo "FAIL: EUCLID_WINE_ARCH is '$EUCLID_WINE_ARCH', neither win64 nor win32" >&2; return 1 ;;
esac
export EUCLID_WINE_ARCH EUCLID_WINE_WINDOWS WINEARCH=$EUCLID_WINE_ARCH

# euclid_wine_loader: the loader of the prefix's kind, or a failure naming its package.
# Debian's /usr/bin/wine is not it: with wine32 installed beside wine64 it starts the
# 32-bit loader for everything, and in a 64-bit prefix cmd, explorer, msiexec and regedit
# then run as 32-bit programs, which see "C:\Program Files (x86)" for %ProgramFiles% and
# the registry's 32-bit view.
# euclid_wine_loader [win64 | win32]: the same for the kind named.
euclid_wine_loader() {
  local arch=${1:-$EUCLID_WINE_ARCH} loader package
  case $arch in
    win64) loader=/usr/lib/wine/wine64 package=wine64 ;;
    win32) loader=/usr/lib/wine/wine package=wine32:i386 ;;
  esac
  if [ ! -x "$loader" ]; then
    echo "FAIL: no $loader, the $arch loader (Debian's $package)" >&2
    return 1
  fi
  echo "$loader"
}

# euclid_wine_loader_of PROGRAM.exe: the loader of the program's own kind, which runs it
# in this very process. The 64-bit loader given a 32-bit program in a 64-bit prefix
# starts it as another process and waits for it: the window's process would not be the
# one the caller started (_NET_WM_PID).
euclid_wine_loader_of() {
  local format
  format=$(objdump -f "$1" 2>/dev/null | sed -n 's/.*file format //p')
  case $format in
    pei-i386) euclid_wine_loader win32 ;;
    pei-x86-64) euclid_wine_loader win64 ;;
    *) echo "FAIL: $1 is no Windows program objdump knows (${format:-no format})" >&2; return 1 ;;
  esac
}
EUCLID_WINE_LOADER=$(euclid_wine_loader) || return 1
# The loader also starts the programs of the other kind itself (the 32-bit setup.exe in a
# 64-bit prefix): it finds its sibling from WINELOADER.
export EUCLID_WINE_LOADER WINELOADER=$EUCLID_WINE_LOADER

# Wine's commands, through the prefix's loader, for every script that sources this file.
# What runs a command of its own (exec, timeout, xargs) is given "$EUCLID_WINE_LOADER".
wine() { "$EUCLID_WINE_LOADER" "$@"; }
wineboot() { "$EUCLID_WINE_LOADER" wineboot.exe "$@"; }
# winepath is tried again, three times at most, when it fails with nothing to show: on a
# busy machine a Wine program started just as the prefix's server is shutting down now and
# then ends at once with 1, without a word (seen in the installer tests, four at a time on
# two cores).
winepath() {
  local _ out
  for _ in 1 2 3; do
    if out=$("$EUCLID_WINE_LOADER" winepath.exe "$@"); then
      printf '%s\n' "$out"
      return 0
    fi
    [ -z "$out" ] || break
    sleep 0.5
  done
  return 1
}

# The Tahoma-compatible face Wine ships (fonts-wine). Debian's Wine 8 does not find its
# own font folder (it looks for it as ".../share/wine\../fonts", which its path lookup
# cannot resolve), so its programs see no Tahoma at all. Windows has Tahoma in its Fonts
# folder, and so gets the test's prefix.
EUCLID_WINE_FONTS=/usr/share/wine/fonts

# The prefix's registry on top of Wine's defaults:
# - Tahoma registered as Windows registers its fonts; its regular file only, since the
#   bold one of fonts-wine renders light and wide, hardly bold at all: without it Windows
#   emboldens the regular face, as the Linux program does;
# - Courier New, which Windows has and Wine lacks, replaced by the face with its metrics,
#   the way Wine's own font replacements are given;
# - no crash dialog: a program that crashes ends, and its test fails, instead of waiting
#   for someone to close the dialog.
euclid_wine_registry() {
  cat <<'REG'
REGEDIT4

[HKEY_LOCAL_MACHINE\Software\Microsoft\Windows NT\CurrentVersion\Fonts]
"Tahoma (TrueType)"="tahoma.ttf"

[HKEY_CURRENT_USER\Software\Wine\Fonts\Replacements]
"Courier New"="Liberation Mono"

[HKEY_CURRENT_USER\Software\Wine\WineDbg]
"ShowCrashDialog"=dword:00000000
REG
}

# euclid_wine_prefix_new DIR: makes DIR a new Wine prefix and exports WINEPREFIX. DIR must
# not exist or be empty. Nothing is downloaded and no window is shown.
#
# Setting a prefix up takes Wine some fifteen seconds. Where EUCLID_WINE_TEMPLATE names a
# prefix made by euclid_wine_template_new, DIR is a copy of it instead: the same new
# prefix, since nothing has run in the template since it was made. It must be of the
# prefix's kind; told to report another Windows than the template does, the copy is.
euclid_wine_prefix_new() {
  local dir=$1
  mkdir -p "$dir"
  if [ -n "$(ls -A "$dir")" ]; then
    echo "FAIL: $dir is not empty; a test's prefix is always a new one" >&2
    return 1
  fi
  export WINEPREFIX=$dir
  local template=${EUCLID_WINE_TEMPLATE:-}
  if [ -n "$template" ]; then
    local arch='' windows=''
    if [ ! -f "$template.done" ] || ! read -r arch windows <"$template.done"; then
      echo "FAIL: $template is not a finished prefix (euclid_wine_template_new)" >&2
      return 1
    fi
    if [ "$arch" != "$EUCLID_WINE_ARCH" ]; then
      echo "FAIL: $template is a $arch prefix, not $EUCLID_WINE_ARCH" >&2
      return 1
    fi
    cp -a "$template/." "$dir/" || { echo "FAIL: $template could not be copied" >&2; return 1; }
    if [ "$windows" != "$EUCLID_WINE_WINDOWS" ]; then
      euclid_wine_windows || return 1
    fi
    return 0
  fi
  if ! euclid_wine_boot "$dir"; then
    # Seen once in CI: wineboot gave up at once ("could not load kernel32.dll"), where
    # every run before and after on the same machine set the prefix up. So it gets one
    # more try in a new folder, with the first try's Wine server stopped, and with Wine's
    # error messages on, so that a failure that stays says why.
    echo "warning: wineboot could not make the prefix $dir; trying once more:" >&2
    sed 's/^/    /' "$dir.log" >&2
    wineserver --kill 2>/dev/null || true
    rm -rf "$dir"
    mkdir -p "$dir"
    if ! WINEDEBUG=err+all euclid_wine_boot "$dir"; then
      echo "FAIL: wineboot could not make the prefix $dir ($(wine --version 2>&1)):" >&2
      sed 's/^/    /' "$dir.log" >&2
      df -h "$dir" /tmp >&2
      return 1
    fi
  fi
  rm -f "$dir.log"
  cp "$EUCLID_WINE_FONTS/tahoma.ttf" "$dir/drive_c/windows/Fonts/tahoma.ttf" ||
    { echo "FAIL: no $EUCLID_WINE_FONTS/tahoma.ttf (fonts-wine)" >&2; return 1; }
  euclid_wine_registry | DISPLAY='' euclid_wine_merge_registry test ||
    { echo "FAIL: the prefix's registry could not be set" >&2; return 1; }
  euclid_wine_windows
}

# euclid_wine_windows: has the prefix in WINEPREFIX report EUCLID_WINE_WINDOWS, as
# winecfg's "Windows version" sets it. Wine's own default for a new prefix differs between
# its versions, and setup.exe chooses its build by it.
euclid_wine_windows() {
  if ! DISPLAY='' wine winecfg.exe -v "$EUCLID_WINE_WINDOWS" >/dev/null 2>&1 || ! wineserver --wait; then
    echo "FAIL: winecfg could not set $WINEPREFIX to $EUCLID_WINE_WINDOWS" >&2
    return 1
  fi
}

# euclid_wine_boot DIR: has Wine set up the prefix DIR (WINEPREFIX), its messages in
# DIR.log. Without a display Wine sets the prefix up on its null driver; a display the
# caller has is no concern of this step.
euclid_wine_boot() {
  DISPLAY='' wineboot --init >"$1.log" 2>&1 && wineserver --wait
}

# euclid_wine_merge_registry NAME: merges the .reg text on standard input into the prefix
# in WINEPREFIX, as regedit imports a file (C:\euclid-NAME.reg while it does), and waits
# for the Wine server to have written it.
euclid_wine_merge_registry() {
  local reg=$WINEPREFIX/drive_c/euclid-$1.reg status=0
  cat >"$reg" || return 1
  wine regedit /S "C:\\euclid-$1.reg" && wineserver --wait || status=1
  rm -f "$reg"
  return "$status"
}

# euclid_wine_template_new DIR: makes DIR a new prefix for euclid_wine_prefix_new to copy,
# marked finished (DIR.done) once its Wine server has stopped, and never run in again.
euclid_wine_template_new() {
  local dir=$1
  rm -rf "$dir" "$dir.done"
  (EUCLID_WINE_TEMPLATE='' euclid_wine_prefix_new "$dir") || return 1
  echo "$EUCLID_WINE_ARCH $EUCLID_WINE_WINDOWS" >"$dir.done"
}

# euclid_wine_end: stops the prefix's Wine server, and with it every Windows process still
# running in it, then removes the prefix. Safe to call more than once and when no prefix
# was made; meant for the caller's EXIT trap.
euclid_wine_end() {
  [ -n "${WINEPREFIX:-}" ] || return 0
  if [ -d "$WINEPREFIX" ]; then wineserver --kill 2>/dev/null || true; fi
  # The server saves the registry as it goes down; only then is the prefix free to go.
  wineserver --wait 2>/dev/null || true
  rm -rf "$WINEPREFIX" "$WINEPREFIX.log"
  unset WINEPREFIX
}

# euclid_wine_path FILE: the Windows path of a Linux file, as a Windows program is given it.
euclid_wine_path() {
  winepath --windows "$1" 2>/dev/null
}
