#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Fuzzes the number dialog's text-to-integer conversion with libFuzzer, ASan and UBSan.
#
#   scripts/fuzz.sh [seconds]      run for that long (default 60)
#
# The build lives in build-fuzz (or $EUCLID_FUZZ_BUILD_DIR) and is configured with clang
# on first use, and again whenever it was configured otherwise. The committed seed corpus
# in fuzz/corpus is copied to a scratch directory, so a run never changes it. Exits
# non-zero on a crash, a sanitizer report or a disagreement with the reference reader; the
# failing input is kept in <build>/fuzz-artifacts/ and can be replayed with
#   <build>/fuzz/fuzz_texttoint <build>/fuzz-artifacts/crash-...
set -euo pipefail

seconds=${1:-60}
if [[ ! $seconds =~ ^[1-9][0-9]*$ ]]; then
    echo "usage: $0 [seconds]" >&2
    exit 2
fi

source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
root=$EUCLID_ROOT
build=${EUCLID_FUZZ_BUILD_DIR:-$root/build-fuzz}
target=fuzz_texttoint

euclid_install "${EUCLID_RUN_PACKAGES[@]}" clang
euclid_install_clang_runtime
CC=clang CXX=clang++ euclid_configure "$build" -DEUCLID_FUZZ=ON -DEUCLID_BUILD_TESTS=OFF
cmake --build "$build" --target "$target" -j "$EUCLID_JOBS"

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/corpus" "$build/fuzz-artifacts"
cp "$root"/fuzz/corpus/* "$work/corpus/"

set +e
"$build/fuzz/$target" \
    -max_total_time="$seconds" \
    -print_final_stats=1 \
    -max_len=1024 \
    -timeout=10 \
    -dict="$root/fuzz/texttoint.dict" \
    -artifact_prefix="$build/fuzz-artifacts/" \
    "$work/corpus" 2>&1 | tee "$work/fuzz.log"
status=${PIPESTATUS[0]}
set -e

executions=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/fuzz.log" | tail -n 1)
echo "fuzz_texttoint: ${executions:-unknown} executions in ${seconds} s, exit status $status"
exit "$status"
