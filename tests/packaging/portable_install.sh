#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The portable tarball's install.sh as teachers and administrators run it: installed for
# one user, upgraded, removed by the installed copy, the home folder must be exactly as it
# was; the menu entry must be valid, start the installed program by its path and find its
# icon the way desktops look icons up; a list of installed files edited by someone else
# must not make removal touch anything outside the install; wrong calls must fail clearly
# and change nothing.
#
#   portable_install.sh <euclid-<version>-linux-x86_64.tar.gz or the folder it unpacks to>
#
# The per-user installs run as the user running the test, or as nobody when that is root,
# since root's install is the one for every user. That one, into /usr/local, and the one
# into /opt/euclid run only as root with EUCLID_PORTABLE_SUITE_TESTED set, which the
# portable round (scripts/portable.sh) sets inside its disposable roots: anywhere else they
# would change the machine. desktop-file-validate (desktop-file-utils) checks the entries
# when it is there.
set -euo pipefail

input=$1
app_id=io.github.euclid_demo

failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

work=$(mktemp -d)
# A home folder made read-only by a case must not keep the clean-up from removing it.
trap 'chmod -R u+rwX "$work" 2>/dev/null; rm -rf "$work"' EXIT
# The installing user, when not the caller, must reach the trees and homes inside.
chmod 0755 "$work"
cd "$work"

# --- The tarball ---------------------------------------------------------------------------

if [ -d "$input" ]; then
  cp -a "$input" "$work/tree"
else
  mkdir "$work/unpacked"
  tar -C "$work/unpacked" -xzf "$input"
  top=("$work"/unpacked/*)
  want=$(basename "$input" .tar.gz)
  if [ "${#top[@]}" -eq 1 ] && [ "${top[0]##*/}" = "$want" ]; then
    pass "the tarball unpacks to the one folder $want/"
  else
    fail "the tarball unpacks to ${top[*]##*/}, not to $want/ alone"
  fi
  mv "${top[0]}" "$work/tree"
fi
tree=$work/tree
if [ -x "$tree/install.sh" ]; then
  pass "install.sh in the tarball, executable"
else
  fail "no executable install.sh in the tarball"
fi

# An earlier release as the upgrade replaces it: one icon size and one document more,
# which the upgrade must take away with the rest of it.
cp -a "$tree" "$work/old"
mkdir -p "$work/old/share/icons/hicolor/512x512/apps"
cp "$tree/share/icons/hicolor/256x256/apps/euclid.png" "$work/old/share/icons/hicolor/512x512/apps/"
echo "older notes" >"$work/old/share/doc/euclid/NEWS"
chmod -R a+rX "$tree" "$work/old"

command -v desktop-file-validate >/dev/null ||
  echo "note: no desktop-file-validate (desktop-file-utils) here: the menu entries go unvalidated"

# --- Running as the installing user ----------------------------------------------------------

if [ "$EUID" -eq 0 ]; then
  user_uid=$(id -u nobody)
  user_gid=$(id -g nobody)
  as_user() { setpriv --reuid="$user_uid" --regid="$user_gid" --clear-groups "$@"; }
  user_owns() { chown -R "$user_uid:$user_gid" "$@"; }
  echo "note: the per-user installs run as nobody, as root's would go to /usr/local"
else
  as_user() { "$@"; }
  user_owns() { :; }
fi

# The caller's session must not choose the folders: the installs see only the home given.
no_xdg=()
for var in $(compgen -e); do
  [[ $var == XDG_* ]] && no_xdg+=(-u "$var")
done

# in_home HOME DATA_HOME COMMAND...: COMMAND as the installing user, with HOME, and with
# XDG_DATA_HOME only when DATA_HOME is not empty.
in_home() {
  local home=$1 data=$2
  shift 2
  as_user env "${no_xdg[@]}" HOME="$home" ${data:+XDG_DATA_HOME="$data"} "$@"
}

# run WANT_STATUS COMMAND...: COMMAND's status is WANT_STATUS; its output is kept in
# $work/out, and shown when the status is another.
run() {
  local want=$1 status=0
  shift
  "$@" >"$work/out" 2>&1 || status=$?
  if [ "$status" -ne "$want" ]; then
    sed 's/^/    /' "$work/out" >&2
    return 1
  fi
}

# listing DIR: every path under DIR with its type and mode, to compare before and after.
listing() { find "$1" -printf '%y %m %p\n' | LC_ALL=C sort; }

# same_listing LABEL BEFORE DIR: DIR's listing is BEFORE.
same_listing() {
  local now
  now=$(listing "$3")
  if [ "$now" = "$2" ]; then
    pass "$1"
  else
    fail "$1: $(diff <(echo "$2") <(echo "$now") | grep '^[<>]' | head -n 20)"
  fi
}

# --- The menu entry, read as desktops read it ------------------------------------------------

# entry_value FILE KEY [GROUP]: the value of KEY in the group GROUP (Desktop Entry unless
# given) of FILE, unescaped as a string (\s \n \t \r \\).
entry_value() {
  local raw out='' c group=${3:-Desktop Entry}
  raw=$(awk -v group="[$group]" -v key="$2" '
    /^\[/ { inside = ($0 == group); next }
    inside && index($0, key) == 1 && substr($0, length(key) + 1) ~ /^[ \t]*=/ {
      sub(/^[^=]*=[ \t]*/, ""); print; exit
    }' "$1")
  while [ -n "$raw" ]; do
    c=${raw:0:1}
    raw=${raw:1}
    if [ "$c" = "\\" ] && [ -n "$raw" ]; then
      case ${raw:0:1} in
        s) c=' ' ;;
        n) c=$'\n' ;;
        t) c=$'\t' ;;
        r) c=$'\r' ;;
        \\) c="\\" ;;
        *) c="\\${raw:0:1}" ;;
      esac
      raw=${raw:1}
    fi
    out+=$c
  done
  printf '%s' "$out"
}

# exec_words COMMAND_LINE: the arguments of an Exec command line, each unquoted, with %% as
# %, each ended by a NUL.
exec_words() {
  local line=$1 word c percent='%%'
  while [ -n "$line" ]; do
    line=${line#"${line%%[! ]*}"}
    [ -n "$line" ] || break
    word=''
    if [ "${line:0:1}" = '"' ]; then
      line=${line:1}
      while :; do
        [ -n "$line" ] || return 1
        c=${line:0:1}
        line=${line:1}
        case $c in
          '"') break ;;
          \\) c=${line:0:1}; line=${line:1} ;;
        esac
        word+=$c
      done
    else
      word=${line%% *}
      line=${line:${#word}}
    fi
    printf '%s\0' "${word//"$percent"/%}"
  done
}

# icon_lookup NAME DATA_DIRS: the first file of the icon NAME that an XDG icon lookup in the
# hicolor theme finds, DATA_DIRS being the data folders in order, separated by ":".
icon_lookup() {
  local name=$1 base file ext
  local -a bases
  IFS=: read -r -a bases <<<"$2"
  for base in "${bases[@]}"; do
    for ext in png svg xpm; do
      for file in "$base"/icons/hicolor/*/apps/"$name.$ext"; do
        [ -f "$file" ] && { printf '%s' "$file"; return 0; }
      done
    done
  done
  return 1
}

# check_entry LABEL ENTRY EXE GUIDE: ENTRY is valid, starts EXE by its path, its guide action
# opens GUIDE, the tarball's guide, and it is the tarball's entry in everything else.
check_entry() {
  local label=$1 entry=$2 exe=$3 guide=$4 program words
  if command -v desktop-file-validate >/dev/null; then
    if out=$(desktop-file-validate "$entry" 2>&1); then
      pass "$label: the menu entry passes desktop-file-validate${out:+ ($out)}"
    else
      fail "$label: desktop-file-validate: $out"
    fi
  fi
  mapfile -d '' -t words < <(exec_words "$(entry_value "$entry" Exec)")
  program=${words[0]:-}
  if [ "$program" = "$exe" ]; then
    pass "$label: Exec starts $exe"
  else
    fail "$label: Exec is '$(grep -m1 '^Exec=' "$entry")', which starts '$program', not $exe"
  fi
  mapfile -d '' -t words < <(exec_words "$(entry_value "$entry" Exec "Desktop Action guide")")
  if [ "$(entry_value "$entry" Actions)" = "guide;" ] && [ "${#words[@]}" -eq 2 ] &&
     [ "${words[0]}" = xdg-open ] && [ "${words[1]}" = "$guide" ] &&
     cmp -s "$guide" "$tree/share/doc/euclid/guide-ru.pdf"; then
    pass "$label: the guide's action opens $guide"
  else
    fail "$label: the guide's action runs '${words[*]}', not xdg-open with the installed $guide"
  fi
  if [ "$(entry_value "$entry" TryExec)" = "$exe" ]; then
    pass "$label: TryExec is $exe"
  else
    fail "$label: TryExec is '$(grep '^TryExec=' "$entry" || true)'"
  fi
  if diff <(grep -v '^\(Try\)\?Exec=' "$tree/share/applications/$app_id.desktop") \
          <(grep -v '^\(Try\)\?Exec=' "$entry") >/dev/null; then
    pass "$label: the rest of the menu entry as in the tarball"
  else
    fail "$label: the menu entry differs from the tarball's beyond Exec and TryExec"
  fi
}

# check_installed LABEL EXE MENU DATA LICENCES STATE DATA_DIRS: the install of LABEL has the
# program at EXE, the menu entry, icons and metainfo in MENU, the manual pages in DATA, the
# licences in LICENCES, the list and the copy of install.sh in STATE, and the icon lookup
# in DATA_DIRS finds the icon in MENU first.
check_installed() {
  local label=$1 exe=$2 menu=$3 data=$4 lic=$5 state=$6 dirs=$7 icon found
  if [ -x "$exe" ] && cmp -s "$exe" "$tree/euclid"; then
    pass "$label: $exe, executable"
  else
    fail "$label: no executable $exe from the tarball"
  fi
  if [ -f "$menu/applications/$app_id.desktop" ]; then
    check_entry "$label" "$menu/applications/$app_id.desktop" "$exe" "$data/doc/euclid/guide-ru.pdf"
    icon=$(entry_value "$menu/applications/$app_id.desktop" Icon)
    if found=$(icon_lookup "$icon" "$dirs") && [[ $found == "$menu/icons/hicolor/"* ]]; then
      pass "$label: the icon '$icon' found at $found"
    else
      fail "$label: the icon '$icon' is not found in $menu/icons/hicolor first (found: ${found:-none})"
    fi
  else
    fail "$label: no menu entry $menu/applications/$app_id.desktop"
  fi
  if cmp -s "$menu/metainfo/$app_id.metainfo.xml" "$tree/share/metainfo/$app_id.metainfo.xml"; then
    pass "$label: the metainfo in $menu/metainfo"
  else
    fail "$label: no metainfo in $menu/metainfo"
  fi
  if cmp -s "$data/man/man1/euclid.1.gz" "$tree/share/man/man1/euclid.1.gz" &&
     cmp -s "$data/man/ru/man1/euclid.1.gz" "$tree/share/man/ru/man1/euclid.1.gz"; then
    pass "$label: the manual pages in $data/man"
  else
    fail "$label: no manual pages in $data/man"
  fi
  if cmp -s "$lic/LICENSE" "$tree/LICENSE" && diff -r "$lic/licences" "$tree/licences" >/dev/null; then
    pass "$label: LICENSE and licences/ in $lic"
  else
    fail "$label: no LICENSE and licences/ in $lic"
  fi
  if [ -x "$state/install.sh" ] && cmp -s "$state/install.sh" "$tree/install.sh" &&
     [ -s "$state/installed-files" ]; then
    pass "$label: install.sh and its list in $state"
  else
    fail "$label: no copy of install.sh with its list in $state"
  fi
  if [ -e "$menu/icons/hicolor/512x512" ] || [ -e "$data/doc/euclid/NEWS" ]; then
    fail "$label: the upgrade left the earlier release's own files"
  fi
}

# --- Installs for one user ------------------------------------------------------------------

# populate HOME: a home that has had other programs installed: the folders the install
# writes in exist with other files, which removal must leave with their folders, and a
# link out of ~/.local/share that removal must not follow. Its hicolor folder is a theme
# of its own (index.theme), whose icon cache the install makes and removal takes again.
populate() {
  local home=$1
  mkdir -p "$home/.local/bin" "$home/.local/share/applications" \
           "$home/.local/share/icons/hicolor/48x48/apps" "$home/.local/share/doc"
  printf '[Icon Theme]\nName=Hicolor\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n' \
    >"$home/.local/share/icons/hicolor/index.theme"
  echo '#!/bin/sh' >"$home/.local/bin/other"
  chmod +x "$home/.local/bin/other"
  printf '[Desktop Entry]\nType=Application\nName=Other\nExec=other\n' \
    >"$home/.local/share/applications/other.desktop"
  cp "$tree/share/icons/hicolor/48x48/apps/euclid.png" "$home/.local/share/icons/hicolor/48x48/apps/other.png"
  mkdir "$work/outside"
  ln -s "$work/outside" "$home/.local/share/escape"
}

# The homes: a plain one, one whose path has a space and Cyrillic letters, one with the
# characters a menu entry's Exec must quote or escape, one lived in (populate), and one
# whose XDG_DATA_HOME is elsewhere, where the desktop then looks for the menu entry.
#   label | home folder | XDG_DATA_HOME below the home, or - | populate or -
user_cases=(
  "plain home|home|-|-"
  "home with a space|дом учителя|-|-"
  "home with reserved characters|a \$b \"c\" 'd' \\e %f ~(g)|-|-"
  "home with other programs|lived in|-|populate"
  "XDG_DATA_HOME set|home xdg|my data|-"
)

user_install() {
  local label=$1 home=$work/$2 data_rel=$3 setup=$4 data data_env='' before
  mkdir "$home"
  [ "$setup" = - ] || "$setup" "$home"
  user_owns "$home"
  data=$home/.local/share
  if [ "$data_rel" != - ]; then
    data=$home/$data_rel
    data_env=$data
  fi
  before=$(listing "$home")
  local install=(in_home "$home" "$data_env" "$work/old/install.sh")
  if ! run 0 "${install[@]}"; then
    fail "$label: install failed"
    return
  fi
  pass "$label: installed"
  install=(in_home "$home" "$data_env" "$tree/install.sh")
  if ! run 0 "${install[@]}"; then
    fail "$label: the upgrade failed"
    return
  fi
  pass "$label: installed over the earlier release"
  check_installed "$label" "$home/.local/bin/euclid" "$data" "$data" "$data/doc/euclid" \
    "$data/euclid" "$data:/usr/local/share:/usr/share"
  if run 0 in_home "$home" "$data_env" "$data/euclid/install.sh" --uninstall; then
    pass "$label: removed by the installed install.sh"
  else
    fail "$label: --uninstall failed"
  fi
  same_listing "$label: the home exactly as before the install" "$before" "$home"
}

for case_ in "${user_cases[@]}"; do
  IFS='|' read -r label folder data_rel setup <<<"$case_"
  user_install "$label" "$folder" "$data_rel" "$setup"
done

# A program installed later into the folders this install made: removal must leave its
# files, and so those folders, and take only this program's own.
home=$work/later
mkdir "$home"
user_owns "$home"
if run 0 in_home "$home" "" "$tree/install.sh"; then
  as_user touch "$home/.local/bin/later" "$home/.local/share/applications/later.desktop"
  run 0 in_home "$home" "" "$home/.local/share/euclid/install.sh" --uninstall ||
    fail "a program installed later: --uninstall failed"
  left=$(cd "$home" && find . ! -type d | LC_ALL=C sort | tr '\n' ' ')
  if [ "$left" = "./.local/bin/later ./.local/share/applications/later.desktop " ]; then
    pass "a program installed later: its files kept, this program's all gone"
  else
    fail "a program installed later: left in the home: $left"
  fi
else
  fail "a program installed later: install failed"
fi

# --- Wrong calls: a clear message, the status, and nothing changed ---------------------------

no_metainfo() { rm "$work/broken/share/metainfo/$app_id.metainfo.xml"; }
read_only_home() { chmod 0555 "$1"; }
foreign_euclid() { mkdir -p "$1/.local/bin"; echo 'not ours' >"$1/.local/bin/euclid"; }

#   label | setup or - | option or - | status | what the message must say
error_cases=(
  "an unknown option|-|--frobnicate|2|Неизвестный параметр: --frobnicate"
  "--opt as a normal user|-|--opt|1|sudo"
  "a tarball without its metainfo|no_metainfo|-|1|share/metainfo/$app_id.metainfo.xml"
  "a home that cannot be written|read_only_home|-|1|нет права записи"
  "a ~/.local/bin/euclid of another install|foreign_euclid|-|1|.local/bin/euclid"
  "--uninstall with nothing installed|-|--uninstall|1|не установлена"
)
for case_ in "${error_cases[@]}"; do
  IFS='|' read -r label setup option status message <<<"$case_"
  home=$work/error-home
  rm -rf "$home" "$work/broken"
  cp -a "$tree" "$work/broken"
  mkdir "$home"
  [ "$setup" = - ] || "$setup" "$home"
  user_owns "$home"
  chmod -R a+rX "$work/broken"
  before=$(listing "$home")
  args=()
  [ "$option" = - ] || args=("$option")
  if run "$status" in_home "$home" "" "$work/broken/install.sh" "${args[@]}"; then
    pass "$label: status $status"
  else
    fail "$label: not status $status"
  fi
  if grep -qF -- "$message" "$work/out"; then
    pass "$label: the message says '$message'"
  else
    fail "$label: the message does not say '$message': $(cat "$work/out")"
  fi
  same_listing "$label: the home unchanged" "$before" "$home"
  chmod u+w "$home"
done

# --- A list of installed files edited by someone else ----------------------------------------

# Removal must take the install's files and nothing the edited list adds: a file and an
# empty folder outside the home, a file of the home outside ~/.local named through "..",
# a file reached through a link out of ~/.local/share, a relative path and a line of no kind.
home="$work/edited list"
mkdir "$home" "$work/elsewhere" "$work/elsewhere/empty"
mkdir -p "$home/.local/share"
echo keep >"$work/elsewhere/victim"
echo keep >"$home/victim"
echo keep >"$work/elsewhere/through-link"
ln -s "$work/elsewhere" "$home/.local/share/link"
user_owns "$home" "$work/elsewhere"
before=$(listing "$home")
before_elsewhere=$(listing "$work/elsewhere")
if run 0 in_home "$home" "" "$tree/install.sh"; then
  list=$home/.local/share/euclid/installed-files
  as_user tee -a "$list" >/dev/null <<LIST
file $work/elsewhere/victim
dir $work/elsewhere/empty
file $home/.local/share/../../victim
file $home/.local/share/link/through-link
dir $home/.local/share/link
file relative/victim
victim $work/elsewhere/victim
LIST
  # Run without the tarball's pieces, the installed copy only removes.
  if run 1 in_home "$home" "" "$home/.local/share/euclid/install.sh"; then
    pass "edited list: the installed install.sh refuses to install"
  else
    fail "edited list: the installed install.sh did not refuse to install"
  fi
  if run 1 in_home "$home" "" "$home/.local/share/euclid/install.sh" --uninstall; then
    pass "edited list: --uninstall reports the foreign entries (status 1)"
  else
    fail "edited list: --uninstall did not report the foreign entries with status 1"
  fi
  same_listing "edited list: the home as before the install, its other files kept" "$before" "$home"
  same_listing "edited list: nothing outside the home removed" "$before_elsewhere" "$work/elsewhere"
else
  fail "edited list: install failed"
fi

# --- Installs for every user ----------------------------------------------------------------

# system_install LABEL OPTION EXE DATA LICENCES STATE: installed as root with OPTION, upgraded,
# checked, removed by the installed copy. Root's umask here is the strictest: what every user
# runs must still be readable by every user.
system_install() {
  local label=$1 option=$2 exe=$3 data=$4 lic=$5 state=$6 unreadable
  local args=()
  [ -z "$option" ] || args=("$option")
  if ! run 0 env "${no_xdg[@]}" bash -c 'umask 077 && "$@"' - "$work/old/install.sh" "${args[@]}"; then
    fail "$label: install failed"
    return
  fi
  pass "$label: installed"
  if ! run 0 env "${no_xdg[@]}" bash -c 'umask 077 && "$@"' - "$tree/install.sh" "${args[@]}"; then
    fail "$label: the upgrade failed"
    return
  fi
  pass "$label: installed over the earlier release"
  check_installed "$label" "$exe" /usr/local/share "$data" "$lic" "$state" /usr/local/share:/usr/share
  unreadable=$(find "$exe" /usr/local/share/applications /usr/local/share/icons \
    /usr/local/share/metainfo "$data/man" "$lic" "$state" \( -type d ! -perm -0555 \) -o ! -perm -0444)
  if [ -z "$unreadable" ]; then
    pass "$label: everything readable by every user"
  else
    fail "$label: not readable by every user: $unreadable"
  fi
  if run 0 "$state/install.sh" "${args[@]}" --uninstall; then
    pass "$label: removed by the installed install.sh"
  else
    fail "$label: --uninstall failed"
  fi
}

if [ "$EUID" -ne 0 ] || [ -z "${EUCLID_PORTABLE_SUITE_TESTED:-}" ]; then
  echo "skipped: the installs for every user (/usr/local, /opt/euclid) run only as root" \
       "in a disposable root, with EUCLID_PORTABLE_SUITE_TESTED set"
else
  mkdir -p /opt
  before_local=$(listing /usr/local)
  before_opt=$(listing /opt)
  system_install "/usr/local" "" /usr/local/bin/euclid /usr/local/share /usr/local/share/doc/euclid \
    /usr/local/share/euclid
  system_install "/opt/euclid" --opt /opt/euclid/bin/euclid /opt/euclid/share /opt/euclid /opt/euclid
  same_listing "/usr/local exactly as before" "$before_local" /usr/local
  same_listing "/opt exactly as before" "$before_opt" /opt

  # Both installs put the menu entry in /usr/local/share: the second must not take the
  # first's, which removing either would then take from the other.
  if run 0 "$tree/install.sh"; then
    if run 1 "$tree/install.sh" --opt; then
      pass "--opt refused over the install in /usr/local"
    else
      fail "--opt installed over the install in /usr/local"
    fi
    same_listing "/opt untouched by the refused --opt" "$before_opt" /opt
    run 0 /usr/local/share/euclid/install.sh --uninstall || fail "/usr/local: second --uninstall failed"
  else
    fail "/usr/local: install failed"
  fi
  same_listing "/usr/local exactly as before, once more" "$before_local" /usr/local

  # A normal user, with the tarball readable: --opt must refuse before touching /opt.
  if run 1 in_home "$work/error-home" "" "$tree/install.sh" --opt; then
    pass "--opt refused to nobody"
  else
    fail "--opt not refused to nobody"
  fi
  same_listing "/opt untouched by nobody's --opt" "$before_opt" /opt
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
