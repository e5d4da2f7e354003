# SPDX-License-Identifier: GPL-3.0-or-later
# shellcheck shell=bash
# Shared by the builds that link Qt statically, the Windows program's (scripts/windows.sh)
# and the portable Linux one's (scripts/portable.sh). The static Qts themselves are
# CMake's (cmake/qt/, the qt-* presets); what is here is what CMake cannot do: Debian's
# source packages, Qt's first among them, fetched by apt once into a cache all read.
# Meant to be sourced after setup.sh, not run.

# euclid_cache_folder NAME GIVEN: the folder GIVEN names, or else /var/cache/NAME for root
# and ~/.cache/NAME for anyone else (their home from the user database when the
# environment names none).
euclid_cache_folder() {
  if [ -n "$2" ]; then
    echo "$2"
  elif [ "$(id -u)" -eq 0 ]; then
    echo "/var/cache/$1"
  else
    local home=${HOME:-$(getent passwd "$(id -u)" | cut -d: -f6)}
    echo "${XDG_CACHE_HOME:-$home/.cache}/$1"
  fi
}

# euclid_source_cache: where the source packages are kept once fetched (EUCLID_SOURCE_CACHE,
# default /var/cache/euclid-sources for root, ~/.cache/euclid-sources otherwise).
euclid_source_cache() {
  euclid_cache_folder euclid-sources "${EUCLID_SOURCE_CACHE:-}"
}

# euclid_source_fetch PACKAGE VERSION: Debian 12's source package PACKAGE at VERSION in the
# source cache, fetched the first time through a private apt configuration (its own
# sources list, lists and cache), so the machine's apt sources stay as they are; apt
# checks the files against the archive's signed index, and dpkg-source checks them against
# the .dsc when they are unpacked.
euclid_source_fetch() {
  local pkg=$1 ver=$2
  local dir
  dir=$(euclid_source_cache)/$pkg
  [ -f "$dir/${pkg}_${ver#*:}.dsc.fetched" ] && return 0
  mkdir -p "$dir/apt/lists/partial" "$dir/apt/archives/partial"
  # The installed tools may come from a point release's updates or from a security update:
  # their source is in that suite.
  cat >"$dir/apt/sources.list" <<'SOURCES'
deb-src http://deb.debian.org/debian bookworm main
deb-src http://deb.debian.org/debian bookworm-updates main
deb-src http://deb.debian.org/debian-security bookworm-security main
SOURCES
  local apt=(apt-get -q
    -o Dir::Etc::SourceList="$dir/apt/sources.list" -o Dir::Etc::SourceParts=/nonexistent
    -o Dir::State::Lists="$dir/apt/lists" -o Dir::Cache="$dir/apt"
    -o Dir::Cache::archives="$dir/apt/archives" -o Debug::NoLocking=1
    -o APT::Sandbox::User=root)
  "${apt[@]}" update >/dev/null
  (cd "$dir" && "${apt[@]}" source --download-only "$pkg=$ver")
  touch "$dir/${pkg}_${ver#*:}.dsc.fetched"
}

# euclid_static_qt TARGET [CACHE]: prints the folder of TARGET's static Qt
# (cmake/qt/targets.cmake), kept in CACHE unless its preset qt-TARGET names the folder
# itself, building it first when it is not there (in build-qt/TARGET). Qt's source
# package is fetched only then.
euclid_static_qt() {
  local target=$1 dir=$EUCLID_ROOT/build-qt/$1 prefix='' pkg='' ver='' built='' lock
  euclid_check_owner "$dir"
  mkdir -p "$dir"
  # As many of Qt's files at once as this process may use cores (nproc), unless told.
  export EUCLID_QT_CACHE=${2:-} EUCLID_QT_SOURCES EUCLID_QT_JOBS=${EUCLID_QT_JOBS:-$EUCLID_JOBS}
  EUCLID_QT_SOURCES=$(euclid_source_cache)
  euclid_static_qt_configure "$target" "$dir" || return 1
  if [ "$built" != yes ]; then
    # One build of a Qt at a time: a second run for the same Qt (another checkout's, or the
    # head start's) waits for the first, then finds it built.
    exec {lock}>"$prefix.lock"
    flock "$lock"
    euclid_static_qt_configure "$target" "$dir" || return 1
    if [ "$built" != yes ]; then
      echo "Building Qt for $target into $prefix (once; about 5 minutes on 15 cores, 25 on 2)" >&2
      euclid_source_fetch "$pkg" "$ver" >&2
      cmake --build "$dir" >&2 || return 1
    fi
    exec {lock}>&-
  fi
  echo "$prefix"
}

# euclid_static_qt_configure TARGET DIR: configures the preset qt-TARGET in DIR and sets
# the caller's prefix, pkg, ver and built from what it found.
euclid_static_qt_configure() {
  local key value
  (cd "$EUCLID_ROOT" && cmake --preset "qt-$1") >"$2/preset.log" 2>&1 ||
    { cat "$2/preset.log" >&2; return 1; }
  while read -r key value; do
    case $key in
      prefix) prefix=$value ;;
      source) read -r pkg ver <<<"$value" ;;
      built) built=$value ;;
    esac
  done <"$2/static-qt.txt"
}

# euclid_round_here MODE ROUND PROGRAM WHY: nothing when WHY is empty; otherwise PROGRAM
# cannot be built on this system, for WHY: CI's round (MODE test) is skipped with one line
# saying so, and anything else stops.
euclid_round_here() {
  local mode=$1 round=$2 program=$3 why=$4
  [ -z "$why" ] && return 0
  if [ "$mode" = test ]; then
    echo "$round round skipped: $why"
    exit 0
  fi
  echo "$program cannot be built here: $why" >&2
  exit 1
}
