#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# Makes the Debian package: configures a build folder of its own with Debian's hardening
# flags, builds the program and packs it with CPack. The development build is untouched.
#
#   scripts/package.sh [BUILD_DIR]        # default build-deb; prints the package's path
#
# Settings, optional:
#   EUCLID_MAINTAINER   the package's Maintainer field, "Name <mail>" (default: the
#                       project's own address, cmake/package.cmake)
set -euo pipefail
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"

dir=${1:-$EUCLID_ROOT/build-deb}
# dpkg-dev for the hardening flags and the library dependencies; file, by which CPack
# finds the executables whose libraries it lists.
euclid_install "${EUCLID_RUN_PACKAGES[@]}" dpkg-dev file

options=(-DEUCLID_DEB_HARDENING=ON -DEUCLID_BUILD_TESTS=OFF)
# Unset, the field goes back to the default rather than keeping an earlier call's value.
if [ -n "${EUCLID_MAINTAINER:-}" ]; then
  options+=("-DCPACK_PACKAGE_CONTACT=$EUCLID_MAINTAINER")
else
  options+=(-UCPACK_PACKAGE_CONTACT)
fi
euclid_check_owner "$dir"
# Configured every time, so that a folder made by hand gets the same options.
cmake -S "$EUCLID_ROOT" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${options[@]}" >/dev/null
cmake --build "$dir" --target euclid -j "$EUCLID_JOBS"
rm -f "$dir"/euclid_*.deb
(cd "$dir" && cpack -G DEB >/dev/null)
ls "$dir"/euclid_*.deb
