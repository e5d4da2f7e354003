#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the program (the dev preset, build/) and starts it.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

euclid_install "${EUCLID_RUN_PACKAGES[@]}"
cd "$EUCLID_ROOT"
euclid_check_owner "$EUCLID_ROOT/build"
cmake --preset dev >/dev/null
cmake --build --preset dev --target euclid
exec "$EUCLID_ROOT/build/src/euclid"
