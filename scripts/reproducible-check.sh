#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian 12 package, the Windows files and the portable Linux tarball twice, from two copies of this
# checkout (its committed and uncommitted files; or of an unpacked source tarball) at
# different paths, with different TZ, locale and umask, one after the other, and fails
# unless each pair is the same bytes. Both builds are dated by HEAD's commit, as the
# release's are (scripts/release.sh).
# Where a pair differs, diffoscope's report (if diffoscope is installed) is kept beside it.
#
#   bash scripts/reproducible-check.sh
#
# Settings, optional:
#   EUCLID_REPRO_DIR   where the two copies go (default: a new folder under /var/tmp),
#                      removed at the end unless the check fails
#   EUCLID_WINDOWS=0   leaves the Windows files out, as they are on any system but Debian
#                      12, where scripts/windows.sh cannot build them
#   EUCLID_PORTABLE=0  leaves the portable tarball out, as it is on any system but Debian
#                      12, where scripts/portable.sh cannot build it
set -euo pipefail
shopt -s inherit_errexit
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

work=${EUCLID_REPRO_DIR:-$(mktemp -d /var/tmp/euclid-repro.XXXXXX)}
mkdir -p "$work"
# A checkout is dated by its commit; an unpacked source tarball, which has no history, by
# its changelog's time, which the tarball keeps.
if git -C "$EUCLID_ROOT" rev-parse --git-dir >/dev/null 2>&1; then
  in_git=1
  SOURCE_DATE_EPOCH=$(git -C "$EUCLID_ROOT" log -1 --format=%ct)
else
  in_git=
  SOURCE_DATE_EPOCH=$(stat -c %Y "$EUCLID_ROOT/CHANGELOG.md")
fi
export SOURCE_DATE_EPOCH

# taken SETTING WHAT SCRIPT: prints 1 when the files of SCRIPT are built here, or says why
# they are left out: SETTING=0, or a system other than Debian 12, the only one SCRIPT
# runs on.
taken() {
  local setting=$1 what=$2 script=$3 why
  if [ "${!setting:-1}" = 0 ]; then
    echo "$what left out: $setting=0" >&2
  elif why=$(euclid_not_release_system) && [ -n "$why" ]; then
    echo "$what left out ($script): $why" >&2
  else
    echo 1
  fi
}
windows=$(taken EUCLID_WINDOWS "The Windows files are" scripts/windows.sh)
portable=$(taken EUCLID_PORTABLE "The portable tarball is" scripts/portable.sh)

# The second copy's locale is Russian where the machine has it, so that it differs from
# the first's in what a Russian teacher's machine would have.
second_locale=C.UTF-8
locale -a 2>/dev/null | grep -qix 'ru_RU.utf8' && second_locale=ru_RU.UTF-8

# copy_sources: the sources as a tar stream: a checkout's committed and uncommitted files,
# or, without git, everything but what the builds and the release leave.
copy_sources() {
  if [ -n "$in_git" ]; then
    (cd "$EUCLID_ROOT" && git ls-files -z --cached --others --exclude-standard |
       tar --null -T - -cf -)
  else
    (cd "$EUCLID_ROOT" && tar --exclude='./build*' --exclude=./dist -cf - .)
  fi
}

# build_copy DIR UMASK TZ LOCALE: the checkout copied to DIR, and its package and Windows
# files built there.
build_copy() {
  local dir=$1 mask=$2 zone=$3 locale=$4
  echo "== Building in $dir (umask $mask, TZ=$zone, LC_ALL=$locale)"
  local begun=$SECONDS
  (
    # The copy's own files are made under the umask too, as a clone's would be.
    umask "$mask"
    rm -rf "$dir"
    mkdir -p "$dir"
    copy_sources | tar -C "$dir" --no-same-permissions -xf -
    export TZ=$zone LC_ALL=$locale
    cd "$dir"
    bash scripts/package.sh >"$dir.package.log" 2>&1 ||
      { tail -n 30 "$dir.package.log" >&2; exit 1; }
    if [ -n "$windows" ]; then
      # Only what the release ships: on a new machine each copy compiles everything anew.
      bash scripts/windows.sh --packages >"$dir.windows.log" 2>&1 ||
        { tail -n 30 "$dir.windows.log" >&2; exit 1; }
    fi
    if [ -n "$portable" ]; then
      bash scripts/portable.sh --package >"$dir.portable.log" 2>&1 ||
        { tail -n 30 "$dir.portable.log" >&2; exit 1; }
    fi
  )
  echo "   took $((SECONDS - begun)) s"
}

build_copy "$work/a" 022 UTC C.UTF-8
build_copy "$work/b/second-copy" 077 Asia/Vladivostok "$second_locale"

version=$(sed -n 's/^project(euclid VERSION \([0-9][0-9.]*\).*/\1/p' "$EUCLID_ROOT/CMakeLists.txt")
# What the release ships of these builds: every .deb, the Windows zip, installer and MSI,
# and the portable tarball.
made=()
for f in "$work"/a/build-deb/euclid_*.deb "$work"/a/build-windows/euclid-"$version"-* \
         "$work"/a/build-portable/euclid-"$version"-linux-x86_64.tar.gz; do
  [ -f "$f" ] && made+=("${f#"$work"/a/}")
done
failed=0
for f in "${made[@]}"; do
  if cmp -s "$work/a/$f" "$work/b/second-copy/$f"; then
    echo "same bytes: $f"
    continue
  fi
  failed=1
  echo "DIFFERS: $f" >&2
  if command -v diffoscope >/dev/null; then
    report=$work/$(basename "$f").diffoscope.txt
    diffoscope --no-progress --text "$report" "$work/a/$f" "$work/b/second-copy/$f" || true
    echo "  diffoscope's report: $report" >&2
  fi
done
[ "${#made[@]}" -gt 0 ] || { echo "nothing was built to compare" >&2; exit 1; }
if [ "$failed" -ne 0 ]; then
  echo "reproducible-check: FAILED; the builds are kept in $work" >&2
  exit 1
fi
[ -n "${EUCLID_REPRO_DIR:-}" ] || rm -rf "$work"
echo "reproducible-check: every file is the same bytes in both builds"
