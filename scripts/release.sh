#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes every file of a release in dist/euclid-<version>/ of this checkout: the Windows zip,
# installer and MSI, the portable Linux tarball, the Debian 12 and Debian 13 packages, the
# source tarball, the release notes and SHA256SUMS. Run on Debian 12, as root (the Debian
# 13 package and the portable program are built in roots of their own, with debootstrap,
# chroot and mounts):
#
#   sudo bash scripts/release.sh              the release of the tag v<version> at HEAD
#   sudo bash scripts/release.sh --snapshot   the same of any commit, named
#                                             euclid-<version>-snapshot-<commit>
#   bash scripts/release.sh [--snapshot] --check
#                                 only checks the tree as below and prints the name
#
# It refuses a tree with uncommitted changes, a version (project(VERSION) in CMakeLists.txt)
# with no entry in CHANGELOG.md and, unless --snapshot, a HEAD that is not the tag
# v<version>. Everything is built from a clean clone of HEAD in a scratch folder, so that
# no untracked or ignored file of this checkout gets in, with SOURCE_DATE_EPOCH at the
# commit's time: two runs of the same commit make the same bytes, whatever the folder, the
# time, TZ, locale or umask (docs/release.md says how that is checked).
#
# Settings, optional:
#   CMAKE_BUILD_PARALLEL_LEVEL  jobs of every build (CMake's own; default: the cores)
#   EUCLID_RELEASE_ROOT         the Debian 13 root, kept between runs while nothing but this
#                               command changed it (default /var/tmp/euclid-release-trixie)
#   EUCLID_RELEASE_KEEP=1       keeps the scratch folder with the clone and the step logs
#                               (a failed step keeps it anyway)
#   EUCLID_WINDOWS_CACHE        the static Qt's cache, see scripts/windows.sh
#   EUCLID_PORTABLE_CACHE       the portable program's build root, see scripts/portable.sh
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

# The clone's Windows build: zip, installer and, once the tree makes one, the MSI.
make_windows() {
  (cd "$clone" && bash scripts/windows.sh)
}

# The portable Linux program's tarball, built against its Debian 11 root (scripts/portable.sh).
make_portable() {
  (cd "$clone" && bash scripts/portable.sh --package)
}

make_deb12() {
  (cd "$clone" && bash scripts/package.sh)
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

make_deb13() {
  rm -rf --one-file-system "$trixie_root/release"
  mkdir -p "$trixie_root/release/euclid"
  git -C "$clone" archive "$commit" | tar -C "$trixie_root/release/euclid" -xf -
  euclid_root_run "$trixie_root" \
    "cd /release/euclid && SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH bash scripts/package.sh"
  trixie_status >"$trixie_mark"
  mkdir -p "$work/deb13"
  cp "$trixie_root"/release/euclid/build-deb/euclid_*.deb "$work/deb13/"
}

# release_name FILE: FILE's name in dist/, with the snapshot's name in place of the version.
release_name() {
  local base
  base=$(basename "$1")
  if [ -n "$snapshot" ]; then
    base=${base/euclid-$version/$name}
    base=${base/euclid_$version/euclid_${name#euclid-}}
  fi
  echo "$base"
}

gather() {
  rm -rf "$dist"
  mkdir -p "$dist"
  local f
  for f in "$clone/build-windows/euclid-$version-windows-x64.zip" \
           "$clone/build-windows/euclid-$version-setup.exe" \
           "$clone/build-windows/euclid-$version-x64.msi" \
           "$clone/build-portable/euclid-$version-linux-x86_64.tar.gz" \
           "$clone"/build-deb/euclid_*.deb "$work"/deb13/euclid_*.deb; do
    cp "$f" "$dist/$(release_name "$f")"
  done
  git -C "$clone" archive --format=tar.gz --prefix="$name/" -o "$dist/$name.tar.gz" "$ref"
  release_notes "$version" "$dist/RELEASE-NOTES.md"
  # The names are read before the list is written: a pipeline's parts start together, and
  # a "*" expanded after sort had made SHA256SUMS would list the empty file itself.
  (cd "$dist" && files=(*) && sha256sum -- "${files[@]}" | LC_ALL=C sort -k 2 >SHA256SUMS)
}

echo "Release $name of $commit (SOURCE_DATE_EPOCH=$SOURCE_DATE_EPOCH), scratch folder $work"
step "Cloning $commit" make_clone
step "Windows zip, installer and MSI (scripts/windows.sh)" make_windows
step "Portable Linux tarball (scripts/portable.sh)" make_portable
step "Debian 12 package (scripts/package.sh)" make_deb12
step "Debian 13 root" prepare_trixie
step "Debian 13 package (scripts/package.sh in the root)" make_deb13
step "Source tarball, release notes and SHA256SUMS" gather
# Handed back to whoever ran sudo, so that they can move or delete it.
if [ -n "${SUDO_UID:-}" ]; then
  chown -R "$SUDO_UID:${SUDO_GID:-$SUDO_UID}" "$checkout/dist"
fi
echo "== $dist, in $((SECONDS - started)) s:"
(cd "$dist" && LC_ALL=C ls -l --time-style=+ -- * | awk '{ print $5, $NF }' && cat SHA256SUMS)
