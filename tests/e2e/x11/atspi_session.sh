#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Runs a program the way it runs under a screen reader: on an X server (Xvfb) with a window
# manager (openbox), a session bus and the desktop's accessibility bus (AT-SPI), with Qt's
# accessibility bridge switched on as a screen reader would switch it on.
#
#   atspi_session.sh <program> [arguments...]
#
# Re-runs itself under xvfb-run and dbus-run-session; needs xvfb, xauth, openbox,
# dbus-daemon, dbus-bin and at-spi2-core.
set -euo pipefail

if [ -z "${EUCLID_ATSPI_INSIDE:-}" ]; then
  export EUCLID_ATSPI_INSIDE=1
  exec xvfb-run -a -n "${EUCLID_XVFB_FIRST:-99}" -s "-screen 0 1280x1024x24" dbus-run-session -- bash "$0" "$@"
fi

# Debian 12 and later keep the launcher in /usr/libexec, Debian 11 in at-spi2-core's own folder.
launcher=
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && { launcher=$candidate; break; }
done
[ -n "$launcher" ] || { echo "missing at-spi-bus-launcher (package at-spi2-core)" >&2; exit 1; }

wm='' bus=''
cleanup() {
  # Only what this script started, by its own process ids.
  if [ -n "$bus" ]; then kill "$bus" 2>/dev/null || true; fi
  if [ -n "$wm" ]; then kill "$wm" 2>/dev/null || true; fi
}
trap cleanup EXIT

# The window manager first, until it has finished starting: a window shown earlier may
# never be mapped, and the test waits for its window to be exposed.
# shellcheck source=../shared/xsession.sh
source "$(dirname "${BASH_SOURCE[0]}")/../shared/xsession.sh"
start_window_manager
"$launcher" --launch-immediately >/dev/null 2>&1 &
bus=$!

# The bridge looks for the accessibility bus once, when the program starts.
has_bus() {
  dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
    org.freedesktop.DBus.NameHasOwner string:org.a11y.Bus 2>/dev/null | grep -q 'boolean true'
}
for _ in $(seq 100); do
  has_bus && break
  sleep 0.1
done
has_bus || { echo "the accessibility bus did not come up" >&2; exit 1; }

QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 EUCLID_ACCESSIBILITY_BUS=1 "$@"
