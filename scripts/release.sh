#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes every file of a release in dist/euclid-<version>/: those cmake/release.cmake builds
# (the Windows zips, installer and MSIs, the portable tarball, the Debian 12 package, and in a
# kept Debian 13 root the Debian 13 package), the source tarball, the release notes and
# SHA256SUMS. On Debian 12, as root (docs/release.md):
#
#   sudo bash scripts/release.sh [--snapshot]     the tag v<version> at HEAD; or any commit,
#                                                 named euclid-<version>-snapshot-<commit>
#   bash scripts/release.sh [--snapshot] --check  only the checks below; prints the name
#
# It refuses uncommitted changes, a version with no entry in CHANGELOG.md and, unless
# --snapshot, a HEAD that is not the tag v<version>. It builds from a clean clone of HEAD,
# dated by the commit (SOURCE_DATE_EPOCH).
#
# Settings, optional: EUCLID_RELEASE_ROOT (the Debian 13 root, default
# /var/tmp/euclid-release-trixie), EUCLID_RELEASE_KEEP=1 (keeps the scratch folder and the
# steps' logs), CMAKE_BUILD_PARALLEL_LEVEL, and the caches of windows.sh and portable.sh.
set -euo pipefail
shopt -s inherit_errexit

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
checkout=$(cd "$here/.." && pwd)
source "$here/setup.sh"
source "$here/fresh-root.sh"

usage() { echo "usage: $0 [--snapshot] [--check]" >&2; exit 2; }
snapshot=
check_only=
for arg in "$@"; do
  case $arg in
    --snapshot) snapshot=1 ;;
    --check) check_only=1 ;;
    *) usage ;;
  esac
done

refuse() { echo "release: $*" >&2; exit 1; }

# release_version: the one version of the project, project(VERSION) in CMakeLists.txt.
release_version() {
  sed -n 's/^project(euclid VERSION \([0-9][0-9.]*\).*/\1/p' "$checkout/CMakeLists.txt"
}

# The changelog's tool (tools/changelog), run through cmake/changelog.cmake as a script: it
# checks that the version has an entry, and writes the entry, Russian then English, as the
# release notes. This checkout need not be configured: the script builds the tool in a
# scratch folder first, unless EUCLID_CHANGELOG_TOOL names one already built.
changelog_script=$checkout/cmake/changelog.cmake

# release_has_entry VERSION: whether CHANGELOG.md has the version's entry. Why not (a
# malformed changelog, a tool that would not build) goes to the error output.
release_has_entry() {
  local out
  out=$(cmake -DVERSION="$1" -P "$changelog_script" 2>&1) || { printf '%s\n' "$out" >&2; return 1; }
}

# release_notes VERSION OUT: RELEASE-NOTES.md of the version.
release_notes() {
  cmake -DVERSION="$1" -DOUTPUT="$2" -P "$changelog_script"
}

cd "$checkout"
version=$(release_version)
[ -n "$version" ] || refuse "no project(euclid VERSION ...) in CMakeLists.txt"
[ -z "$(git status --porcelain --untracked-files=no)" ] ||
  refuse "the tree has uncommitted changes; commit or stash them first"
release_has_entry "$version" || refuse "CHANGELOG.md has no entry '## $version (<date>)'"
commit=$(git rev-parse --verify HEAD)
if [ -n "$snapshot" ]; then
  name=euclid-$version-snapshot-$(git rev-parse --short=7 HEAD)
  ref=$commit
else
  tagged=$(git rev-parse -q --verify "refs/tags/v$version^{commit}" || true)
  [ "$tagged" = "$commit" ] ||
    refuse "HEAD is not the tag v$version; tag it (git tag -a v$version) or use --snapshot"
  name=euclid-$version
  ref=v$version
fi
if [ -n "$check_only" ]; then
  echo "$name"
  exit 0
fi
why=$(euclid_not_release_system)
[ -z "$why" ] || refuse "the release $why"
[ "$(id -u)" -eq 0 ] || refuse "run as root (sudo bash scripts/release.sh): the Debian 13 package is built in a root of its own"

# Every build of the release dates what it makes by the commit, not by the clock.
SOURCE_DATE_EPOCH=$(git log -1 --format=%ct "$commit")
export SOURCE_DATE_EPOCH
dist=$checkout/dist/$name
trixie_root=${EUCLID_RELEASE_ROOT:-/var/tmp/euclid-release-trixie}

work=$(mktemp -d /var/tmp/euclid-release.XXXXXX)
cleanup() {
  euclid_root_unmount "$trixie_root"
  rm -rf --one-file-system "$trixie_root/release"
  if [ "${EUCLID_RELEASE_KEEP:-}" = 1 ]; then
    echo "Kept $work"
  else
    rm -rf "$work"
  fi
}
trap cleanup EXIT

started=$SECONDS
# step TITLE COMMAND...: runs COMMAND with its output in a log of its own, and says how long
# it took; on failure shows the log's end and stops.
step() {
  local title=$1 log=$work/step-$(( ++steps )).log begun=$SECONDS
  shift
  echo "== $title"
  # In a subshell of its own and outside any condition, where a failing command stops it:
  # bash ignores errexit in a function whose call is tested.
  local rc=0
  ( "$@" ) >"$log" 2>&1 || rc=$?
  if [ "$rc" -ne 0 ]; then
    tail -n 40 "$log" >&2
    EUCLID_RELEASE_KEEP=1
    refuse "$title failed after $((SECONDS - begun)) s; its log and the clone are kept: $log"
  fi
  echo "   took $((SECONDS - begun)) s"
}
steps=0

clone=$work/euclid
make_clone() {
  git clone -q --no-checkout "$checkout" "$clone"
  git -C "$clone" checkout -q --detach "$commit"
}

# build PART: the part's files from the clone, by cmake/release.cmake, into $work/files.
build() {
  (cd "$clone" && cmake -DPARTS="$1" -DOUTPUT="$work/files" -P cmake/release.cmake)
}

# The Debian 13 root is made once and kept: its packages are those of the day it was made,
# so every later release builds with the same ones. It is made anew when its package
# database is not the one recorded after its last build (something else installed into it).
trixie_status() { sha256sum <"$trixie_root/var/lib/dpkg/status" | cut -d' ' -f1; }
trixie_mark=$trixie_root/.euclid-release-status
prepare_trixie() {
  if [ -f "$trixie_mark" ] && [ "$(cat "$trixie_mark")" = "$(trixie_status)" ]; then
    echo "Reusing the Debian 13 root $trixie_root"
    euclid_root_unmount "$trixie_root"
    euclid_root_mounts "$trixie_root"
  else
    echo "Making a fresh Debian 13 root in $trixie_root"
    euclid_fresh_root "$trixie_root" trixie
  fi
}

# The root's Debian package, built the same way; CMake comes with the build's packages.
build_deb13() {
  rm -rf --one-file-system "$trixie_root/release"
  mkdir -p "$trixie_root/release/euclid"
  git -C "$clone" archive "$commit" | tar -C "$trixie_root/release/euclid" -xf -
  euclid_root_run "$trixie_root" "cd /release/euclid && source scripts/setup.sh &&
    euclid_install cmake && export SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH &&
    cmake -DPARTS=deb -DOUTPUT=/release/files -P cmake/release.cmake"
  trixie_status >"$trixie_mark"
  cp "$trixie_root"/release/files/* "$work/files/"
}

gather() {
  rm -rf "$dist"
  mkdir -p "$dist"
  local f base
  for f in "$work"/files/*; do
    # A snapshot's files carry its name in place of the version.
    base=$(basename "$f")
    if [ -n "$snapshot" ]; then
      base=${base/euclid-$version/$name}
      base=${base/euclid_$version/euclid_${name#euclid-}}
    fi
    cp "$f" "$dist/$base"
  done
  git -C "$clone" archive --format=tar.gz --prefix="$name/" -o "$dist/$name.tar.gz" "$ref"
  release_notes "$version" "$dist/RELEASE-NOTES.md"
  # The names are read before the list is written: a pipeline's parts start together, and
  # a "*" expanded after sort had made SHA256SUMS would list the empty file itself.
  (cd "$dist" && files=(*) && sha256sum -- "${files[@]}" | LC_ALL=C sort -k 2 >SHA256SUMS)
}

echo "Release $name of $commit (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH), scratch folder $work"
step "Cloning $commit" make_clone
step "Windows zips, installer and MSIs (x64 and Windows 7)" build windows
step "Portable Linux tarball" build portable
step "Debian 12 package" build deb
step "Debian 13 root" prepare_trixie
step "Debian 13 package, in the root" build_deb13
step "Source tarball, release notes and SHA256SUMS" gather
# Handed back to whoever ran sudo, so that they can move or delete it.
if [ -n "${SUDO_UID:-}" ]; then
  chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$checkout/dist"
fi
echo "== $dist, in $((SECONDS - started)) s:"
(cd "$dist" && stat -c '%s %n' -- * && cat SHA256SUMS)
