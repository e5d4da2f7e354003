#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# What check_shell_scripts.sh takes for the tree's shell scripts, and how it reports them,
# on small trees of its own: with and without git, as a checkout and as an unpacked
# tarball. The tree's own scripts are all clean, so only here does a finding, a script
# without .sh or a build folder come up.
#
#   shell_scripts_checker.sh CHECKER SCRATCH_DIR
set -euo pipefail

checker=$(realpath "$1")
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch"

# put FILE LINE...: writes the lines into FILE, its folders made.
put() {
  local file=$1
  shift
  mkdir -p "$(dirname "$file")"
  printf '%s\n' "$@" >"$file"
}
# A script that shellcheck passes, and one it reports on line 2 (a cd that may fail
# unnoticed), under the shebang given or /bin/sh.
clean() { put "$1" '#!/bin/sh' 'echo hello'; }
faulty() { put "$1" "${2:-#!/bin/sh}" 'cd /tmp'; }
tracked() {
  git init -q .
  git add "$@"
  git -c user.name=t -c user.email=t@example.org commit -q -m files
}

# Each case: its name, what makes the tree (run in its empty folder), and the exit status
# and a line its output must hold.
cases=(
  "a clean tarball passes|clean a.sh|0|^ok: no findings"
  "a finding is named by file and line|clean a.sh; faulty tools/b.sh|1|^tools/b.sh:2:1: "
  "a script without .sh, by its shebang through env|faulty .ci/run '#!/usr/bin/env bash'|1|^\.ci/run:2:1: "
  "other files are left alone|clean a.sh; put notes.txt 'echo \$1'; faulty tool.py '#!/usr/bin/env python3'|0|^ok: no findings"
  "the tarball's build folders are left alone|clean a.sh; faulty build/x.sh; faulty build-asan/y.sh; faulty obj-x86_64-linux-gnu/z.sh|0|^ok: no findings"
  "a sourced file is followed from the script's own folder|put lib/common.sh '# shellcheck shell=bash' 'export greeting=hello'; put bin/main.sh '#!/usr/bin/env bash' 'source \"\$(dirname \"\${BASH_SOURCE[0]}\")/../lib/common.sh\"' 'echo \"\$greeting\"'|0|^ok: no findings"
  "a tree without scripts fails|put notes.txt text|1|no shell script found"
  "in a checkout, untracked files do not count|clean a.sh; tracked a.sh; faulty b.sh|0|^ok: no findings"
  "in a checkout, a tracked script is checked|faulty tool '#!/bin/bash'; clean a.sh; tracked a.sh tool|1|^tool:2:1: "
  "in a checkout, a tracked file gone from the work tree is passed over|clean a.sh; clean gone.sh; tracked a.sh gone.sh; rm gone.sh|0|^ok: no findings"
  "a tarball unpacked inside another checkout is still a tarball|clean a.sh; tracked a.sh; faulty src/b.sh; cd src|1|^b.sh:2:1: "
)

failures=0
n=0
for case in "${cases[@]}"; do
  IFS='|' read -r name setup want_rc want_text <<<"$case"
  dir=$scratch/case-$((++n))
  mkdir -p "$dir"
  rc=0
  # The setup may end in a subfolder, whose path the checker is then given.
  out=$(cd "$dir" && eval "$setup" >/dev/null && bash "$checker" "$PWD" 2>&1) || rc=$?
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
echo "$failures failed"
[ "$failures" -eq 0 ]
