#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The Debian package as a school's administrator meets it: built as the README says, then
# installed with apt-get into a fresh minimal Debian 12 root, so that only what the package
# declares is pulled in. The installed /usr/bin/euclid is then started there on Xvfb under
# a window manager and must show its window with the right caption and client size and
# close with status 0 (tests/xvfb_window.sh, run inside the root).
#
#   sudo scripts/fresh-install-check.sh [ROOT]     # default /var/tmp/euclid-fresh-install
#
# Needs root, the package archive and a few minutes; not part of the CTest suite. Leaves
# the window's screenshot in build-deb/fresh-install.png.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/fresh-root.sh"
root=${1:-/var/tmp/euclid-fresh-install}
started=$SECONDS

echo "== building the package (scripts/package.sh)"
deb=$(bash "$here/package.sh" | tail -n 1)
ls -l "$deb"

echo "== a fresh Debian 12 root in $root"
trap 'euclid_root_dispose "$root"' EXIT
euclid_fresh_root "$root"
mkdir -p "$root/check"
cp "$deb" "$root/check/"
cp "$here/../tests/xvfb_window.sh" "$root/check/"
mkdir -p "$root/check/desktop"
cp "$here/../tests/desktop/xsession.sh" "$root/check/desktop/"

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
cp "$root/check/fresh-install.png" "$(dirname "$deb")/fresh-install.png"

echo "fresh install and start: passed in $((SECONDS - started)) s"
