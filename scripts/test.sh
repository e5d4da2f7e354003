#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the tests need, then runs every test: the ci workflow (the dev preset's
# build and suite, whose last two tests are the sanitizer build's suite and a minute of
# fuzzing), the Windows program's tests under Wine (scripts/windows.sh --test), the portable
# Linux program's tests in a fresh Debian 12 root without Qt (scripts/portable.sh --test),
# each of which on a system other than Debian 12 says in one line why it is skipped, and
# the check that the package, the Windows files and the portable tarball are the same
# bytes when built twice (scripts/reproducible-check.sh).
#
# Settings, all optional:
#   EUCLID_FUZZ_SECONDS     how long to fuzz             (default 60)
#   EUCLID_WINDOWS=0        leaves out the Windows round (default 1), and the Windows
#                           files of the reproducibility check
#   EUCLID_PORTABLE=0       leaves out the portable round (default 1), and the portable
#                           tarball of the reproducibility check
#   EUCLID_REPRODUCIBLE=0   leaves out the reproducibility check (default 1)
#   EUCLID_WINDOWS_CACHE    see scripts/windows.sh
#   EUCLID_PORTABLE_CACHE   see scripts/portable.sh
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

euclid_install "${EUCLID_RUN_PACKAGES[@]}" "${EUCLID_TEST_PACKAGES[@]}"
euclid_install_clang_runtime

cd "$EUCLID_ROOT"
for dir in build build-asan build-fuzz; do
  euclid_check_owner "$EUCLID_ROOT/$dir"
done
started=$SECONDS
cmake --workflow --preset ci
echo "== ci workflow took $((SECONDS - started)) s"

if [ "${EUCLID_WINDOWS:-1}" != 0 ]; then
  # On a new machine this first builds the static Qt the exe links (some 20 minutes on two
  # cores), kept in a cache for every later run.
  started=$SECONDS
  bash "$EUCLID_ROOT/scripts/windows.sh" --test
  echo "== Windows round took $((SECONDS - started)) s"
else
  echo "Windows round skipped: EUCLID_WINDOWS=0"
fi

if [ "${EUCLID_PORTABLE:-1}" != 0 ]; then
  # On a new machine this first makes its Debian 11 build root with CMake and a static Qt
  # (some 30 minutes on two cores), kept in a cache for every later run.
  started=$SECONDS
  bash "$EUCLID_ROOT/scripts/portable.sh" --test
  echo "== portable round took $((SECONDS - started)) s"
else
  echo "Portable round skipped: EUCLID_PORTABLE=0"
fi

# The Debian package and the Windows files built twice more, from copies of the checkout at
# other paths, with other TZ, locale and umask, and compared byte for byte: on a machine
# that has built once, under two minutes (docs/release.md).
if [ "${EUCLID_REPRODUCIBLE:-1}" != 0 ]; then
  started=$SECONDS
  bash "$EUCLID_ROOT/scripts/reproducible-check.sh"
  echo "== reproducibility check took $((SECONDS - started)) s"
else
  echo "Reproducibility check skipped: EUCLID_REPRODUCIBLE=0"
fi
