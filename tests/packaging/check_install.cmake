# SPDX-License-Identifier: GPL-3.0-or-later
# Installs the build into a fresh prefix and checks the tree: every expected file and
# nothing else, the program executable, each icon as large as its folder says, the desktop
# entry pointing at the installed program, icon and guide, and the tree valid as AppStream
# sees it.
#
#   cmake -DBUILD_DIR=<build> -DPREFIX=<empty folder> -P check_install.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expected_tree.cmake)

file(REMOVE_RECURSE "${PREFIX}")
euclid_run(${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix "${PREFIX}")

file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${PREFIX}" "${PREFIX}/*")
list(SORT installed)
euclid_compare_file_lists("The installed tree" "${euclid_expected_files}" "${installed}")

# find_program only accepts files that may be run.
find_program(installed_program euclid PATHS "${PREFIX}/bin" NO_DEFAULT_PATH NO_CACHE)
if(NOT installed_program)
  message(FATAL_ERROR "${PREFIX}/bin/euclid is not executable")
endif()

# A PNG's width and height are the first two big-endian words of its IHDR chunk, right
# after the 8-byte signature and the chunk's length and type.
foreach(size IN LISTS euclid_icon_sizes)
  set(icon "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/euclid.png")
  file(READ "${icon}" header LIMIT 24 HEX)
  string(SUBSTRING "${header}" 0 16 signature)
  string(SUBSTRING "${header}" 32 8 width)
  string(SUBSTRING "${header}" 40 8 height)
  math(EXPR width "0x${width}")
  math(EXPR height "0x${height}")
  if(NOT signature STREQUAL "89504e470d0a1a0a" OR NOT width EQUAL size OR NOT height EQUAL size)
    message(FATAL_ERROR "${icon} is not a ${size}x${size} PNG (${width}x${height})")
  endif()
endforeach()

# The menu entry must start the installed program, find the installed icon and open the
# installed guide, which is where this install put it, not where the package puts it.
set(entry "${PREFIX}/share/applications/${euclid_desktop_id}.desktop")
file(STRINGS "${entry}" exec_line REGEX "^Exec=" LIMIT_COUNT 1)
file(STRINGS "${entry}" icon_line REGEX "^Icon=")
string(REGEX REPLACE "^Exec=([^ ]+).*" "\\1" exec "${exec_line}")
string(REGEX REPLACE "^Icon=" "" icon "${icon_line}")
if(NOT EXISTS "${PREFIX}/bin/${exec}")
  message(FATAL_ERROR "The entry starts '${exec}', which is not installed in ${PREFIX}/bin")
endif()
foreach(size IN LISTS euclid_icon_sizes)
  if(NOT EXISTS "${PREFIX}/share/icons/hicolor/${size}x${size}/apps/${icon}.png")
    message(FATAL_ERROR "The entry's icon '${icon}' has no ${size}x${size} picture")
  endif()
endforeach()

euclid_entry_guide(guide "${entry}")
if(NOT guide STREQUAL "${PREFIX}/share/doc/euclid/guide-ru.pdf" OR NOT EXISTS "${guide}")
  message(FATAL_ERROR "The guide's action opens '${guide}', not the installed "
                      "${PREFIX}/share/doc/euclid/guide-ru.pdf")
endif()

euclid_run(desktop-file-validate "${entry}")
if(euclid_run_output MATCHES "(error|warning|hint):")
  message(FATAL_ERROR "desktop-file-validate: ${euclid_run_output}")
endif()
# The metainfo's launchable must name an installed desktop entry; as in metainfo_valid,
# nothing reported but what needs the network.
euclid_run(appstreamcli validate-tree --pedantic --no-net "${PREFIX}")
if(euclid_run_output MATCHES "(^|\n)[EWIP]: ")
  message(FATAL_ERROR "appstreamcli validate-tree ${PREFIX}:\n${euclid_run_output}")
endif()
list(JOIN installed "\n  " listing)
message(STATUS "Installed into ${PREFIX}:\n  ${listing}")
