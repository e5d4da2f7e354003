#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The built manual pages as man-db reads them: lexgrog must find the whatis line
# ("euclid - ...") that apropos and the man index use, and man, formatting the page as
# lintian does, must print no warning from groff.
#
#   check_man.sh <page.1.gz>...
set -uo pipefail

failures=0
for page in "$@"; do
  if whatis=$(lexgrog "$page") && grep -q ': "euclid - .\+"$' <<<"$whatis"; then
    echo "ok: $whatis"
  else
    echo "FAIL: lexgrog finds no whatis line in $page: $whatis" >&2
    failures=$((failures + 1))
  fi
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
    man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
  if [ -z "$warnings" ]; then
    echo "ok: $page formats without warnings"
  else
    echo "FAIL: $page: $warnings" >&2
    failures=$((failures + 1))
  fi
done
[ "$#" -gt 0 ] && [ "$failures" -eq 0 ]
