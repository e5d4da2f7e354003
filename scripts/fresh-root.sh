#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A fresh minimal Debian system in a folder, for trying the project as a newcomer's machine
# would have it: Debian 12 (bookworm, the default) or Debian 13 (trixie); or Debian 11
# (bullseye), where the portable program is built and tried. Meant to be
# sourced, as root (debootstrap and chroot need it):
#
#   source scripts/fresh-root.sh
#   euclid_fresh_root /var/tmp/fresh        # a pristine Debian 12 root there (made anew each call)
#   euclid_fresh_root /var/tmp/fresh trixie # the same of Debian 13
#   euclid_root_run /var/tmp/fresh 'bash /src/scripts/test.sh'   # empty environment
#   euclid_root_dispose /var/tmp/fresh
#
# The first call runs debootstrap (a few minutes, from the package archive); the result is
# kept as a tarball (EUCLID_FRESH_CACHE, default /var/cache/euclid-fresh), one a release, so
# that later roots start from the same pristine copy in seconds.

# The releases a newcomer's machine can be of: those the project is built on.
EUCLID_FRESH_SUITES=(bookworm trixie)
# Every release a root can be of: those, and Debian 11, where the portable program is
# built and tried (scripts/portable.sh).
EUCLID_ROOT_SUITES=("${EUCLID_FRESH_SUITES[@]}" bullseye)
EUCLID_FRESH_MIRROR=${EUCLID_FRESH_MIRROR:-http://deb.debian.org/debian}
EUCLID_FRESH_CACHE=${EUCLID_FRESH_CACHE:-/var/cache/euclid-fresh}

# The mounts a root needs to build and run programs, in the order they are made.
euclid_root_mounts() {
  local dir=$1
  mount -t proc proc "$dir/proc"
  mount --rbind /dev "$dir/dev"
  mount --make-rslave "$dir/dev"
  mount -t sysfs sysfs "$dir/sys"
  mount -t tmpfs tmpfs "$dir/tmp"
  mount -t tmpfs tmpfs "$dir/run"
}

# euclid_root_unmount DIR: unmounts whatever is mounted under DIR, leaving its files; a
# root kept between runs (scripts/release.sh) is mounted again by euclid_root_mounts.
euclid_root_unmount() {
  local dir=$1
  [ -d "$dir" ] || return 0
  local m
  # Deepest first, so that every mount point is free when its turn comes.
  while IFS= read -r m; do
    umount -l "$m" 2>/dev/null || true
  done < <(awk -v d="$(realpath "$dir")" '$2 == d || index($2, d "/") == 1 { print $2 }' \
             /proc/self/mounts | sort -r)
}

# euclid_root_dispose DIR: unmounts whatever is mounted under DIR and removes it.
euclid_root_dispose() {
  local dir=$1
  [ -d "$dir" ] || return 0
  euclid_root_unmount "$dir"
  rm -rf --one-file-system "$dir"
}

# euclid_check_suite SUITE: stops with the releases there are when SUITE is none of them.
euclid_check_suite() {
  local s
  for s in "${EUCLID_FRESH_SUITES[@]}"; do
    [ "$1" = "$s" ] && return 0
  done
  echo "unknown release '$1'; one of: ${EUCLID_FRESH_SUITES[*]}" >&2
  return 2
}

# euclid_root_sources DIR SUITE: the release's main archive, its updates and its security
# archive as the root's only package sources, as a newly installed Debian has them.
euclid_root_sources() {
  local dir=$1 suite=$2
  rm -f "$dir/etc/apt/sources.list" "$dir"/etc/apt/sources.list.d/*
  cat >"$dir/etc/apt/sources.list.d/debian.sources" <<SOURCES
Types: deb
URIs: $EUCLID_FRESH_MIRROR
Suites: $suite $suite-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg

Types: deb
URIs: ${EUCLID_FRESH_MIRROR%/debian}/debian-security
Suites: $suite-security
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SOURCES
}

# euclid_fresh_root DIR [SUITE]: a pristine minimal root of SUITE (default bookworm) at DIR,
# with that release's package sources and the host's name resolution so that apt-get works
# inside it, and the mounts in place.
euclid_fresh_root() {
  local dir=$1 suite=${2:-bookworm}
  if [[ " ${EUCLID_ROOT_SUITES[*]} " != *" $suite "* ]]; then
    echo "no root of '$suite'; one of: ${EUCLID_ROOT_SUITES[*]}" >&2
    return 2
  fi
  local tarball=$EUCLID_FRESH_CACHE/$suite-minbase.tar
  if [ ! -f "$tarball" ]; then
    command -v debootstrap >/dev/null ||
      DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
    local work
    work=$(mktemp -d /var/tmp/euclid-debootstrap.XXXXXX)
    echo "Making a minimal $suite root (debootstrap --variant=minbase)..."
    debootstrap --variant=minbase "$suite" "$work" "$EUCLID_FRESH_MIRROR" \
      >"$work.log" 2>&1 || { tail -n 20 "$work.log"; rm -rf "$work"; return 1; }
    mkdir -p "$EUCLID_FRESH_CACHE"
    tar -C "$work" -cf "$tarball.part" . && mv "$tarball.part" "$tarball"
    rm -rf "$work" "$work.log"
  fi
  euclid_root_dispose "$dir"
  mkdir -p "$dir"
  tar -C "$dir" -xf "$tarball"
  # The tarball's top comes from mktemp (mode 0700): unreadable for everyone but root, it
  # would keep every other user in the root from loading even the shell's libraries.
  chmod 0755 "$dir"
  euclid_root_sources "$dir" "$suite"
  cp -L /etc/resolv.conf "$dir/etc/resolv.conf" 2>/dev/null || true
  euclid_root_mounts "$dir"
}

# The search path a login shell gives root on Debian (/etc/profile); everything else a
# newcomer's shell has comes from the caller's session, and a fresh root has none.
EUCLID_FRESH_PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

# euclid_root_run DIR COMMAND: runs COMMAND with bash inside the root, as root, with an
# empty environment but for the login shell's PATH: no LANG, HOME, DISPLAY or
# XDG_RUNTIME_DIR from the caller.
euclid_root_run() {
  local dir=$1
  shift
  env -i PATH="$EUCLID_FRESH_PATH" /usr/sbin/chroot "$dir" /bin/bash -c "cd / && $*"
}

# euclid_root_copy_checkout DIR DEST: the committed and uncommitted files of this checkout
# (not its build folders) copied to DEST inside the root.
euclid_root_copy_checkout() {
  local dir=$1 dest=$2
  local src
  src=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  mkdir -p "$dir$dest"
  (cd "$src" && git ls-files -z --cached --others --exclude-standard |
     tar --null -T - -cf -) | tar -C "$dir$dest" -xf -
}
