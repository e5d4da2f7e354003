#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program natively on Wayland, as on Debian's GNOME session: under a headless Weston
# of its own (no screen, no input devices), with Qt's Wayland plug-in.
#
#   weston_session.sh <program> [arguments...]
#
# Needs weston and qt6-wayland. The program's exit status is the script's.
set -euo pipefail

runtime=$(mktemp -d)
chmod 0700 "$runtime"
compositor=
cleanup() {
  # Only what this script started, by its own process id.
  if [ -n "$compositor" ] && kill "$compositor" 2>/dev/null; then
    wait "$compositor" 2>/dev/null || true
  fi
  rm -rf "$runtime"
}
trap cleanup EXIT

export XDG_RUNTIME_DIR=$runtime WAYLAND_DISPLAY=euclid-test
unset DISPLAY
# Pixman draws the screen, so that there is one to take a picture of; --debug opens
# Weston's screenshot protocol to clients (weston-screenshooter).
weston --backend=headless-backend.so --socket="$WAYLAND_DISPLAY" --idle-time=0 --debug --use-pixman \
  --width=1280 --height=1024 >"$runtime/weston.log" 2>&1 &
compositor=$!
for _ in $(seq 100); do
  [ -S "$runtime/$WAYLAND_DISPLAY" ] && grep -q 'launching.*weston-desktop-shell' "$runtime/weston.log" &&
    break
  kill -0 "$compositor" 2>/dev/null || break
  sleep 0.1
done
if [ ! -S "$runtime/$WAYLAND_DISPLAY" ]; then
  echo "Weston did not come up:" >&2
  cat "$runtime/weston.log" >&2
  exit 1
fi

# A headless Weston has no seat. Qt's Wayland input method support then crashes the
# first time a focused line edit draws its cursor (it asks the absent seat for its text
# input); a desktop session always has a seat. The compose input context keeps the
# keyboard path of a desktop without an input method.
QT_QPA_PLATFORM=wayland QT_IM_MODULE=compose "$@"
