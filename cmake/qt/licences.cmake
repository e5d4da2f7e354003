# SPDX-License-Identifier: GPL-3.0-or-later
# The licence texts of Qt and of each library and piece of outside code a static Qt's
# libraries carry, as Qt's own records (qt_attribution.json) name them, kept with the
# static Qt because its source is removed once it is built; and a README.txt listing each
# with its licence and where its source is. Run by each static Qt's install step
# (cmake/qt/StaticQt.cmake); the program's build packs the folder with the program.
#
#   cmake -DSOURCE=<qtbase source> -DDEST=<folder> -DPACKAGE=<source package>
#         -DVERSION=<its Debian version> -DPROGRAM=<the program's file>
#         -DRECORDS=<dir|dir|...> -P licences.cmake

cmake_minimum_required(VERSION 3.25)

# "6.4.2+dfsg-10" -> "6.4.2", an epoch left out too.
string(REGEX REPLACE "^[0-9]+:" "" upstream "${VERSION}")
string(REGEX REPLACE "[-+~].*" "" upstream "${upstream}")

# Qt 6 keeps its licences in LICENSES/, named by their SPDX identifiers; Qt 5 beside its
# sources as LICENSE.*, the LGPL 3 as LICENSE.LGPL3.
file(MAKE_DIRECTORY "${DEST}")
if(IS_DIRECTORY "${SOURCE}/LICENSES")
  file(GLOB licences "${SOURCE}/LICENSES/*")
  set(lgpl LGPL-3.0-only.txt)
else()
  file(GLOB licences "${SOURCE}/LICENSE.*")
  set(lgpl LICENSE.LGPL3)
endif()
if(NOT EXISTS "${SOURCE}/LICENSES/${lgpl}" AND NOT EXISTS "${SOURCE}/${lgpl}")
  message(FATAL_ERROR "${SOURCE} has no ${lgpl}, Qt's own licence")
endif()
file(COPY ${licences} DESTINATION "${DEST}")
file(COPY_FILE "${SOURCE}/debian/copyright" "${DEST}/debian-copyright")

string(CONCAT readme
  "Qt ${upstream} (qtbase) is linked statically into ${PROGRAM}. Its source is Debian's\n"
  "source package ${PACKAGE} ${VERSION} (https://sources.debian.org/src/${PACKAGE}/${VERSION}/).\n"
  "Qt itself is under the LGPL 3 (${lgpl}) or the GPL 2 or 3; debian-copyright\n"
  "is Debian's record of every file's licence. The code from outside Qt that is built in:\n")

# One record: its name and version, where it is, its licence and each text, copied under
# the record's folder without the leading src/.
function(euclid_qt_record dir json)
  string(JSON name GET "${json}" Name)
  string(JSON version ERROR_VARIABLE no_version GET "${json}" Version)
  string(JSON licence GET "${json}" License)
  set(entry "\n${name}")
  if(NOT no_version AND NOT version STREQUAL "")
    string(APPEND entry " ${version}")
  endif()
  string(APPEND entry "\n  in: ${dir}\n  licence: ${licence}\n")
  set(files)
  string(JSON count ERROR_VARIABLE no_files LENGTH "${json}" LicenseFiles)
  if(NOT no_files)
    if(count GREATER 0)
      math(EXPR last "${count} - 1")
      foreach(i RANGE ${last})
        string(JSON file GET "${json}" LicenseFiles ${i})
        list(APPEND files "${file}")
      endforeach()
    endif()
  else()
    string(JSON file ERROR_VARIABLE no_file GET "${json}" LicenseFile)
    if(NOT no_file)
      list(APPEND files "${file}")
    endif()
  endif()
  foreach(file IN LISTS files)
    get_filename_component(base "${file}" NAME)
    string(REGEX REPLACE "^src/" "" to "${dir}/${base}")
    get_filename_component(folder "${DEST}/${to}" DIRECTORY)
    file(MAKE_DIRECTORY "${folder}")
    file(COPY_FILE "${SOURCE}/${dir}/${file}" "${DEST}/${to}")
    string(APPEND entry "  text: ${to}\n")
  endforeach()
  set(readme "${readme}${entry}" PARENT_SCOPE)
endfunction()

string(REPLACE "|" ";" records "${RECORDS}")
foreach(dir IN LISTS records)
  file(READ "${SOURCE}/${dir}/qt_attribution.json" json)
  string(JSON type TYPE "${json}")
  if(type STREQUAL "ARRAY")
    string(JSON count LENGTH "${json}")
    math(EXPR last "${count} - 1")
    foreach(i RANGE ${last})
      string(JSON record GET "${json}" ${i})
      euclid_qt_record("${dir}" "${record}")
    endforeach()
  else()
    euclid_qt_record("${dir}" "${json}")
  endif()
endforeach()
file(WRITE "${DEST}/README.txt" "${readme}")
