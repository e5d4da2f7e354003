#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# When scripts/setup.sh configures a build directory again: each row below calls
# euclid_configure on one directory, in order, and says whether cmake must run (and what
# the directory's cache must then hold) or the directory must be left as it is.
#
#   configure_tracking.sh <scratch folder>
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
setup=$here/../../scripts/setup.sh
# The directory's source is a project with nothing to build, so every row takes a moment.
fixture=$here/fixture

dir=$1/build
rm -rf "$dir"
mkdir -p "$1"

# expected | environment | what happens first | options
#   expected: "configure TYPE EXTRA" when cmake must run and leave that build type and
#   EXTRA (- for none) in the cache, "keep" when it must not run, "fail" when it runs and
#   fails.
cases=(
  'configure RelWithDebInfo -||| '                  # a new directory
  'keep||| '                                        # the same options
  'configure RelWithDebInfo asan|||-DEXTRA=asan'    # an option added
  'keep|||-DEXTRA=asan'
  'configure RelWithDebInfo -||| '                  # dropped: the old cache forgotten
  'configure Debug -|||-DCMAKE_BUILD_TYPE=Debug'    # another build type
  'configure RelWithDebInfo -||| '
  'configure RelWithDebInfo -|CC=clang|| '          # another compiler
  'keep|CC=clang|| '
  'configure RelWithDebInfo -||| '
  'fail|||-DFAIL=ON'                                # a configure that fails ...
  'fail|||-DFAIL=ON'                                # ... is never taken as done
  'configure RelWithDebInfo -||| '
  'configure RelWithDebInfo -||rm build.ninja| '    # a configure cut short
  'configure RelWithDebInfo -||rm euclid-configured-with| '  # configured by hand
  'keep||| '
)

# configures: how many times cmake ran in the directory.
configures() { if [ -f "$dir/configures" ]; then wc -l <"$dir/configures"; else echo 0; fi; }

failures=0
row=0
for case in "${cases[@]}"; do
  row=$((row + 1))
  IFS='|' read -r expected environment before options <<<"$case"
  if [ -n "$before" ]; then (cd "$dir" && $before); fi
  count_before=$(configures)
  status=0
  # A shell of its own for each call, as each run of a script is one.
  # shellcheck disable=SC2086
  env $environment bash -c 'source "$1" && EUCLID_ROOT=$2 && shift 2 && euclid_configure "$@"' \
    _ "$setup" "$fixture" "$dir" $options >"$dir.log" 2>&1 || status=$?
  ran=$(($(configures) > count_before))
  cache=
  [ "$ran" -eq 1 ] && cache=$(tail -n 1 "$dir/configures")
  got=
  if [ "$status" -ne 0 ]; then
    got=fail
  elif [ "$ran" -eq 1 ]; then
    got="configure $cache"
  else
    got=keep
  fi
  if [ "$got" = "$expected" ]; then
    echo "ok: row $row [$environment|$before|$options]: $got"
  else
    echo "FAIL: row $row [$environment|$before|$options]: expected '$expected', got '$got'" >&2
    sed 's/^/    /' "$dir.log" >&2
    failures=$((failures + 1))
  fi
done

echo "$failures failed"
[ "$failures" -eq 0 ]
