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
# prints it). The two programs are bench/app_main.cpp and bench/bare_main.cpp, built in
# build-bench-windows/; the driver is the Linux bench_startup, built in build-bench/. It
# runs PAIRS pairs (default 11) after two warm-up pairs, so each figure is the median of
# PAIRS runs; the first frame is timed when the program's report of it reaches the
# driver, since the Windows program's clock is not the driver's. The peak resident set
# is of the whole process, Wine's own libraries in it included, for both alike.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
source "$EUCLID_ROOT/tests/windows/wine_session.sh"

cross=$EUCLID_ROOT/build-bench-windows
native=$EUCLID_ROOT/build-bench

measure_end() {
  euclid_wine_end
  [ -n "$keeper" ] && kill "$keeper" 2>/dev/null || true
  rm -rf "$work"
}

# measure DRIVER PROGRAM.exe BARE.exe PAIRS: the measurement itself, on the X server of
# the caller, in a new prefix whose Wine server is stopped at the end.
measure() {
  local driver=$1 program=$2 bare=$3 pairs=$4
  work=$(mktemp -d)
  keeper=
  trap measure_end EXIT
  euclid_wine_prefix_new "$work/prefix"

  # The driver starts a program by one path, with no arguments: one launcher per exe.
  printf '#!/bin/sh\nexec wine %s\n' "$program" >"$work/program"
  printf '#!/bin/sh\nexec wine %s\n' "$bare" >"$work/bare"
  chmod +x "$work/program" "$work/bare"

  # A Windows program that stays for the whole measurement: the prefix's own services
  # (explorer, services, winedevice) are started by it and not by the first measured
  # program, whose standard output they would otherwise keep open.
  mkfifo "$work/keep"
  wine cmd <"$work/keep" >/dev/null 2>&1 &
  keeper=$!
  exec 9>"$work/keep"

  "$driver" --report-arrival "Wine on Xvfb" "$work/program" "$work/bare" "$pairs"
}

if [ "${1:-}" = --measure ]; then
  shift
  measure "$@"
  exit
fi

qt=${1:?usage: $0 QT_PREFIX [PAIRS]}
pairs=${2:-11}

CC='' CXX='' euclid_configure "$cross" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_TOOLCHAIN_FILE="$EUCLID_ROOT/cmake/windows/mingw-w64.cmake" \
  -DEUCLID_QT_PREFIX="$qt" -DEUCLID_BUILD_BENCH=ON -DEUCLID_BUILD_TESTS=OFF >/dev/null
cmake --build "$cross" -j "$EUCLID_JOBS" --target bench_program_window bench_bare_window
cmake -S "$EUCLID_ROOT" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DEUCLID_BUILD_BENCH=ON >/dev/null
cmake --build "$native" -j "$EUCLID_JOBS" --target bench_startup
ls -l "$cross/bench/bench_program_window.exe" "$cross/bench/bench_bare_window.exe" >&2

# Measured on an X server of its own, where the prefix and every Windows program of it
# live.
exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" --measure "$native/bench/bench_startup" \
  "$cross/bench/bench_program_window.exe" "$cross/bench/bench_bare_window.exe" "$pairs"
