# SPDX-License-Identifier: GPL-3.0-or-later
# Debian's package checker on the package made by package.sh: no error and no warning.
# Informational tags are listed in the log, and fail nothing.
#
#   cmake -DDEB_DIR=<folder holding the package> -P check_lintian.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expected_tree.cmake)

euclid_find_deb(deb "${DEB_DIR}")
euclid_run(lintian --fail-on error,warning --display-info --no-tag-display-limit "${deb}")
message(STATUS "lintian ${deb}:\n${euclid_run_output}")
