#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package with the deb preset (Debian's hardening flags, a build folder
# of its own) and prints its path, euclid_<version>+deb<release>_<arch>.deb (the release
# from /etc/os-release); the development build is untouched. With the packages
# installed this is `cmake --workflow --preset deb`; a folder other than build-deb/ is for
# the package test, which packs in a scratch folder of its own.
#
#   scripts/package.sh [BUILD_DIR]        # default build-deb
#
# Settings, optional:
#   EUCLID_MAINTAINER   the package's Maintainer field, "Name <mail>" (default: the
#                       project's own address, cmake/package.cmake)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

dir=$(realpath -m "${1:-$EUCLID_ROOT/build-deb}")
# dpkg-dev for the hardening flags and the library dependencies; file, by which CPack
# finds the executables whose libraries it lists; appstream, whose version decides how the
# metainfo names the developer for this release's software centres.
euclid_install "${EUCLID_RUN_PACKAGES[@]}" dpkg-dev file appstream
euclid_check_owner "$dir"
cd "$EUCLID_ROOT"
cmake --preset deb -B "$dir" >/dev/null
cmake --build "$dir" --target euclid
# Only the package made now is left, whatever an earlier version or naming left there.
rm -f "$dir"/euclid_*.deb
# CPack gives the package's ar members the modes of the files it writes for them, so
# they are written under the usual umask, whatever the caller's.
(cd "$dir" && umask 022 && cpack -G DEB >/dev/null)
ls "$dir"/euclid_*.deb
