#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Every relative link and picture of the given Markdown pages must name a file or folder
# inside the tree, so that a page or picture that moves or goes cannot leave a dead link
# behind. Web addresses and links within a page are not followed; code blocks and code
# spans are not links.
#
#   check_doc_links.sh ROOT PAGE.md...     # pages relative to ROOT
set -euo pipefail
root=$(realpath "$1")
shift

# Prints "line<TAB>target" for every inline link or picture, reference definition and
# HTML src/href of a page.
links() {
  awk '
    /^[ \t]*(```|~~~)/ { fence = !fence; next }
    fence { next }
    {
      line = $0
      gsub(/`[^`]*`/, "", line)
      if (match(line, /^[ \t]*\[[^]]+\]:[ \t]*[^ \t]+/)) {
        target = substr(line, RSTART, RLENGTH)
        sub(/^[ \t]*\[[^]]+\]:[ \t]*/, "", target)
        print FNR "\t" target
      }
      rest = line
      while (match(rest, /\]\([^)]*\)/)) {
        print FNR "\t" substr(rest, RSTART + 2, RLENGTH - 3)
        rest = substr(rest, RSTART + RLENGTH)
      }
      rest = line
      while (match(rest, /(src|href)="[^"]*"/)) {
        target = substr(rest, RSTART, RLENGTH)
        sub(/^[a-z]+="/, "", target)
        print FNR "\t" substr(target, 1, length(target) - 1)
        rest = substr(rest, RSTART + RLENGTH)
      }
    }' "$1"
}

broken=0
for page in "$@"; do
  if [ ! -f "$root/$page" ]; then
    echo "$page: no such page"
    broken=$((broken + 1))
    continue
  fi
  dir=$(dirname "$root/$page")
  while IFS=$'\t' read -r line target; do
    target=${target%% *}          # a title after the address
    target=${target#<}
    target=${target%>}
    target=${target%%#*}          # a heading within the page
    # A link within the page, or a web or mail address.
    [ -z "$target" ] && continue
    [[ $target =~ ^[a-zA-Z][a-zA-Z0-9+.-]*: ]] && continue
    resolved=$(realpath -m "$dir/$target")
    if [ ! -e "$resolved" ]; then
      echo "$page:$line: $target: no such file"
      broken=$((broken + 1))
    elif [ "$resolved" != "$root" ] && [ "${resolved#"$root"/}" = "$resolved" ]; then
      echo "$page:$line: $target: outside the tree"
      broken=$((broken + 1))
    fi
  done < <(links "$root/$page")
done
if [ "$broken" -gt 0 ]; then
  echo "$broken broken link(s)"
  exit 1
fi
