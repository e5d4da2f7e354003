#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a school's administrator meets it: built as docs/packaging.md
# says, then installed with apt-get into a fresh minimal Debian 12 or 13 root, so that only
# what the package declares is pulled in. The installed /usr/bin/euclid is then started
# there on Xvfb under a window manager and must show its window with the right caption and
# client size and close with status 0 (tests/e2e/x11/xvfb_window.sh, run inside the root).
#
#   sudo scripts/fresh-install-check.sh                  # this machine's package, Debian 12 root
#   sudo scripts/fresh-install-check.sh trixie           # ... in a Debian 13 root
#   sudo scripts/fresh-install-check.sh trixie PKG.deb   # a package built elsewhere
#
# Without PKG.deb the package is built here by scripts/package.sh, so it is this machine's
# release's package. The root lives in EUCLID_FRESH_DIR (default /var/tmp/euclid-fresh-install).
# Needs root, the package archive and a few minutes; not part of the CTest suite. Leaves
# the window's screenshot beside the package, in fresh-install-<release>.png.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/fresh-root.sh"
suite=${1:-bookworm}
euclid_check_suite "$suite" || exit 2
deb=${2:-}
root=${EUCLID_FRESH_DIR:-/var/tmp/euclid-fresh-install}
started=$SECONDS

if [ -z "$deb" ]; then
  echo "== building the package (scripts/package.sh)"
  deb=$(bash "$here/package.sh" | tail -n 1)
fi
deb=$(realpath "$deb")
ls -l "$deb"

echo "== a fresh $suite root in $root"
trap 'euclid_root_dispose "$root"' EXIT
euclid_fresh_root "$root" "$suite"
mkdir -p "$root/check"
cp "$deb" "$root/check/"
cp "$here/../tests/e2e/x11/xvfb_window.sh" "$root/check/"
mkdir -p "$root/shared"
cp "$here/../tests/e2e/shared/xsession.sh" "$root/shared/"

in_root() {
  euclid_root_run "$root" "export PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive; $*"
}
packages() { in_root "dpkg-query -W -f='\${Package}\n'" | sort; }

echo "== apt-get install ./$(basename "$deb")"
in_root 'apt-get update -qq'
packages >"$root/check/before"
# What the Depends alone would bring, beside what apt-get brings by default (Recommends too).
depends_only=$(in_root "apt-get install -s --no-install-recommends ./check/$(basename "$deb")" |
  grep -c '^Inst ')
install_started=$SECONDS
in_root "apt-get install -y -qq ./check/$(basename "$deb") >/check/apt.log 2>&1" ||
  { tail -n 30 "$root/check/apt.log"; exit 1; }
packages >"$root/check/after"
pulled=$(comm -13 "$root/check/before" "$root/check/after")
echo "installed in $((SECONDS - install_started)) s, $(wc -l <<<"$pulled") packages" \
  "($depends_only without the recommended ones):"
tr '\n' ' ' <<<"$pulled" | fold -s -w 100
echo
in_root 'du -sk /usr' | awk '{ print "root /usr now " int($1 / 1024) " MB" }'
for file in /usr/bin/euclid /usr/share/man/man1/euclid.1.gz /usr/share/doc/euclid/copyright; do
  [ -e "$root$file" ] || { echo "FAIL: $file not installed"; exit 1; }
done

# The test's own tools, installed only after the package's share was recorded.
echo "== the window, on Xvfb with openbox"
in_root 'apt-get install -y -qq --no-install-recommends xvfb xauth openbox wmctrl xdotool x11-utils imagemagick >/check/tools.log 2>&1' ||
  { tail -n 30 "$root/check/tools.log"; exit 1; }
# A UTF-8 locale for the Cyrillic caption search; no HOME or XDG folders from the host.
in_root 'LC_ALL=C.UTF-8 HOME=/root bash /check/xvfb_window.sh /usr/bin/euclid /check/fresh-install.png'
cp "$root/check/fresh-install.png" "$(dirname "$deb")/fresh-install-$suite.png"

echo "fresh install and start: passed in $((SECONDS - started)) s"
