#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Start-up of the Windows program under Wine: euclid.exe to its first frame, and its peak
# memory, against the bare window cross-built the same way (the same static Qt, the same
# toolchain, Release) and run the same way, on Xvfb in a new Wine prefix.
#
#   bash bench/wine_startup.sh QT_PREFIX [PAIRS]     (scripts/bench.sh windows runs it)
#
# QT_PREFIX is the static Qt of scripts/windows.sh (bash scripts/windows.sh --qt-only
# prints it). The two programs are bench/app_main.cpp and bench/bare_main.cpp, built in
# build-bench-windows/; the driver is the Linux bench_startup, built in build-bench/. It
# runs PAIRS pairs (default 3) after two warm-up pairs, so each figure is the median of
# PAIRS runs; the first frame is timed when the program's report of it reaches the
# driver, since the Windows program's clock is not the driver's. The peak resident set
# is of the whole process, Wine's own libraries in it included, for both alike.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/../scripts/setup.sh"
source "$EUCLID_ROOT/tests/windows/wine_session.sh"

qt=${1:?usage: $0 QT_PREFIX [PAIRS]}
pairs=${2:-3}

cross=$EUCLID_ROOT/build-bench-windows
native=$EUCLID_ROOT/build-bench

# Built first, then measured on an X server of its own (the script runs itself again
# under xvfb-run), where the prefix and every Windows program of it live.
if [ -z "${EUCLID_XVFB_INSIDE:-}" ]; then
  CC='' CXX='' euclid_configure "$cross" -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_TOOLCHAIN_FILE="$EUCLID_ROOT/cmake/windows/mingw-w64.cmake" \
    -DEUCLID_QT_PREFIX="$qt" -DEUCLID_BUILD_BENCH=ON -DEUCLID_BUILD_TESTS=OFF >/dev/null
  cmake --build "$cross" -j "$EUCLID_JOBS" --target bench_program_window bench_bare_window
  cmake -S "$EUCLID_ROOT" -B "$native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DEUCLID_BUILD_BENCH=ON >/dev/null
  cmake --build "$native" -j "$EUCLID_JOBS" --target bench_startup
  ls -l "$cross/bench/bench_program_window.exe" "$cross/bench/bench_bare_window.exe" >&2
  EUCLID_XVFB_INSIDE=1 exec xvfb-run -a -s "-screen 0 1280x1024x24" bash "$0" "$@"
fi

work=$(mktemp -d)
keeper=
cleanup() {
  euclid_wine_end
  [ -n "$keeper" ] && kill "$keeper" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
euclid_wine_prefix_new "$work/prefix"

# The driver starts a program by one path, with no arguments: one launcher per exe.
for name in program bare; do
  printf '#!/bin/sh\nexec wine %s\n' "$cross/bench/bench_${name}_window.exe" >"$work/$name"
  chmod +x "$work/$name"
done

# A Windows program that stays for the whole measurement: the prefix's own services
# (explorer, services, winedevice) are started by it and not by the first measured
# program, whose standard output they would otherwise keep open.
mkfifo "$work/keep"
wine cmd <"$work/keep" >/dev/null 2>&1 &
keeper=$!
exec 9>"$work/keep"

"$native/bench/bench_startup" --report-arrival "Wine on Xvfb" "$work/program" "$work/bare" "$pairs"
