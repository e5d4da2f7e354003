#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the Windows program under Wine: euclid.exe to its first frame, and its peak
# memory, against the bare window cross-built the same way (the same static Qt, the same
# toolchain, Release) and run the same way, on Xvfb in a new Wine prefix.
#
#   bash bench/wine_startup.sh QT_PREFIX [PAIRS]     (scripts/bench.sh windows runs it)
#   bash bench/wine_startup.sh --measure DRIVER PROGRAM.exe BARE.exe PAIRS
#                                     the measurement alone, on the caller's X server
#
# QT_PREFIX is the static Qt of scripts/windows.sh (bash scripts/windows.sh --qt-only
# prints it). The two programs are bench/program_main.cpp and bench/bare_main.cpp, built in
# build-bench-windows/ (the bench-windows preset); the driver is the Linux bench_startup,
# built in build-bench/ (the bench preset). It
# runs PAIRS pairs (default 11) after two warm-up pairs, so each figure is the median of
# PAIRS runs, and it does so twice: in a prefix with Windows' two Tahoma files, then in
# the tests' own prefix, which has the regular one only. The first frame is timed when the
# program's report of it reaches the driver, since the Windows program's clock is not the
# driver's. The peak resident set is of the whole process, Wine's own libraries in it
# included, for both alike.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
# shellcheck source=../tests/e2e/wine/wine_session.sh
source "$EUCLID_ROOT/tests/e2e/wine/wine_session.sh"

cross=$EUCLID_ROOT/build-bench-windows
native=$EUCLID_ROOT/build-bench

measure_end() {
  euclid_wine_end
  if [ -n "$keeper" ]; then kill "$keeper" 2>/dev/null || true; fi
  exec 9>&- || true
  keeper=
}

# The tests' prefix holds Tahoma's regular file only, so that Wine emboldens it for bold
# text as the Linux program does (tests/e2e/wine/wine_session.sh). Windows itself has
# Tahoma Bold beside it, and there the bold face is a file read like any other, while
# Wine's emboldening of the regular one costs the first bold text some 100 ms. Measured in
# a prefix with both files too, the figure is the one a Windows machine's faces give.
add_tahoma_bold() {
  cp "$EUCLID_WINE_FONTS/tahomabd.ttf" "$WINEPREFIX/drive_c/windows/Fonts/tahomabd.ttf"
  printf 'REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Microsoft\\Windows NT\\CurrentVersion\\Fonts]\n"Tahoma Bold (TrueType)"="tahomabd.ttf"\n' |
    DISPLAY='' euclid_wine_merge_registry bold
}

# measure_in_prefix LABEL FACES: one measurement in a new prefix, whose Wine server is
# stopped at the end; FACES is "windows" (Tahoma and Tahoma Bold) or "tests" (the tests'
# prefix as it is).
measure_in_prefix() {
  local label=$1 faces=$2
  euclid_wine_prefix_new "$work/prefix-$faces"
  if [ "$faces" = windows ]; then add_tahoma_bold; fi

  # A Windows program that stays for the whole measurement: the prefix's own services
  # (explorer, services, winedevice) are started by it and not by the first measured
  # program, whose standard output they would otherwise keep open.
  rm -f "$work/keep"
  mkfifo "$work/keep"
  wine cmd <"$work/keep" >/dev/null 2>&1 &
  keeper=$!
  exec 9>"$work/keep"

  "$driver" --report-arrival "$label" "$work/program" "$work/bare" "$pairs"
  measure_end
}

# measure DRIVER PROGRAM.exe BARE.exe PAIRS: the measurement itself, on the X server of
# the caller, once with Windows' Tahoma files and once in the tests' prefix.
measure() {
  driver=$1 pairs=$4
  work=$(mktemp -d)
  keeper=
  trap 'measure_end; rm -rf "$work"' EXIT

  # The driver starts a program by one path, with no arguments: one launcher per exe,
  # through the prefix's own loader (Debian's /usr/bin/wine starts the 32-bit one whenever
  # wine32 is installed).
  printf '#!/bin/sh\nexec %s %s\n' "$EUCLID_WINE_LOADER" "$2" >"$work/program"
  printf '#!/bin/sh\nexec %s %s\n' "$EUCLID_WINE_LOADER" "$3" >"$work/bare"
  chmod +x "$work/program" "$work/bare"

  measure_in_prefix "Wine on Xvfb, Tahoma and Tahoma Bold" windows
  measure_in_prefix "Wine on Xvfb, the tests' prefix (Tahoma regular only)" tests
}

if [ "${1:-}" = --measure ]; then
  shift
  measure "$@"
  exit
fi

qt=${1:?usage: $0 QT_PREFIX [PAIRS]}
pairs=${2:-11}

euclid_check_owner "$cross"
euclid_check_owner "$native"
(
  cd "$EUCLID_ROOT"
  # The preset's condition and its compiler cache's folder, for the build too.
  export EUCLID_QT_PREFIX=$qt
  cmake --preset bench-windows >/dev/null
  cmake --build --preset bench-windows
  cmake --preset bench >/dev/null
  cmake --build --preset bench --target bench_startup
)
ls -l "$cross/bench/bench_program_window.exe" "$cross/bench/bench_bare_window.exe" >&2

# Measured on an X server of its own, where the prefix and every Windows program of it
# live.
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --measure "$native/bench/bench_startup" \
  "$cross/bench/bench_program_window.exe" "$cross/bench/bench_bare_window.exe" "$pairs"
