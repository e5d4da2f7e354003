#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Tries the README's commands as a newcomer would: in a fresh minimal Debian 12 or 13 root
# (debootstrap --variant=minbase), with an empty environment (no LANG, HOME, DISPLAY or
# XDG_RUNTIME_DIR), on a copy of this checkout. Runs `bash scripts/test.sh` there, then
# `bash scripts/run.sh` on an X server of its own (Xvfb) until the window is up.
# Takes tens of minutes: it installs every package and builds everything twice.
#
#   sudo bash scripts/fresh-check.sh                   as root in a Debian 12 root
#   sudo bash scripts/fresh-check.sh --user            as a user with sudo, without a password
#   sudo bash scripts/fresh-check.sh [--user] trixie   the same in a Debian 13 root
#
# Needs root on this machine (debootstrap, chroot and mounts). The root lives in
# EUCLID_FRESH_DIR (default /var/tmp/euclid-fresh-check) and is removed at the end unless
# EUCLID_FRESH_KEEP=1; its log is kept in EUCLID_FRESH_DIR.log.
#
# The test command builds a static Qt for Windows too (scripts/windows.sh), which takes
# some 20 minutes. EUCLID_WINDOWS_CACHE=/path hands in the cache of an earlier build
# instead, read-only, so that a check of everything else does not build Qt again:
#   sudo EUCLID_WINDOWS_CACHE=/var/cache/euclid-windows bash scripts/fresh-check.sh
# The portable program's Debian 11 build root with its Qt (scripts/portable.sh) is made
# likewise; EUCLID_PORTABLE_CACHE=/var/cache/euclid-portable hands in an earlier one.
set -euo pipefail

source "$(dirname "${BASH_SOURCE[0]}")/fresh-root.sh"

usage() { echo "usage: $0 [--user] [${EUCLID_FRESH_SUITES[*]// /|}]" >&2; exit 2; }
as_user=
suite=bookworm
for arg in "$@"; do
  case $arg in
    --user) as_user=1 ;;
    -*) usage ;;
    *) euclid_check_suite "$arg" || usage; suite=$arg ;;
  esac
done
[ "$(id -u)" -eq 0 ] || { echo "$0 needs root (debootstrap, chroot, mount)" >&2; exit 2; }

dir=${EUCLID_FRESH_DIR:-/var/tmp/euclid-fresh-check}
log=$dir.log
cleanup() {
  [ "${EUCLID_FRESH_KEEP:-}" = 1 ] || euclid_root_dispose "$dir"
}
trap cleanup EXIT

started=$(date +%s)
elapsed() { local s=$(($(date +%s) - started)); printf '%d min %02d s' $((s / 60)) $((s % 60)); }

: >"$log"
echo "Laying out a fresh $suite root in $dir (log: $log)"
euclid_fresh_root "$dir" "$suite" >>"$log" 2>&1

# hand_in VARIABLE WHAT [ro]: the folder the caller's VARIABLE names, at the same path inside
# the root; prints that path, or nothing when VARIABLE is not set.
hand_in() {
  local variable=$1 what=$2 folder=${!1:-}
  [ -n "$folder" ] || return 0
  [ -d "$folder" ] || { echo "$variable: no folder $folder" >&2; exit 2; }
  folder=$(realpath "$folder")
  mkdir -p "$dir$folder"
  mount --bind "$folder" "$dir$folder"
  [ "${3:-}" = ro ] && mount -o remount,bind,ro "$dir$folder"
  echo "Using $what $folder${3:+ (read-only)}" >&2
  echo "$folder"
}
# The Windows cache read-only: a Qt it does not hold for the current key fails to build
# there instead of writing into the host's cache. The portable program's cache stays
# writable: each build keeps the program's ccache in it, beside the build root.
windows_cache=$(hand_in EUCLID_WINDOWS_CACHE "the Windows cache" ro)
portable_cache=$(hand_in EUCLID_PORTABLE_CACHE "the portable build root's cache")

# The checkout as the newcomer has it: root's in /src, or the user's in their home.
if [ -n "$as_user" ]; then
  src=/home/newcomer/euclid
  # The machine's administrator, not the project, gives the user sudo.
  euclid_root_run "$dir" 'DEBIAN_FRONTEND=noninteractive apt-get update -qq &&
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq sudo &&
    useradd --create-home --shell /bin/bash newcomer &&
    echo "newcomer ALL=(ALL) NOPASSWD: ALL" >/etc/sudoers.d/newcomer' >>"$log" 2>&1
  euclid_root_copy_checkout "$dir" "$src"
  euclid_root_run "$dir" "chown -R newcomer:newcomer $src"
  # As the user, with nothing of this shell's environment.
  in_root() { euclid_root_run "$dir" "exec setpriv --reuid=newcomer --regid=newcomer --init-groups bash -c 'cd $src && $1'"; }
else
  src=/src
  euclid_root_copy_checkout "$dir" "$src"
  in_root() { euclid_root_run "$dir" "cd $src && $1"; }
fi

echo "Running bash scripts/test.sh in the root ($( [ -n "$as_user" ] && echo "as a user with sudo" || echo "as root"))"
test_command='bash scripts/test.sh'
[ -n "$windows_cache" ] && test_command="EUCLID_WINDOWS_CACHE=$windows_cache $test_command"
[ -n "$portable_cache" ] && test_command="EUCLID_PORTABLE_CACHE=$portable_cache $test_command"
if ! in_root "$test_command" >>"$log" 2>&1; then
  grep -E 'FAILED|Failed|\*\*\*|Error|error:' "$log" | tail -n 20 >&2 || true
  echo "fresh-check: scripts/test.sh FAILED after $(elapsed); see $log" >&2
  exit 1
fi
echo "scripts/test.sh passed after $(elapsed)"

# run.sh ends in the program, which runs until it is closed: on an X server of its own,
# it passes once its window is up, and is then ended by its process id.
echo "Running bash scripts/run.sh in the root on Xvfb"
cat >"$dir/tmp/run-check.sh" <<'CHECK'
bash scripts/run.sh &
app=$!
up=
for _ in $(seq 300); do
  if LC_ALL=C.UTF-8 xdotool search --onlyvisible --name '^Циклы с условием\. ' >/dev/null; then
    up=1
    break
  fi
  kill -0 "$app" 2>/dev/null || break
  sleep 0.2
done
kill "$app" 2>/dev/null
wait "$app" 2>/dev/null
[ -n "$up" ]
CHECK
if ! in_root 'xvfb-run -a bash /tmp/run-check.sh' >>"$log" 2>&1; then
  echo "fresh-check: scripts/run.sh did not bring up the window; see $log" >&2
  exit 1
fi
echo "fresh-check: passed in $(elapsed)"
