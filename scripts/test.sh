#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds everything and runs every test, in four rounds:
#   1. the normal build and the whole test suite;
#   2. the same suite built with clang's AddressSanitizer and UndefinedBehaviorSanitizer,
#      leak detection on: any report fails the test that caused it;
#   3. a minute of fuzzing the number dialog's text-to-integer conversion;
#   4. the Windows program cross-built and its tests run under Wine (scripts/windows.sh),
#      on Debian 12; elsewhere it says in one line why it is skipped.
#
# Settings, all optional:
#   EUCLID_BUILD_DIR        normal build directory       (default build)
#   EUCLID_ASAN_BUILD_DIR   sanitizer build directory    (default build-asan)
#   EUCLID_FUZZ_SECONDS     how long to fuzz             (default 60)
#   EUCLID_WINDOWS=0        leaves out the Windows round (default 1)
#   EUCLID_WINDOWS_CACHE, EUCLID_WINDOWS_BUILD_DIR       see scripts/windows.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

# run_ctest DIR: the suite in DIR; adds the number of its tests to $tests_run.
tests_run=0
run_ctest() {
  local log
  log=$(mktemp)
  ctest --test-dir "$1" --output-on-failure | tee "$log"
  tests_run=$((tests_run + $(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$log" | tail -n 1)))
  rm -f "$log"
}

# round NAME: starts the round NAME, ending the one before with the time it took.
round_name=
round_started=$SECONDS
round() {
  [ -n "$round_name" ] && echo "== $round_name took $((SECONDS - round_started)) s"
  round_name=$1
  round_started=$SECONDS
  [ -n "$round_name" ] && echo "== $round_name"
  return 0
}

round "packages"
euclid_install "${EUCLID_RUN_PACKAGES[@]}" "${EUCLID_TEST_PACKAGES[@]}"
euclid_install_clang_runtime

round "normal build"
build=${EUCLID_BUILD_DIR:-$EUCLID_ROOT/build}
euclid_configure "$build"
cmake --build "$build" -j "$EUCLID_JOBS"
run_ctest "$build"

round "sanitizer build (AddressSanitizer, UndefinedBehaviorSanitizer, LeakSanitizer)"
asan=${EUCLID_ASAN_BUILD_DIR:-$EUCLID_ROOT/build-asan}
sanitizers="-fsanitize=address,undefined -fno-sanitize-recover=all"
euclid_configure "$asan" \
  -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_CXX_FLAGS="$sanitizers -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="$sanitizers" \
  -DCMAKE_SHARED_LINKER_FLAGS="$sanitizers"
cmake --build "$asan" -j "$EUCLID_JOBS"
# Leaks found inside system libraries are suppressed one by one, with their reasons, in
# tests/sanitizers/lsan.supp; everything else ends the test with a report.
ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:check_initialization_order=1:strict_init_order=1 \
  LSAN_OPTIONS=suppressions=$EUCLID_ROOT/tests/sanitizers/lsan.supp:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_ctest "$asan"

round "fuzzing"
bash "$EUCLID_ROOT/scripts/fuzz.sh" "${EUCLID_FUZZ_SECONDS:-60}"

round "Windows build, its tests under Wine"
# On a new machine this first builds the static Qt the exe links (some 20 minutes on two
# cores), kept in a cache for every later run; elsewhere than Debian 12 the script says
# in one line why the round is skipped.
if [ "${EUCLID_WINDOWS:-1}" != 0 ]; then
  windows_log=$(mktemp)
  bash "$EUCLID_ROOT/scripts/windows.sh" --test | tee "$windows_log"
  windows_tests=$(sed -n 's/.*tests failed out of \([0-9]*\).*/\1/p' "$windows_log" | tail -n 1)
  tests_run=$((tests_run + ${windows_tests:-0}))
  rm -f "$windows_log"
else
  echo "Windows round skipped: EUCLID_WINDOWS=0"
fi

round ""
# Every round stops the script at its first failure, so reaching here means all passed.
echo "all rounds: $((tests_run + 1)) passed, 0 failed"
