# SPDX-License-Identifier: GPL-3.0-or-later
# The files an install puts under its prefix, relative to it. Shared by the install test
# and the package test: the package holds the same tree under /usr.

set(euclid_desktop_id "io.github.euclid_demo")
include(${CMAKE_CURRENT_LIST_DIR}/../../cmake/icon_sizes.cmake)

set(euclid_expected_files
    bin/euclid
    share/applications/${euclid_desktop_id}.desktop
    share/metainfo/${euclid_desktop_id}.metainfo.xml
    share/doc/euclid/copyright
    share/doc/euclid/changelog.gz
    share/doc/euclid/guide-ru.html
    share/doc/euclid/guide-ru.pdf
    share/man/man1/euclid.1.gz
    share/man/ru/man1/euclid.1.gz)
foreach(size IN LISTS euclid_icon_sizes)
  list(APPEND euclid_expected_files share/icons/hicolor/${size}x${size}/apps/euclid.png)
endforeach()
list(SORT euclid_expected_files)

# Fails the test with the differences between two sorted lists of paths.
function(euclid_compare_file_lists what expected actual)
  set(missing ${expected})
  list(REMOVE_ITEM missing ${actual})
  set(extra ${actual})
  list(REMOVE_ITEM extra ${expected})
  if(missing OR extra)
    list(JOIN missing "\n  " missing)
    list(JOIN extra "\n  " extra)
    message(FATAL_ERROR "${what} differs from the expected tree.\n"
                        "Missing:\n  ${missing}\nUnexpected:\n  ${extra}")
  endif()
endfunction()

# Runs a command and fails the test, showing its output, unless it succeeds.
function(euclid_run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    list(JOIN ARGN " " command)
    message(FATAL_ERROR "`${command}` failed (${rc}):\n${out}${err}")
  endif()
  set(euclid_run_output "${out}" PARENT_SCOPE)
endfunction()

# The one package that package.sh left in DIR, into the variable named by VAR.
function(euclid_find_deb var dir)
  file(GLOB debs "${dir}/euclid_*.deb")
  list(LENGTH debs count)
  if(NOT count EQUAL 1)
    message(FATAL_ERROR "Expected one package in ${dir}, found: ${debs}")
  endif()
  set(${var} "${debs}" PARENT_SCOPE)
endfunction()

# The file that the guide's action of the menu entry ENTRY opens, into the variable named by
# VAR; fails the test unless the entry offers the action and runs xdg-open with one path.
function(euclid_entry_guide var entry)
  file(STRINGS "${entry}" lines)
  set(group "")
  set(actions "")
  set(exec "")
  foreach(line IN LISTS lines)
    if(line MATCHES "^\\[(.*)\\]$")
      set(group "${CMAKE_MATCH_1}")
    elseif(group STREQUAL "Desktop Entry" AND line MATCHES "^Actions=(.*)$")
      set(actions "${CMAKE_MATCH_1}")
    elseif(group STREQUAL "Desktop Action guide" AND line MATCHES "^Exec=(.*)$")
      set(exec "${CMAKE_MATCH_1}")
    endif()
  endforeach()
  if(NOT actions STREQUAL "guide;" OR NOT exec MATCHES "^xdg-open ([^ \"]+)$")
    message(FATAL_ERROR "${entry}: Actions '${actions}' and the guide's Exec '${exec}' are not "
                        "the guide's action with xdg-open and its path")
  endif()
  set(${var} "${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

