# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with CPack and checks what it holds and what it asks for: the
# installed tree under /usr, the program executable, and the Qt and font packages the
# program needs among its dependencies.
#
#   cmake -DBUILD_DIR=<build> -DOUT=<empty folder> -P check_deb.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expected_tree.cmake)

# The shared libraries the program links and what it loads or reads at run time.
set(required_packages
    libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-wine fonts-liberation)

file(REMOVE_RECURSE "${OUT}")
euclid_run(cpack -G DEB --config "${BUILD_DIR}/CPackConfig.cmake" -B "${OUT}")
file(GLOB debs "${OUT}/*.deb")
list(LENGTH debs count)
if(NOT count EQUAL 1)
  message(FATAL_ERROR "Expected one package in ${OUT}, found: ${debs}")
endif()

# Contents: one line per entry, "<mode> <owner> <size> <date> <time> ./<path>".
euclid_run(dpkg-deb -c "${debs}")
string(REPLACE "\n" ";" lines "${euclid_run_output}")
set(files)
foreach(line IN LISTS lines)
  if(line MATCHES "^([-l][^ ]+) +[^ ]+ +[^ ]+ +[^ ]+ +[^ ]+ +\\./usr/(.+)$")
    list(APPEND files "${CMAKE_MATCH_2}")
    set(mode_of_${CMAKE_MATCH_2} "${CMAKE_MATCH_1}")
  elseif(line MATCHES "^[-l].* \\./(.+)$")
    list(APPEND files "/${CMAKE_MATCH_1}")
  endif()
endforeach()
list(SORT files)
euclid_compare_file_lists("The package's /usr" "${euclid_expected_files}" "${files}")
if(NOT "${mode_of_bin/euclid}" STREQUAL "-rwxr-xr-x")
  message(FATAL_ERROR "usr/bin/euclid has mode ${mode_of_bin/euclid}")
endif()

euclid_run(dpkg-deb -f "${debs}" Package Architecture Depends)
message(STATUS "Control fields:\n${euclid_run_output}")
string(REGEX MATCH "Depends: ([^\n]*)" depends_line "${euclid_run_output}")
set(depends "${CMAKE_MATCH_1}")
# "a (>= 1), b | c" -> a;b;c
string(REGEX REPLACE " *\\([^)]*\\)" "" names "${depends}")
string(REGEX REPLACE " *[,|] *" ";" names "${names}")
foreach(package IN LISTS required_packages)
  if(NOT package IN_LIST names)
    message(FATAL_ERROR "Depends lacks ${package}: ${depends}")
  endif()
endforeach()
if(NOT euclid_run_output MATCHES "Package: euclid\n")
  message(FATAL_ERROR "The package is not named euclid:\n${euclid_run_output}")
endif()
list(JOIN files "\n  /usr/" listing)
message(STATUS "${debs} holds:\n  /usr/${listing}")
