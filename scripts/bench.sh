#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the benchmarks in Release (the bench preset, build-bench/) and prints the table
# of figures.
#
#   bash scripts/bench.sh            everything (about two minutes)
#   bash scripts/bench.sh rhythm     only the automatic run's rhythm (about 45 s)
#   bash scripts/bench.sh startup    only start-up time and memory, and the first frame's pixels
#   bash scripts/bench.sh breakdown  where start-up goes, in instructions (callgrind, a minute)
#   bash scripts/bench.sh steps      only FormCreate and the single steps
#   bash scripts/bench.sh soak       only the memory of a 100,000-step endless run
#   bash scripts/bench.sh windows    the Windows program's start-up and memory under Wine
#                                    (bench/wine_startup.sh; builds Qt for Windows first
#                                    unless scripts/windows.sh has)
#   bash scripts/bench.sh portable   the portable Linux program's start-up and memory on
#                                    Xvfb against the bare window built the same way, three
#                                    runs of the start-up benchmark (builds them with
#                                    scripts/portable.sh --bench)
#
# Every figure is measured on the offscreen platform and on a real X server (Xvfb, no
# window manager). The table goes to standard output; the benchmarks' details (every
# distribution, every tick of the rhythm) to build-bench/bench-details.log.
# Method and last results: docs/performance.md.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

what=${1:-all}
case $what in
  all | rhythm | startup | breakdown | steps | soak | windows | portable) ;;
  *) echo "usage: $0 [all|rhythm|startup|breakdown|steps|soak|windows|portable]" >&2; exit 2 ;;
esac

if [ "$what" = windows ]; then
  qt=$(bash "$EUCLID_ROOT/scripts/windows.sh" --qt-only | sed -n 's/^Qt for Windows: //p')
  [ -n "$qt" ] || { echo "no Qt for Windows" >&2; exit 1; }
  echo
  echo "| figure | measured | goal | |"
  echo "|---|---|---|---|"
  exec bash "$EUCLID_ROOT/bench/wine_startup.sh" "$qt"
fi

extra=()
[ "$what" = breakdown ] && extra=(valgrind)
euclid_install "${EUCLID_RUN_PACKAGES[@]}" xvfb xauth "${extra[@]}"

build="$EUCLID_ROOT/build-bench"
cd "$EUCLID_ROOT"
euclid_check_owner "$build"
cmake --preset bench >/dev/null
if [ "$what" = portable ]; then
  bash "$EUCLID_ROOT/scripts/portable.sh" --bench
  cmake --build --preset bench --target bench_startup
  portable="$EUCLID_ROOT/build-bench-portable/bench"
  echo
  echo "| figure | measured | goal | |"
  echo "|---|---|---|---|"
  # Three runs, each the median of its 31 pairs; their spread says how steady the machine was.
  for run in 1 2 3; do
    echo "== run $run" >&2
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bench/bench_startup" xcb \
      "$portable/bench_program_window" "$portable/bench_bare_window" 31
  done
  exit 0
fi
cmake --build --preset bench

bin="$build/bench"
details="$build/bench-details.log"
: >"$details"

runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
export XDG_RUNTIME_DIR=$runtime

# on PLATFORM COMMAND...: runs a benchmark on the offscreen platform or under Xvfb.
on() {
  local platform=$1
  shift
  echo "== $platform: ${*##*/}" >>"$details"
  if [ "$platform" = xcb ]; then
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$@" 2>>"$details"
  else
    QT_QPA_PLATFORM=offscreen "$@" 2>>"$details"
  fi
}

if [ "$what" = breakdown ]; then
  for platform in offscreen xcb; do
    bash "$EUCLID_ROOT/bench/startup_breakdown.sh" "$build" "$platform"
  done
  echo
  "$bin/bench_translation_load" 100
  exit 0
fi

# first_frame PLATFORM: the first frame against the one kept from an earlier run. The
# first run keeps its frame as the reference; delete the file to take a new one.
first_frame() {
  local reference="$build/first-frame-$1.png" verb=compare result
  [ -f "$reference" ] || verb=save
  if result=$(on "$1" "$bin/bench_first_frame" "$verb" "$reference" | grep -v '^first_frame_ns\|^vmhwm_kb'); then
    if [ "$verb" = save ]; then
      echo "| first frame, $1: kept as the reference | $result | — | |"
    else
      echo "| first frame, $1: against ${reference##*/} | $result | unchanged | met |"
    fi
  else
    echo "| first frame, $1: against ${reference##*/} | $result | unchanged | MISSED |"
  fi
}

echo
echo "| figure | measured | goal | |"
echo "|---|---|---|---|"
for platform in offscreen xcb; do
  if [ "$what" = all ] || [ "$what" = startup ]; then
    on "$platform" "$bin/bench_startup" "$platform" "$bin/bench_program_window" "$bin/bench_bare_window" 31
    first_frame "$platform"
  fi
  if [ "$what" = all ] || [ "$what" = steps ]; then
    [ "$platform" = offscreen ] && on "$platform" "$bin/bench_formcreate" 200
    on "$platform" "$bin/bench_steps" 300
  fi
  if [ "$what" = all ] || [ "$what" = rhythm ]; then
    on "$platform" "$bin/bench_rhythm" 20
  fi
done
if [ "$what" = all ] || [ "$what" = soak ]; then
  on offscreen "$bin/bench_soak_memory" 100000
fi
echo
echo "Details: $details"
