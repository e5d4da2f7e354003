#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Installs what the tests need, then runs every test: the ci workflow (the dev preset's
# build and suite, which runs beside its own tests the sanitizer build's suite, the unit
# and window tests built against Qt 5.15 (the qt5 preset) and a minute of fuzzing,
# .ci/CMakeLists.txt), the Windows program's tests under Wine (scripts/windows.sh --test),
# the portable Linux program's tests in a fresh Debian 12 root without Qt
# (scripts/portable.sh --test), each of which on a system other than Debian 12 says in one line why it is skipped, and
# the check that the package, the Windows files and the portable tarball are the same
# bytes when reprotest builds them twice (scripts/reproducible-check.sh).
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
for dir in build build-asan build-qt5 build-fuzz; do
  euclid_check_owner "$EUCLID_ROOT/$dir"
done
# On a new machine the Windows and portable rounds first build their static Qts, three in
# all, each some 15 to 25 minutes on two cores. They get a head start here: built in the
# background at the lowest priority while the ci workflow runs, whose tests, waiting on
# windows and timers, leave the machine idle at times. Each round still builds (or carries
# on) its own if this did not finish it; with all in the cache it takes seconds. Where the
# rounds are not made (any system but Debian 12) there is nothing to start: each round
# says why in its one line.
head_start=
if [ -z "$(euclid_not_release_system)" ] &&
   { [ "${EUCLID_WINDOWS:-1}" != 0 ] || [ "${EUCLID_PORTABLE:-1}" != 0 ]; }; then
  head_start_log=$(mktemp /tmp/euclid-qt-head-start.XXXXXX)
  # A session of its own (no terminal, so a sudo inside fails rather than waits for a
  # password), which Linux schedules as a group of its own: the group too gets the lowest
  # priority, or it would share the cores equally with the workflow.
  setsid -w nice -n 19 ionice -c 3 -t bash -c "status=0
    echo 19 >/proc/self/autogroup 2>/dev/null || true
    [ '${EUCLID_WINDOWS:-1}' = 0 ] || bash scripts/windows.sh --qt-only || status=1
    [ '${EUCLID_PORTABLE:-1}' = 0 ] || bash scripts/portable.sh --qt-only || status=1
    exit \$status" </dev/null >"$head_start_log" 2>&1 &
  head_start=$!
  # Not left building when the run stops early.
  trap 'kill -- -$head_start 2>/dev/null || true' EXIT
fi

started=$SECONDS
cmake --workflow --preset ci
echo "== ci workflow took $((SECONDS - started)) s"

if [ -n "$head_start" ]; then
  started=$SECONDS
  if wait "$head_start"; then
    echo "== the static Qts are ready (waited $((SECONDS - started)) s more for them)"
  else
    echo "== the static Qts' head start stopped early; each round builds its own or says why not:"
    tail -n 3 "$head_start_log"
  fi
  trap - EXIT
  rm -f "$head_start_log"
fi

if [ "${EUCLID_WINDOWS:-1}" != 0 ]; then
  # The static Qt the exe links is in the cache by now, unless its head start failed.
  started=$SECONDS
  bash "$EUCLID_ROOT/scripts/windows.sh" --test
  echo "== Windows round took $((SECONDS - started)) s"
else
  echo "Windows round skipped: EUCLID_WINDOWS=0"
fi

if [ "${EUCLID_PORTABLE:-1}" != 0 ]; then
  # Its Debian 11 build root and static Qt likewise.
  started=$SECONDS
  bash "$EUCLID_ROOT/scripts/portable.sh" --test
  echo "== portable round took $((SECONDS - started)) s"
else
  echo "Portable round skipped: EUCLID_PORTABLE=0"
fi

# The release's compiled files built twice more under reprotest, the second time at another
# path, time, time zone, locale, umask and user, and compared byte for byte: on a machine
# that has built once, about two minutes (docs/release.md).
if [ "${EUCLID_REPRODUCIBLE:-1}" != 0 ]; then
  started=$SECONDS
  bash "$EUCLID_ROOT/scripts/reproducible-check.sh"
  echo "== reproducibility check took $((SECONDS - started)) s"
else
  echo "Reproducibility check skipped: EUCLID_REPRODUCIBLE=0"
fi
