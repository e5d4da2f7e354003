#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What scripts/release.sh refuses before it builds anything, and the name it gives what it
# makes, on small git repositories holding the script, the tree's cmake/, a CMakeLists.txt
# with a version and a CHANGELOG.md: each case below changes the repository one way and runs the script with
# --check, which stops after those checks.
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
  if [ "$rc" != "$want_rc" ] || ! grep -q -- "$want_text" <<<"$out"; then
    echo "FAIL: $name: exit $rc (want $want_rc), output:" >&2
    # shellcheck disable=SC2001 # every line of the output indented, not one substitution
    sed 's/^/  /' <<<"$out" >&2
    echo "  (want a line matching: $want_text)" >&2
    failures=$((failures + 1))
  else
    echo "ok: $name"
  fi
done
[ "$failures" -eq 0 ]
