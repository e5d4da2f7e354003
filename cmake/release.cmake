# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the files a release ships that are compiled, each part by the script that knows
# its system, and copies them under the names their builds give them into one folder:
#
#   cmake [-DPARTS=deb;windows;portable] -DOUTPUT=DIR -P cmake/release.cmake
#
#   deb       the Debian package of the system it runs on   (scripts/package.sh)
#   windows   the Windows zips, installer and MSIs           (scripts/windows.sh --packages)
#   portable  the portable Linux program's tarball           (scripts/portable.sh --package)
#
# The release (scripts/release.sh) runs it for each part, the Debian 13 package in a root
# of its own; the reproducibility check (scripts/reproducible-check.sh) runs it twice under
# reprotest, so that what is checked is what is released. Whatever SOURCE_DATE_EPOCH says
# dates what the builds make.
cmake_minimum_required(VERSION 3.25)

if(NOT OUTPUT)
  message(FATAL_ERROR "usage: cmake [-DPARTS=deb;windows;portable] -DOUTPUT=DIR -P ${CMAKE_CURRENT_LIST_FILE}")
endif()
if(NOT DEFINED PARTS)
  set(PARTS deb windows portable)
endif()
get_filename_component(tree "${CMAKE_CURRENT_LIST_DIR}/.." ABSOLUTE)
# A relative folder is the caller's (script mode resolves against the working folder).
get_filename_component(OUTPUT "${OUTPUT}" ABSOLUTE)

file(STRINGS "${tree}/CMakeLists.txt" project_line REGEX "^project\\(euclid VERSION " LIMIT_COUNT 1)
string(REGEX REPLACE "^project\\(euclid VERSION ([0-9.]+).*" "\\1" version "${project_line}")
if(NOT version MATCHES "^[0-9.]+$")
  message(FATAL_ERROR "no project(euclid VERSION ...) in ${tree}/CMakeLists.txt")
endif()

# Each part: the script that builds it, and what of the build folder is shipped.
set(deb_script scripts/package.sh)
set(deb_files build-deb/euclid_*.deb)
set(windows_script scripts/windows.sh --packages)
set(windows_files build-windows/euclid-${version}-windows-x64.zip
                  build-windows/euclid-${version}-setup.exe
                  build-windows/euclid-${version}-x64.msi
                  build-windows7/euclid-${version}-windows7-8-32bit.zip
                  build-windows7/euclid-${version}-windows7-8-32bit.msi)
set(portable_script scripts/portable.sh --package)
set(portable_files build-portable/euclid-${version}-linux-x86_64.tar.gz)

# A misspelt part stops the run before anything is built, not after the others.
foreach(part IN LISTS PARTS)
  if(NOT DEFINED ${part}_script)
    message(FATAL_ERROR "no part '${part}': one of deb, windows, portable")
  endif()
endforeach()
foreach(part IN LISTS PARTS)
  message(STATUS "${part}: bash ${${part}_script}")
  execute_process(COMMAND bash ${${part}_script} WORKING_DIRECTORY "${tree}"
                  COMMAND_ERROR_IS_FATAL ANY)
  foreach(pattern IN LISTS ${part}_files)
    file(GLOB made "${tree}/${pattern}")
    # A build that said it succeeded but left no file is a failure, not a smaller release.
    list(LENGTH made count)
    if(NOT count EQUAL 1)
      message(FATAL_ERROR "${part}: ${count} files match ${pattern}, not one")
    endif()
    file(COPY ${made} DESTINATION "${OUTPUT}")
    message(STATUS "${part}: ${made}")
  endforeach()
endforeach()
