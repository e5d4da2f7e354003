#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

euclid_install "${EUCLID_RUN_PACKAGES[@]}"
euclid_configure "$EUCLID_ROOT/build"
cmake --build "$EUCLID_ROOT/build" --target euclid -j "$EUCLID_JOBS"
exec "$EUCLID_ROOT/build/src/euclid"
