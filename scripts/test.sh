#!/usr/bin/env bash
# Builds everything and runs every test.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

euclid_install "${EUCLID_RUN_PACKAGES[@]}" "${EUCLID_TEST_PACKAGES[@]}"

build="$EUCLID_ROOT/build"
euclid_configure "$build"
cmake --build "$build" -j "$EUCLID_JOBS"
ctest --test-dir "$build" --output-on-failure
