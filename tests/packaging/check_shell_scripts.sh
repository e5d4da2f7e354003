#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every shell script of the tree passes shellcheck: each *.sh file, and each other file
# whose first line starts sh, bash or dash (.ci/run, say). In a checkout the tree is what
# git tracks; in an unpacked source tarball, which has no .git, it is every file under
# ROOT but the build folders. A script that sources another is checked with it followed
# (-x), looked for from the script's own folder (-P SCRIPTDIR) unless a "# shellcheck
# source=" line names it. No shellcheckrc is read, neither the user's nor one in a folder
# above the tree, so that the verdict is the same on every machine: the project keeps
# none, and each exception stands on the line it concerns, with its reason.
#
#   check_shell_scripts.sh ROOT
#
# Each finding is printed as FILE:LINE:COLUMN: level: text [SCnnnn], FILE relative to ROOT.
set -euo pipefail

root=$(realpath "$1")
cd "$root"

if ! command -v shellcheck >/dev/null; then
  echo "FAIL: shellcheck is not installed (Debian's package shellcheck)" >&2
  exit 1
fi

# The tree's files, NUL-separated, relative to ROOT. Only ROOT's own repository counts: a
# tarball unpacked inside some other checkout is still a tarball.
tree_files() {
  if command -v git >/dev/null && [ "$(git rev-parse --show-toplevel 2>/dev/null)" = "$root" ]; then
    git ls-files -z
  else
    find . \( -path ./.git -o -path './build*' -o -path './obj-*' \) -prune -o -type f -print0 |
      sed -z 's|^\./||'
  fi
}

scripts=()
others=()
while IFS= read -r -d '' file; do
  # A tracked file deleted from the work tree, or a link to a file checked under its own name.
  if [ ! -f "$file" ] || [ -L "$file" ]; then continue; fi
  case $file in
    *.sh) scripts+=("$file") ;;
    *) others+=("$file") ;;
  esac
done < <(tree_files)
# One awk reads the first line of every other file; mawk and gawk both know nextfile.
while IFS= read -r file; do
  scripts+=("$file")
done < <(printf '%s\0' "${others[@]}" | xargs -0 -r awk '
  FNR == 1 && /^#![ \t]*[^ \t]*\/(env[ \t]+(-S[ \t]*)?)?(sh|bash|dash)([ \t]|$)/ { print FILENAME }
  { nextfile }')

if [ "${#scripts[@]}" -eq 0 ]; then
  echo "FAIL: no shell script found under $root" >&2
  exit 1
fi
echo "shellcheck $(shellcheck --version | sed -n 's/^version: //p'), ${#scripts[@]} scripts: ${scripts[*]}"

status=0
findings=$(shellcheck --norc -x -P SCRIPTDIR -f gcc "${scripts[@]}" 2>&1) || status=$?
if [ "$status" -eq 0 ]; then
  echo "ok: no findings"
  exit 0
fi
printf '%s\n' "$findings"
count=$(grep -c '^[^:]*:[0-9]*:[0-9]*: ' <<<"$findings" || true)
files=$(grep -o '^[^:]*:[0-9]*:[0-9]*: ' <<<"$findings" | cut -d: -f1 | sort -u | wc -l)
echo "FAIL: shellcheck's findings: $count, in $files of the scripts (exit status $status)" >&2
exit 1
