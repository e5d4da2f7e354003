#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The executable's check (tests/packaging/portable_exe.sh) refuses an executable that needs
# a newer glibc than the program may, and names each symbol with its version: read with
# this root's own binutils, whose objdump may print its table another way.
#
#   refuses.sh <portable_exe.sh> <newer_glibc>
set -euo pipefail

check=$1 exe=$2
status=0
output=$(bash "$check" "$exe" 2>&1) || status=$?
printf '%s\n' "$output"
if [ "$status" -eq 0 ]; then
  echo "FAIL: the check passed an executable that needs glibc 2.28" >&2
  exit 1
fi
missing=()
for symbol in getentropy@GLIBC_2.25 renameat2@GLIBC_2.28 statx@GLIBC_2.28; do
  grep -q "newer than glibc 2.24:.* $symbol\b" <<<"$output" || missing+=("$symbol")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "FAIL: the check's refusal does not name ${missing[*]}" >&2
  exit 1
fi
echo "ok: refused, naming getentropy, renameat2 and statx with their versions"
