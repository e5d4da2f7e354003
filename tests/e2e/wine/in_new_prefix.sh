#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a test command with a Wine prefix of its own: a new one, made for this run in a
# temporary folder, whose Wine server is stopped and which is removed when the command
# ends, however it ends. The command's exit status is this script's.
#
#   in_new_prefix.sh COMMAND [ARGUMENTS...]
#
# The command finds the prefix in WINEPREFIX, with the rest of the Wine settings of
# wine_session.sh exported.
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/wine_session.sh"

trap euclid_wine_end EXIT
euclid_wine_prefix_new "$(mktemp -d "${TMPDIR:-/tmp}/euclid-wine.XXXXXX")"
status=0
"$@" || status=$?
exit "$status"
