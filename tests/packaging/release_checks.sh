#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What scripts/release.sh refuses before it builds anything, and the name it gives what it
# makes, on small git repositories holding the script, the tree's cmake/, a CMakeLists.txt
# with a version and a CHANGELOG.md: each case below changes the repository one way and runs the script with
# --check, which stops after those checks. Then what cmake/release.cmake gathers from the
# builds of the release's files, with a stand-in for the script of one.
#
#   release_checks.sh SOURCE_DIR SCRATCH_DIR
set -euo pipefail

src=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"

changelog() {
  printf '# Changes\n\n'
  local heading
  for heading in "$@"; do
    printf '%s\n\n### Русский\n\n- Пункт.\n\n### English\n\n- An item.\n\n' "$heading"
  done
}

# repo DIR: a repository of version 1.2.3 with its entry, committed, untagged.
repo() {
  local dir=$1
  mkdir -p "$dir/scripts"
  cp "$src/scripts/release.sh" "$src/scripts/setup.sh" "$src/scripts/fresh-root.sh" "$dir/scripts/"
  # With the tree's CMake files, among them the changelog's reader where there is one.
  cp -r "$src/cmake" "$dir/"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(euclid VERSION 1.2.3 LANGUAGES CXX)\n' \
    >"$dir/CMakeLists.txt"
  changelog '## 1.2.3 (2026-12-18)' '## 1.2.0 (2026-01-01)' >"$dir/CHANGELOG.md"
  git -C "$dir" init -q
  git -C "$dir" -c user.name=t -c user.email=t@example.org add -A
  git -C "$dir" -c user.name=t -c user.email=t@example.org commit -q -m one
}

commit_all() {
  git -C "$1" -c user.name=t -c user.email=t@example.org commit -q -a -m more
}

# Each case: its name, what is done to the fresh repository (run in it), the script's
# arguments, and the exit status and the text its output must hold, where <short> is
# HEAD's abbreviated commit.
cases=(
  "tagged HEAD|git tag v1.2.3|--check|0|^euclid-1.2.3\$"
  "annotated tag|git -c user.name=t -c user.email=t@example.org tag -a -m r v1.2.3|--check|0|^euclid-1.2.3\$"
  "no tag|:|--check|1|HEAD is not the tag v1.2.3"
  "the tag of an earlier commit|git tag v1.2.3 && echo x >>CMakeLists.txt && commit_all .|--check|1|HEAD is not the tag v1.2.3"
  "another version's tag|git tag v1.2.0|--check|1|HEAD is not the tag v1.2.3"
  "snapshot of an untagged HEAD|:|--snapshot --check|0|^euclid-1.2.3-snapshot-<short>\$"
  "snapshot of a tagged HEAD|git tag v1.2.3|--check --snapshot|0|^euclid-1.2.3-snapshot-<short>\$"
  "a changed tracked file|git tag v1.2.3 && echo x >>CMakeLists.txt|--check|1|uncommitted changes"
  "a staged change|git tag v1.2.3 && echo x >>CHANGELOG.md && git add CHANGELOG.md|--check|1|uncommitted changes"
  "an untracked file, which the clean clone never sees|git tag v1.2.3 && echo x >notes.txt|--check|0|^euclid-1.2.3\$"
  "no entry for the version|sed -i 's/^## 1.2.3 /## 1.2.2 /' CHANGELOG.md && commit_all . && git tag v1.2.3|--check|1|no entry '## 1.2.3"
  "only a longer version's entry|sed -i 's/^## 1.2.3 /## 1.2.34 /' CHANGELOG.md && commit_all .|--snapshot --check|1|no entry '## 1.2.3"
  "an entry whose dots are other characters|sed -i 's/^## 1.2.3 /## 1x2x3 /' CHANGELOG.md && commit_all .|--snapshot --check|1|no entry '## 1.2.3"
  "the version only in an item|sed -i 's/^## 1.2.3 (2026-12-18)/- 1.2.3 (2026-12-18)/' CHANGELOG.md && commit_all .|--snapshot --check|1|no entry '## 1.2.3"
  "an unknown option|git tag v1.2.3|--snapshots|2|usage:"
)

failures=0
n=0
# judge NAME RC WANT_RC WANT_TEXT OUTPUT: one case's verdict.
judge() {
  if [ "$2" != "$3" ] || ! grep -q -- "$4" <<<"$5"; then
    echo "FAIL: $1: exit $2 (want $3), output:" >&2
    printf '  %s\n' "${5//$'\n'/$'\n'  }" >&2
    echo "  (want a line matching: $4)" >&2
    failures=$((failures + 1))
  else
    echo "ok: $1"
  fi
}
for case in "${cases[@]}"; do
  IFS='|' read -r name setup args want_rc want_text <<<"$case"
  dir=$scratch/case-$((++n))
  repo "$dir"
  (cd "$dir" && eval "$setup") >/dev/null
  short=$(git -C "$dir" rev-parse --short=7 HEAD)
  want_text=${want_text//<short>/$short}
  read -r -a arg_list <<<"$args"
  rc=0
  out=$(cd "$dir" && bash scripts/release.sh "${arg_list[@]}" 2>&1) || rc=$?
  judge "$name" "$rc" "$want_rc" "$want_text" "$out"
done
# Each case: its name, the stand-in scripts/package.sh, the parts asked for, and the exit
# status and a line of the output or of the output folder's listing.
deb=build-deb/euclid_1.2.3+deb12_amd64.deb
build_cases=(
  "the package its build made|mkdir -p build-deb && touch $deb|deb|0|^euclid_1.2.3+deb12_amd64.deb\$"
  "a build that succeeds but leaves no file|:|deb|1|0 files match build-deb/euclid_"
  "two packages where one is shipped|mkdir -p build-deb && touch $deb build-deb/euclid_1.2.2.deb|deb|1|2 files match"
  "a build that fails after making its file|mkdir -p build-deb && touch $deb && exit 3|deb|1|Child return code: 3"
  "an unknown part|:|deb;debian|1|no part 'debian'"
)
# The Windows part ships both builds' files: the x64 build's zip, setup.exe (which carries
# the 32-bit build too) and MSI, and the Windows 7 build's zip and MSI.
windows_made="mkdir -p build-windows build-windows7 && cd build-windows &&"
windows_made+=" touch euclid-1.2.3-windows-x64.zip euclid-1.2.3-setup.exe euclid-1.2.3-x64.msi && cd .."
windows7_made="&& touch build-windows7/euclid-1.2.3-windows7-8-32bit.zip"
windows7_made+=" build-windows7/euclid-1.2.3-windows7-8-32bit.msi"
build_cases+=(
  "the Windows 7 build's zip beside the x64 one|$windows_made $windows7_made|windows|0|^euclid-1.2.3-windows7-8-32bit.zip\$"
  "the Windows 7 build's MSI beside the x64 one|$windows_made $windows7_made|windows|0|^euclid-1.2.3-windows7-8-32bit.msi\$"
  "a Windows build without the Windows 7 files|$windows_made|windows|1|0 files match build-windows7/euclid-1.2.3-windows7-8-32bit.zip"
)
for case in "${build_cases[@]}"; do
  IFS='|' read -r name stand_in parts want_rc want_text <<<"$case"
  dir=$scratch/case-$((++n))
  repo "$dir"
  printf '%s\n' "$stand_in" >"$dir/scripts/package.sh"
  printf '%s\n' "$stand_in" >"$dir/scripts/windows.sh"
  rc=0
  out=$(cd "$dir" && cmake -DPARTS="$parts" -DOUTPUT=out -P cmake/release.cmake 2>&1) || rc=$?
  out+=$'\n'$(ls "$dir/out" 2>/dev/null || true)
  judge "cmake/release.cmake, $name" "$rc" "$want_rc" "$want_text" "$out"
done
[ "$failures" -eq 0 ]
