#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The caption under whatever locale the program is started in: the real program on an X
# server, started with an empty environment but for the display, once per locale setting
# below. Both names of its window must read as the caption: _NET_WM_NAME (UTF-8, what
# current desktops read) and the legacy WM_NAME that older window managers, task switchers
# and window tools read, which Xlib encodes by the program's character type.
#
#   caption_locale.sh <euclid binary>
#
# Re-runs itself under xvfb-run; needs xdotool and x11-utils.
set -euo pipefail

binary=$1
caption='Циклы с условием. Разветвляющийся алгоритм. Алгоритм Евклида.'

source "$(dirname "${BASH_SOURCE[0]}")/../shared/xsession.sh"
rerun_under_xvfb "$@"

# What the program finds in its environment besides the display: nothing at all (the POSIX
# locale), the C locale asked for by name, a UTF-8 locale, a locale that is not installed
# (so the C library stays in the POSIX one), and a UTF-8 language with an ASCII character
# type.
settings=(
  ''
  'LC_ALL=C'
  'LANG=C.UTF-8'
  'LANG=ru_RU.KOI8-R'
  'LANG=C.UTF-8 LC_CTYPE=POSIX'
)

failures=0
fail() { echo "FAIL: [$setting]: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: [$setting]: $*"; }

app=
cleanup() {
  # Only what this script started, by its own process id.
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
}
trap cleanup EXIT


main_window() { xdotool search --all --onlyvisible --pid "$app" --name . | head -n 1 | grep .; }

# name_of ID PROPERTY: the property's text as xprop decodes it, after its type.
name_of() { xprop -id "$1" "$2" | sed -n "s/^$2(\([A-Z_0-9]*\)) = \"\(.*\)\"$/\1 \2/p"; }

for setting in "${settings[@]}"; do
  read -r -a assignments <<<"$setting"
  env -i DISPLAY="$DISPLAY" XAUTHORITY="$XAUTHORITY" "${assignments[@]}" "$binary" 2>/dev/null &
  app=$!
  if ! poll 10 main_window; then
    fail "no window within 10 s"
    kill "$app" 2>/dev/null || true
    wait "$app" 2>/dev/null || true
    app=
    continue
  fi
  id=$(main_window)
  for property in _NET_WM_NAME WM_NAME; do
    read -r type text < <(name_of "$id" "$property")
    if [ "$text" = "$caption" ]; then
      pass "$property ($type) is the caption"
    else
      fail "$property ($type) reads '$text'"
    fi
  done
  kill "$app"
  wait "$app" 2>/dev/null || true
  app=
done

echo "$failures failed"
[ "$failures" -eq 0 ]
