#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program started natively on Wayland (inside tests/e2e/wayland/weston_session.sh):
# what it asks of the compositor, read off the client side of the protocol, and a picture
# of the compositor's screen.
#
#   wayland_binary.sh <euclid binary> <screenshot.png>
set -euo pipefail

binary=$1
shot=$2
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*"; }

trace=$(mktemp)
app=
cleanup() {
  # Only what this script started, by its own process id.
  if [ -n "$app" ]; then kill "$app" 2>/dev/null || true; fi
  rm -f "$trace"
}
trap cleanup EXIT

WAYLAND_DEBUG=client "$binary" 2>"$trace" &
app=$!
# Protocol objects are traced as interface@id up to libwayland 1.22 (Debian 12) and as
# interface#id from 1.23 (Debian 13).
obj='[@#][0-9]*'
# Shown: after the compositor's first configure the window's first picture is attached.
shown() { sed -n "/xdg_toplevel$obj\\.configure/,\$p" "$trace" | grep -q "wl_surface$obj\\.attach"; }
for _ in $(seq 100); do
  shown && break
  kill -0 "$app" 2>/dev/null || break
  sleep 0.1
done
if ! shown; then
  echo "FAIL: no window within 10 s" >&2
  exit 1
fi
pass "window shown"

caption='Циклы с условием. Разветвляющийся алгоритм. Алгоритм Евклида.'
if grep -qF "set_title(\"$caption\")" "$trace"; then pass "caption"; else fail "no set_title with the caption"; fi
if grep -q 'set_app_id("io.github.euclid_demo")' "$trace"; then pass "desktop entry"; else fail "no app id"; fi
# A fixed size: the last minimum and maximum asked for are one size. Qt 6.4 asks for the
# client area, 819 x 541; Qt 6.8 asks for the window's geometry, which on a compositor
# that draws no frame is the client area with Qt's own title bar and border around it.
last_size() { grep -o "$1([0-9, ]*)" "$trace" | tail -n 1 | grep -o '[0-9]*, [0-9]*'; }
min=$(last_size "xdg_toplevel$obj\.set_min_size")
max=$(last_size "xdg_toplevel$obj\.set_max_size")
geometry=$(grep -o "xdg_surface$obj\.set_window_geometry([0-9, ]*)" "$trace" | tail -n 1 |
  grep -o '[0-9]*, [0-9]*)' | tr -d ')')
if [ -n "$min" ] && [ "$min" = "$max" ] &&
   { [ "$min" = "819, 541" ] || [ "$min" = "$geometry" ]; }; then
  pass "fixed size $min (window geometry $geometry)"
else
  fail "minimum ($min) and maximum ($max) are not the client area 819, 541 nor the window geometry ($geometry)"
fi
windows=$(grep -c 'get_toplevel' "$trace" || true)
if [ "$windows" = 1 ]; then pass "one window"; else fail "$windows windows"; fi

sleep 0.5
if (cd "$(dirname "$shot")" && rm -f wayland-screenshot-*.png &&
    timeout 10 weston-screenshooter >/dev/null 2>&1 && mv wayland-screenshot-*.png "$shot"); then
  pass "screenshot in $shot"
else
  fail "no screenshot"
fi

echo "$failures failed"
[ "$failures" -eq 0 ]
