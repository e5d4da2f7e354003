#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the portable program from its unpacked tarball, so that the desktop's menu shows
# it, and removes it again:
#
#   ./install.sh                 for the user who runs it: ~/.local/bin/euclid, the rest in
#                                ~/.local/share, or in $XDG_DATA_HOME when that is set, since
#                                that is where the desktop then looks for menu entries and icons
#   sudo ./install.sh            for every user: /usr/local/bin and /usr/local/share
#   sudo ./install.sh --opt      for every user: everything in /opt/euclid, and the menu entry,
#                                icons and metainfo in /usr/local/share, where every desktop looks
#   ... --uninstall              removes what the same kind of install made
#
# Every file and folder an install makes is written down, as it is made, in a list
# (installed-files) beside a copy of this script, so that removal needs no tarball and takes
# exactly what the list names: only paths under the install's own prefixes, never through
# a symbolic link out of them, and only folders the install made, once they are empty.
# Installing again the same way is an upgrade: the earlier install goes first, by its list.
#
# Written for bash 4.4 or later with coreutils, sed, grep and find only: the oldest systems
# the program runs on (Debian 11, ALT, Astra, RED OS, Ubuntu 20.04) have no more for sure.
# Its messages are in Russian: teachers and school administrators read them.

# Before anything bash-only: run by sh, the script would stop at a syntax error nobody
# can make sense of.
if [ -z "${BASH_VERSION:-}" ] || [ "${BASH_VERSINFO[0]}${BASH_VERSINFO[1]}" -lt 44 ] 2>/dev/null; then
  echo "Этот сценарий нужно запускать в bash 4.4 или новее: bash install.sh" >&2
  exit 1
fi
set -euo pipefail

app_id=io.github.euclid_demo
# The first line of installed-files: says what the file is, and which form of it, should a
# later installer read an earlier one's list.
manifest_header='# euclid installed-files 1'

help() {
  cat <<'HELP'
Установка программы «Алгоритм Евклида» из распакованного архива и её удаление.

Использование:
  ./install.sh               установить для себя: программа — ~/.local/bin/euclid,
                             остальное — в ~/.local/share (или в $XDG_DATA_HOME,
                             если эта переменная задана)
  sudo ./install.sh          установить для всех пользователей в /usr/local
  sudo ./install.sh --opt    установить для всех пользователей в /opt/euclid;
                             пункт меню, значки и описание — в /usr/local/share

Параметры:
  --opt          установка в /opt/euclid (только с правами администратора)
  --uninstall    удалить программу, установленную тем же способом; для этого
                 не нужен архив, установленная копия сценария лежит рядом
                 со списком установленных файлов:
                   ~/.local/share/euclid/install.sh --uninstall
                   sudo /usr/local/share/euclid/install.sh --uninstall
                   sudo /opt/euclid/install.sh --opt --uninstall
  -h, --help     показать эту справку

Повторная установка тем же способом сначала удаляет прежнюю: так программа
обновляется. Удаляется только то, что записано в списке установленных файлов:
  ~/.local/share/euclid/installed-files (или $XDG_DATA_HOME/euclid/installed-files),
  /usr/local/share/euclid/installed-files, /opt/euclid/installed-files.
Удаление для себя ищет список там же, где его оставила установка, поэтому
XDG_DATA_HOME при удалении должна быть той же, что при установке.

Коды завершения: 0 — готово, 1 — ошибка, 2 — неверные параметры.

In English: ./install.sh installs for the current user into ~/.local, as root into
/usr/local, as root with --opt into /opt/euclid; --uninstall removes that install.
HELP
}

say() { printf '%s\n' "$@"; }
warn() { printf '%s\n' "$*" >&2; }
die() {
  printf 'Ошибка: %s\n' "$1" >&2
  shift
  [ "$#" -eq 0 ] || printf '%s\n' "$@" >&2
  exit 1
}

# shell_word PATH: PATH as one word for a command line shown to the reader.
shell_word() { printf '%q' "$1"; }

# --- Where each kind of install puts things --------------------------------------------

# clean_path PATH: PATH without "." and ".." components and doubled slashes, as written:
# the list of installed files must hold paths that removal accepts as they stand.
clean_path() {
  local path
  path=$(realpath -ms -- "$1") || return 1
  [ "$path" = / ] && path=
  printf '%s' "$path"
}

# set_layout: the folders of the kind of install asked for ($opt and the user running the
# script), the prefixes all of them lie under, and the list of installed files.
set_layout() {
  if [ -n "$opt" ]; then
    [ "$EUID" -eq 0 ] ||
      die "установка в /opt/euclid — для всех пользователей, для неё нужны права администратора." \
          "Запустите: sudo $(shell_word "$0") --opt${uninstall:+ --uninstall}" \
          "или без --opt, чтобы установить только для себя в ~/.local."
    mode=opt
    bindir=/opt/euclid/bin
    datadir=/opt/euclid/share
    menudir=/usr/local/share
    licdir=/opt/euclid
    statedir=/opt/euclid
    prefixes=(/opt/euclid /usr/local/share)
    umask 022
  elif [ "$EUID" -eq 0 ]; then
    mode=system
    bindir=/usr/local/bin
    datadir=/usr/local/share
    menudir=$datadir
    licdir=$datadir/doc/euclid
    statedir=$datadir/euclid
    prefixes=(/usr/local)
    # Files for every user must be readable by every user, whatever root's umask is.
    umask 022
  else
    mode=user
    [[ ${HOME:-} == /* ]] || die "не задана домашняя папка (переменная HOME)."
    [ -d "$HOME" ] || die "домашней папки $HOME нет."
    local home data
    home=$(clean_path "$HOME")
    data=$home/.local/share
    # XDG_DATA_HOME counts only when absolute: a relative one is to be ignored.
    if [[ ${XDG_DATA_HOME:-} == /* ]]; then
      data=$(clean_path "$XDG_DATA_HOME")
    fi
    bindir=$home/.local/bin
    datadir=$data
    menudir=$data
    licdir=$data/doc/euclid
    statedir=$data/euclid
    prefixes=("$home/.local")
    [[ $data == "$home/.local" || $data == "$home/.local"/* ]] || prefixes+=("$data")
  fi
  manifest=$statedir/installed-files
  local p
  for p in "${prefixes[@]}"; do
    # Control characters would break the lines of the list and of the menu entry.
    [[ $p != *[[:cntrl:]]* ]] || die "в пути $p есть управляющие символы; установка в него невозможна."
  done
  # The modes of what is made: the umask's, but never more than a program's and its data's.
  local mask
  mask=$(umask)
  dir_mode=$(printf '%o' $(( 0755 & ~mask )))
  exec_mode=$dir_mode
  data_mode=$(printf '%o' $(( 0644 & ~mask )))
}

# lexically_inside PATH: PATH is absolute, has no ".", ".." or empty components and is one
# of the prefixes or under one of them, as written.
lexically_inside() {
  local path=$1 p
  [[ $path == /* && $path != */ && $path != *[[:cntrl:]]* ]] || return 1
  case "$path/" in
    *//* | */./* | */../*) return 1 ;;
  esac
  for p in "${prefixes[@]}"; do
    [[ $path == "$p" || $path == "$p"/* ]] && return 0
  done
  return 1
}

# physical DIR: sets $resolved to DIR with its symbolic links resolved. Stepping into DIR
# and back to / (where the script works, see the end) takes no process of its own, which
# the checks of every path would otherwise start by the hundred.
physical() {
  cd -P -- "$1" 2>/dev/null || return 1
  resolved=$PWD
  cd /
}

# resolves_inside PATH: PATH, which exists or whose folder does, is still inside its prefix
# with the symbolic links of its folders resolved: a link in the way leads nowhere else.
# The prefix itself may be a link (a home folder on another disk, say).
resolves_inside() {
  local path=$1 p folder
  for p in "${prefixes[@]}"; do
    [ "$path" = "$p" ] && return 0
    [[ $path == "$p"/* ]] || continue
    physical "${path%/*}" || return 1
    folder=$resolved
    physical "$p" || return 1
    [[ $folder/ == "$resolved"/* ]]
    return
  done
  return 1
}

inside_prefix() { lexically_inside "$1" && resolves_inside "$1"; }

# --- The list of installed files ---------------------------------------------------------

# read_manifest FILE: fills kinds[] and paths[] with the entries of FILE that removal may
# touch, and refused[] with the lines it must not: foreign paths are the sign of a list
# edited by someone else, and are reported rather than followed.
read_manifest() {
  local line kind path
  kinds=() paths=() refused=()
  while IFS= read -r line || [ -n "$line" ]; do
    [[ -z $line || $line == '#'* ]] && continue
    kind=${line%% *}
    path=${line#* }
    if [[ $line == *' '* ]] && [[ $kind == file || $kind == dir ]] && lexically_inside "$path"; then
      kinds+=("$kind")
      paths+=("$path")
    else
      refused+=("$line")
    fi
  done <"$1"
}

# remove_listed FILE: removes what the list FILE names, files first, then the list, then
# the folders the install made, the latest made (the deepest) first, each only when empty.
# Returns 1 when the list named something that was left alone for being outside the install.
remove_listed() {
  local list=$1 i path status=0
  read_manifest "$list"
  for path in "${refused[@]}"; do
    warn "Пропущена запись списка, она указывает не на установленную программу: $path"
    status=1
  done
  for i in "${!paths[@]}"; do
    path=${paths[i]}
    [ "${kinds[i]}" = file ] || continue
    [ -e "$path" ] || [ -L "$path" ] || continue
    if ! resolves_inside "$path"; then
      warn "Пропущен файл, путь к нему уходит по символической ссылке за пределы установки: $path"
      status=1
    elif [ -L "$path" ] || [ ! -d "$path" ]; then
      # A link itself goes, never what it points to.
      rm -f -- "$path"
    else
      warn "Оставлена папка на месте установленного файла: $path"
    fi
  done
  rm -f -- "$list"
  for (( i = ${#paths[@]} - 1; i >= 0; i-- )); do
    path=${paths[i]}
    [ "${kinds[i]}" = dir ] || continue
    if [ -L "$path" ]; then
      warn "Оставлена символическая ссылка на месте созданной папки: $path"
    elif [ -d "$path" ]; then
      if ! resolves_inside "$path"; then
        warn "Пропущена папка, путь к ней уходит по символической ссылке за пределы установки: $path"
        status=1
      elif ! rmdir -- "$path" 2>/dev/null; then
        say "Папка $path оставлена: в ней есть другие файлы."
      fi
    fi
  done
  return "$status"
}

# The list is written as the install goes, so that an install stopped half way can still
# be taken back. Until the list's own folder exists, its lines wait in pending[].
pending=()
list_open=
record() {
  if [ -n "$list_open" ]; then
    printf '%s %s\n' "$1" "$2" >>"$manifest"
  else
    pending+=("$1 $2")
  fi
}

open_list() {
  { say "$manifest_header"; printf '%s\n' "${pending[@]}"; } >"$manifest"
  chmod "$data_mode" "$manifest"
  list_open=1
}

# ensure_dir DIR: makes DIR and the folders above it that are missing, each inside a
# prefix, and lists each it made.
ensure_dir() {
  local dir=$1 missing=()
  while [ ! -d "$dir" ]; do
    if [ -e "$dir" ] || [ -L "$dir" ]; then
      die "$dir — не папка; установка туда невозможна."
    fi
    missing=("$dir" "${missing[@]}")
    dir=${dir%/*}
    [ -n "$dir" ] || dir=/
  done
  for dir in "${missing[@]}"; do
    inside_prefix "$dir" ||
      die "нет папки ${dir%/*}, а папок вне ${prefixes[*]} установка не создаёт."
    mkdir -m "$dir_mode" -- "$dir"
    record dir "$dir"
  done
}

# --- What the tarball holds and where it goes ---------------------------------------------

# check_tarball: every piece of the unpacked tarball the install needs is there.
check_tarball() {
  local missing=() piece
  for piece in euclid LICENSE "share/applications/$app_id.desktop" \
               "share/metainfo/$app_id.metainfo.xml" share/man/man1/euclid.1.gz \
               share/doc/euclid/copyright share/doc/euclid/guide-ru.pdf; do
    [ -f "$here/$piece" ] || missing+=("$piece")
  done
  [ -d "$here/licences" ] || missing+=(licences/)
  local icons=("$here"/share/icons/hicolor/*/apps/euclid.png)
  [ -f "${icons[0]}" ] || missing+=("share/icons/hicolor/<N>x<N>/apps/euclid.png")
  if [ "${#missing[@]}" -gt 0 ]; then
    if physical "$statedir" && [ "$here" = "$resolved" ]; then
      die "это установленная копия сценария, она умеет только удалять программу:" \
          "  $(shell_word "$self")${opt:+ --opt} --uninstall" \
          "Для установки запустите install.sh из папки распакованного архива."
    fi
    die "в папке $here нет частей программы:" "${missing[@]/#/  }" \
        "Распакуйте архив целиком и запустите install.sh из его папки."
  fi
  [ -x "$here/euclid" ] || die "файл $here/euclid не исполняемый; распакуйте архив заново (tar -xf)."
}

# plan: srcs[], dests[] and how[] (exec, data or entry, the menu entry that is rewritten)
# of every file the install makes.
srcs=() dests=() how=()
add() { srcs+=("$1"); dests+=("$2"); how+=("$3"); }

plan() {
  local rel
  add "$here/euclid" "$bindir/euclid" exec
  while IFS= read -r -d '' rel; do
    rel=${rel#./}
    case $rel in
      "applications/$app_id.desktop") add "$here/share/$rel" "$menudir/$rel" entry ;;
      applications/* | icons/* | metainfo/*) add "$here/share/$rel" "$menudir/$rel" data ;;
      *) add "$here/share/$rel" "$datadir/$rel" data ;;
    esac
  done < <(cd "$here/share" && find . -type f -print0 | sort -z)
  add "$here/LICENSE" "$licdir/LICENSE" data
  while IFS= read -r -d '' rel; do
    add "$here/licences/${rel#./}" "$licdir/licences/${rel#./}" data
  done < <(cd "$here/licences" && find . -type f -print0 | sort -z)
  add "$self" "$statedir/install.sh" exec
}

# --- The menu entry -----------------------------------------------------------------------

# exec_word PATH: PATH as the program of a menu entry's Exec key. Quoted when it holds a
# reserved character, with ", `, $ and \ escaped inside the quotes; % doubled, as it starts
# a field code; then every backslash escaped once more, as in any string value.
exec_word() {
  local s=$1
  if [[ $s == *[$' \t\n"\'\\><~|&;$*?#()`']* ]]; then
    s=${s//\\/\\\\}
    s=${s//\"/\\\"}
    s=${s//\`/\\\`}
    s=${s//\$/\\\$}
    s="\"$s\""
  fi
  s=${s//%/%%}
  printf '%s' "${s//\\/\\\\}"
}

# write_entry SOURCE EXE GUIDE: the menu entry SOURCE with the program named by its absolute
# path EXE, in Exec (the desktop runs it even when ~/.local/bin is not on PATH) and TryExec
# (the menu hides the entry once the program is gone), and the guide's action opening the
# installed GUIDE; every other line as it is. Fails unless both Exec lines were there.
write_entry() {
  local src=$1 exe=$2 guide=$3 line group='' key rest exec_key has_tryexec='' done_exec='' done_guide=''
  exec_key=$(exec_word "$exe")
  grep -q '^TryExec[[:space:]]*=' "$src" && has_tryexec=1
  while IFS= read -r line || [ -n "$line" ]; do
    [[ $line == '['*']' ]] && group=$line
    if [ "$group" = '[Desktop Action guide]' ] && [[ $line =~ ^Exec[[:space:]]*=[[:space:]]*xdg-open[[:space:]] ]]; then
      printf 'Exec=xdg-open %s\n' "$(exec_word "$guide")"
      done_guide=1
      continue
    fi
    if [[ $line =~ ^(Exec|TryExec)[[:space:]]*=[[:space:]]*euclid([[:space:]].*)?$ ]]; then
      key=${BASH_REMATCH[1]}
      rest=${BASH_REMATCH[2]}
      if [ "$key" = TryExec ]; then
        printf 'TryExec=%s\n' "${exe//\\/\\\\}"
        continue
      fi
      printf 'Exec=%s%s\n' "$exec_key" "$rest"
      if [ "$group" = '[Desktop Entry]' ]; then
        done_exec=1
        [ -n "$has_tryexec" ] || printf 'TryExec=%s\n' "${exe//\\/\\\\}"
      fi
      continue
    fi
    printf '%s\n' "$line"
  done <"$src"
  [ -n "$done_exec" ] && [ -n "$done_guide" ]
}

# --- The desktop's caches -----------------------------------------------------------------

# refresh_cache install|uninstall CACHE WHAT COMMAND...: brings the desktop's cache CACHE up
# to date with COMMAND. After an install, a cache it made is listed with its files; after a
# removal, only a cache that is still there (someone else's) is brought up to date, so that
# removal leaves the folders as they were.
refresh_cache() {
  local when=$1 cache=$2 what=$3 had=
  shift 3
  [ -e "$cache" ] && had=1
  [ "$when" = install ] || [ -n "$had" ] || return 0
  "$@" >/dev/null 2>&1 || warn "Не удалось обновить $what ($1); это не мешает работе программы."
  if [ "$when" = install ] && [ -z "$had" ] && [ -f "$cache" ]; then
    record file "$cache"
  fi
}

# refresh_caches install|uninstall: the menu's and the icons' caches of the menu folder,
# where their tools are there.
refresh_caches() {
  local apps=$menudir/applications hicolor=$menudir/icons/hicolor
  if [ -d "$apps" ] && command -v update-desktop-database >/dev/null 2>&1; then
    refresh_cache "$1" "$apps/mimeinfo.cache" "кэш меню в $apps" update-desktop-database -q "$apps"
  fi
  # Without index.theme the folder is no theme of its own, and GTK reads no cache there.
  if [ -f "$hicolor/index.theme" ] && command -v gtk-update-icon-cache >/dev/null 2>&1; then
    refresh_cache "$1" "$hicolor/icon-theme.cache" "кэш значков в $hicolor" \
      gtk-update-icon-cache -q -f -t "$hicolor"
  fi
}

# --- Install and uninstall ----------------------------------------------------------------

# uninstall_command: how the reader removes this install later.
uninstall_command() {
  local sudo=
  [ "$mode" = user ] || sudo='sudo '
  printf '%s%s%s --uninstall' "$sudo" "$(shell_word "$statedir/install.sh")" "${opt:+ --opt}"
}

# other_installs: hints at installs of the other kinds, for a removal that finds none of its own.
other_installs() {
  if [ "$mode" != system ] && [ -f /usr/local/share/euclid/installed-files ]; then
    say "Программа установлена для всех в /usr/local: sudo /usr/local/share/euclid/install.sh --uninstall"
  fi
  if [ "$mode" != opt ] && [ -f /opt/euclid/installed-files ]; then
    say "Программа установлена для всех в /opt/euclid: sudo /opt/euclid/install.sh --opt --uninstall"
  fi
}

uninstall() {
  if [ ! -f "$manifest" ]; then
    local hints=()
    mapfile -t hints < <(other_installs)
    die "программа не установлена этим способом: нет списка установленных файлов $manifest." \
        "${hints[@]}"
  fi
  local status=0
  remove_listed "$manifest" || status=1
  refresh_caches uninstall
  if [ "$status" -eq 0 ]; then
    say "Программа «Алгоритм Евклида» удалена."
  else
    warn "Программа удалена, но записи списка, указанные выше, пропущены: они не из этой установки."
  fi
  return "$status"
}

# check_destinations: every folder the install writes in can be written, and no file it
# would make is there already but from the earlier install of the same kind, which the
# upgrade removes: another's file would be overwritten and then removed with the program.
check_destinations() {
  local -A ours=() folders=()
  local i dest folder conflicts=()
  if [ -f "$manifest" ]; then
    read_manifest "$manifest"
    for i in "${!paths[@]}"; do
      if [ "${kinds[i]}" = file ]; then ours[${paths[i]}]=1; fi
    done
  fi
  for dest in "${dests[@]}"; do
    if { [ -e "$dest" ] || [ -L "$dest" ]; } && [ -z "${ours[$dest]:-}" ]; then
      conflicts+=("  $dest")
    fi
    folder=${dest%/*}
    while [ ! -e "$folder" ] && [ ! -L "$folder" ]; do
      folder=${folder%/*}
      [ -n "$folder" ] || folder=/
    done
    folders[$folder]=1
  done
  for folder in "${!folders[@]}"; do
    [ -d "$folder" ] || die "$folder — не папка; установка туда невозможна."
    { [ -w "$folder" ] && [ -x "$folder" ]; } ||
      die "нет права записи в папку $folder." \
          "Установите для себя (./install.sh без sudo) или с правами администратора (sudo ./install.sh)."
  done
  if [ "${#conflicts[@]}" -gt 0 ]; then
    local hints=()
    mapfile -t hints < <(other_installs)
    die "эти файлы уже есть, и установлены они не этим способом; установка их не тронет:" \
        "${conflicts[@]}" "${hints[@]}" "Удалите их или прежнюю установку и запустите install.sh снова."
  fi
}

# rollback: takes back an install that stopped half way.
installing=
rollback() {
  local status=$?
  [ -n "$installing" ] && [ "$status" -ne 0 ] || return 0
  warn "Установка не завершена; уже установленное удаляется."
  if [ -n "$list_open" ]; then
    remove_listed "$manifest" >/dev/null 2>&1 || true
  else
    local i
    for (( i = ${#pending[@]} - 1; i >= 0; i-- )); do
      rmdir -- "${pending[i]#dir }" 2>/dev/null || true
    done
  fi
}

install_all() {
  local guide=$datadir/doc/euclid/guide-ru.pdf
  check_tarball
  plan
  check_destinations
  if [ -f "$manifest" ]; then
    say "Удаляется прежняя установка (по списку $manifest)."
    remove_listed "$manifest" ||
      warn "Пропущенные записи прежнего списка не удалены: они не из этой установки."
  fi
  installing=1
  trap rollback EXIT
  ensure_dir "$statedir"
  open_list
  local i dest
  for i in "${!dests[@]}"; do
    dest=${dests[i]}
    ensure_dir "${dest%/*}"
    inside_prefix "$dest" || die "путь $dest уходит за пределы установки."
    # Listed before it is made: an install stopped while writing it still takes it back.
    record file "$dest"
    case ${how[i]} in
      exec) install -m "$exec_mode" -- "${srcs[i]}" "$dest" ;;
      data) install -m "$data_mode" -- "${srcs[i]}" "$dest" ;;
      entry)
        write_entry "${srcs[i]}" "$bindir/euclid" "$guide" >"$dest" ||
          die "в пункте меню ${srcs[i]} нет строки Exec=euclid или действия «Руководство учителя»."
        chmod "$data_mode" -- "$dest"
        ;;
    esac
  done
  refresh_caches install
  installing=
  trap - EXIT
  say "Программа «Алгоритм Евклида» установлена: $bindir/euclid" \
      "Она появилась в меню приложений (раздел «Образование»)." \
      "Руководство учителя: $guide" \
      "(в меню приложений — правая кнопка мыши на программе, «Руководство учителя»)."
  if [ "$mode" = user ] && [[ ":${PATH:-}:" != *":$bindir:"* ]]; then
    say "Чтобы запускать её из терминала командой euclid, добавьте $bindir в PATH."
  elif [ "$mode" = opt ]; then
    say "Из терминала: /opt/euclid/bin/euclid"
  fi
  say "Удаление: $(uninstall_command)"
}

opt='' uninstall=''
for arg in "$@"; do
  case $arg in
    --opt) opt=1 ;;
    --uninstall) uninstall=1 ;;
    -h | --help) help; exit 0 ;;
    *) printf '%s\n' "Неизвестный параметр: $arg" "Справка: $0 --help" >&2; exit 2 ;;
  esac
done

self=$(realpath -e -- "${BASH_SOURCE[0]}") || die "не найден сам сценарий install.sh."
here=${self%/*}
# Every path from here on is absolute; physical() comes back here.
cd /
set_layout
if [ -n "$uninstall" ]; then
  uninstall
else
  install_all
fi
