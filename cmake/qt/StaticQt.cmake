# SPDX-License-Identifier: GPL-3.0-or-later
# Builds one static Qt of cmake/qt/targets.cmake from Debian's own source package, or finds
# it built: the qt-<target> presets, which the top-level CMakeLists.txt hands here before
# it looks for any Qt. Each Qt is kept at
#
#   <EUCLID_QT_SYSROOT><EUCLID_QT_CACHE>/qt-<version>-<key>
#
# where the key names everything that changes what it is: the target, Qt's source package
# and version, the configure line, the compiler and the toolchain files. A build goes to
# that folder's .partial beside it, installs into a staging folder there, and is renamed
# into place only once complete, so an interrupted build is never taken for a finished
# one; the next build carries on with it where it stopped.
#
# Settings (cache variables):
#   EUCLID_STATIC_QT   the target (the preset names it)
#   EUCLID_QT_CACHE    the folder the Qt is kept in, as the target's root sees it
#   EUCLID_QT_SYSROOT  that root, for a Qt built against one (the portable program's)
#   EUCLID_QT_SOURCES  the cache of Debian's source packages, where the script that runs
#                      apt (scripts/static-qt.sh) has fetched Qt's
#
# The configure step leaves static-qt.txt in the build folder: the Qt's folder, the source
# package it needs, and whether it is built. Building (cmake --build) makes it when not.
# EUCLID_QT_JOBS in the environment says how many of Qt's files are compiled at once (one
# a core unless told).
cmake_minimum_required(VERSION 3.25)
include(ExternalProject)

set(EUCLID_QT_CACHE "" CACHE PATH "Where the static Qt is kept, as its target's root sees it")
set(EUCLID_QT_SYSROOT "" CACHE PATH "The root a static Qt is built against, if any")
set(EUCLID_QT_SOURCES "" CACHE PATH "The cache of Debian's source packages")
foreach(var IN ITEMS EUCLID_QT_CACHE EUCLID_QT_SOURCES)
  if(NOT ${var})
    message(FATAL_ERROR "${var} is not set: scripts/static-qt.sh sets it (euclid_static_qt)")
  endif()
endforeach()

include(${CMAKE_CURRENT_LIST_DIR}/targets.cmake)
set(target ${EUCLID_STATIC_QT})
get_property(targets GLOBAL PROPERTY euclid_qt_targets)
if(NOT target IN_LIST targets)
  message(FATAL_ERROR "No static Qt '${target}'; one of: ${targets}")
endif()
foreach(key IN ITEMS HOST_TOOLS CONFIGURE TOOLCHAIN COMPILER SYSROOT_VARIABLE PROGRAM FIRST
                     FEATURES SETTINGS RECORDS)
  get_property(qt_${key} GLOBAL PROPERTY euclid_qt_${target}_${key})
endforeach()
cmake_path(NORMAL_PATH qt_TOOLCHAIN)
if(qt_SYSROOT_VARIABLE AND NOT IS_DIRECTORY "${EUCLID_QT_SYSROOT}")
  message(FATAL_ERROR "The static Qt '${target}' is built against a root: EUCLID_QT_SYSROOT "
                      "(${EUCLID_QT_SYSROOT}) names none")
endif()

# The features: every target's, each replaced by the target's own value where it has one.
set(features ${EUCLID_QT_FEATURES})
foreach(feature IN LISTS qt_FEATURES)
  string(REGEX REPLACE "=.*" "" name "${feature}")
  list(FILTER features EXCLUDE REGEX "^${name}=")
  list(APPEND features "${feature}")
endforeach()

# The configure line, in the form the target's Qt takes.
if(qt_CONFIGURE STREQUAL cmake)
  set(options)
  foreach(setting IN LISTS qt_SETTINGS)
    list(APPEND options "-D${setting}")
  endforeach()
  foreach(feature IN LISTS features)
    list(APPEND options "-DFEATURE_${feature}")
  endforeach()
elseif(qt_CONFIGURE STREQUAL qmake)
  # Qt 5's configure: its options, then each feature by Qt 5's name for it.
  set(options ${qt_SETTINGS})
  foreach(feature IN LISTS features)
    string(REGEX MATCH "^([^=]+)=(.*)$" matched "${feature}")
    set(name ${CMAKE_MATCH_1})
    set(value ${CMAKE_MATCH_2})
    set(renamed ${EUCLID_QT5_FEATURE_NAMES})
    list(FILTER renamed INCLUDE REGEX "^${name}=")
    if(renamed)
      string(REGEX REPLACE "^[^=]*=" "" name "${renamed}")
    endif()
    if(name STREQUAL "")
      continue()
    elseif(value)
      list(APPEND options "-feature-${name}")
    else()
      list(APPEND options "-no-feature-${name}")
    endif()
  endforeach()
else()
  message(FATAL_ERROR "The static Qt '${target}' is configured by '${qt_CONFIGURE}', "
                      "which cmake/qt/StaticQt.cmake does not know")
endif()

# Qt's source package at its host tools' version: the Windows build needs its host tools
# at exactly Qt's own version, and every build is made from the same source.
find_program(EUCLID_DPKG_QUERY dpkg-query REQUIRED)
execute_process(COMMAND ${EUCLID_DPKG_QUERY} -W "-f=\${source:Package} \${source:Version}"
                        ${qt_HOST_TOOLS}
                OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
separate_arguments(source UNIX_COMMAND "${source}")
list(GET source 0 package)
list(GET source 1 version)
execute_process(COMMAND ${qt_COMPILER} --version
                OUTPUT_VARIABLE compiler COMMAND_ERROR_IS_FATAL ANY)
string(REGEX REPLACE "\n.*" "" compiler "${compiler}")

set(record "${target}\n${package} ${version}\n")
string(JOIN "\n" configure_line ${options})
string(APPEND record "${configure_line}\n${compiler}\n")
set(keyed "${record}")
foreach(file IN ITEMS ${qt_TOOLCHAIN} ${CMAKE_CURRENT_LIST_DIR}/../modules/StaticQtSearch.cmake)
  file(READ ${file} text)
  string(APPEND keyed "${text}")
endforeach()
string(SHA256 key "${keyed}")
string(SUBSTRING ${key} 0 16 key)
string(REGEX REPLACE "[+~:]" "-" folder_version "${version}")
set(prefix ${EUCLID_QT_CACHE}/qt-${folder_version}-${key})
set(final ${EUCLID_QT_SYSROOT}${prefix})
set(work ${final}.partial)

set(built no)
if(EXISTS ${final}/euclid-qt-build.txt)
  set(built yes)
endif()
string(REGEX REPLACE "^[0-9]+:" "" file_version "${version}")
file(WRITE ${CMAKE_BINARY_DIR}/static-qt.txt
     "prefix ${final}\nsource ${package} ${version}\nbuilt ${built}\n")
if(built)
  message(STATUS "Static Qt for ${target}: ${final}")
  return()
endif()
message(STATUS "Static Qt for ${target} to build: ${final}")

set(dsc ${EUCLID_QT_SOURCES}/${package}/${package}_${file_version}.dsc)
cmake_host_system_information(RESULT jobs QUERY NUMBER_OF_LOGICAL_CORES)
if(DEFINED ENV{EUCLID_QT_JOBS})
  set(jobs $ENV{EUCLID_QT_JOBS})
endif()
find_program(EUCLID_DPKG_SOURCE dpkg-source REQUIRED)
find_program(EUCLID_NICE nice REQUIRED)
# A list does not survive as one argument of a step whose output is logged.
set(common_records ${EUCLID_QT_RECORDS})
if(qt_CONFIGURE STREQUAL qmake)
  set(common_records ${EUCLID_QT5_RECORDS})
endif()
string(JOIN "|" records ${common_records} ${qt_RECORDS})
set(stage ${work}/stage)

# How the target's Qt is configured, built, and installed under the staging folder, with
# the final prefix inside it.
if(qt_CONFIGURE STREQUAL cmake)
  set(toolchain -DCMAKE_TOOLCHAIN_FILE=${qt_TOOLCHAIN})
  if(qt_SYSROOT_VARIABLE)
    list(APPEND toolchain -D${qt_SYSROOT_VARIABLE}=${EUCLID_QT_SYSROOT})
  endif()
  # A configure cut short starts afresh. Not through a compiler cache the caller may name
  # (scripts/setup.sh does for the program's builds): Qt is built once, and its objects
  # would only fill that cache.
  set(configure_step
    ${CMAKE_COMMAND} -E rm -rf <BINARY_DIR>/CMakeCache.txt <BINARY_DIR>/CMakeFiles
    COMMAND ${CMAKE_COMMAND} -E env --unset=CMAKE_C_COMPILER_LAUNCHER
            --unset=CMAKE_CXX_COMPILER_LAUNCHER
            ${EUCLID_NICE} -n 5 ${CMAKE_COMMAND} -S <SOURCE_DIR> -B <BINARY_DIR> -G Ninja
            ${toolchain} -DCMAKE_INSTALL_PREFIX=${prefix} ${options})
  set(build_step)
  if(qt_FIRST)
    set(build_step ${EUCLID_NICE} -n 5 ${CMAKE_COMMAND} --build <BINARY_DIR> -j ${jobs}
                   --target ${qt_FIRST} COMMAND)
  endif()
  list(APPEND build_step ${EUCLID_NICE} -n 5 ${CMAKE_COMMAND} --build <BINARY_DIR> -j ${jobs})
  set(install_step
    COMMAND ${CMAKE_COMMAND} -E env DESTDIR=${stage} ${CMAKE_COMMAND} --install <BINARY_DIR>)
elseif(qt_CONFIGURE STREQUAL qmake)
  # Qt 5's configure keeps what it found in the build folder and takes it again, so a run
  # cut short, or one with other options, starts in an empty folder: one inside the step's
  # own, which every step runs in and so must stay. make runs before make install: after
  # a configure, install alone compiles everything again, one file at a time.
  find_program(EUCLID_MAKE make REQUIRED)
  set(tree <BINARY_DIR>/qtbase)
  set(configure_step
    ${CMAKE_COMMAND} -E rm -rf ${tree}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${tree}
    COMMAND ${CMAKE_COMMAND} -E chdir ${tree}
            ${EUCLID_NICE} -n 5 <SOURCE_DIR>/configure -prefix ${prefix} ${options})
  set(build_step ${EUCLID_NICE} -n 5 ${EUCLID_MAKE} -C ${tree} -j ${jobs})
  set(install_step
    COMMAND ${EUCLID_MAKE} -C ${tree} -j ${jobs} install INSTALL_ROOT=${stage})
endif()

# What the finished Qt says of itself, and when the part built by this run started.
file(MAKE_DIRECTORY ${work})
file(WRITE ${work}/euclid-qt-build.txt "${record}")
string(TIMESTAMP started "%s")
file(WRITE ${work}/started "${started}")

ExternalProject_Add(qtbase
  PREFIX ${work}
  DOWNLOAD_DIR ${work}/src
  SOURCE_DIR ${work}/src/qtbase
  BINARY_DIR ${work}/build
  STAMP_DIR ${work}/stamp
  TMP_DIR ${work}/tmp
  # dpkg-source checks every file against the .dsc, whose checksums apt checked against
  # the archive's signed index when it fetched them.
  DOWNLOAD_COMMAND ${CMAKE_COMMAND} -E rm -rf <SOURCE_DIR>
           COMMAND ${EUCLID_DPKG_SOURCE} --no-copy -x ${dsc} <SOURCE_DIR>
  CONFIGURE_COMMAND ${configure_step}
  BUILD_COMMAND ${build_step}
  # Qt's CMake packages find their files relative to themselves, so the staged tree works
  # as it is once moved. The licences are kept with it because the source is removed once
  # it is built.
  INSTALL_COMMAND ${CMAKE_COMMAND} -E rm -rf ${stage}
          ${install_step}
          COMMAND ${CMAKE_COMMAND} -DSOURCE=<SOURCE_DIR> -DDEST=${stage}${prefix}/licences
                  -DPACKAGE=${package} -DVERSION=${version} -DPROGRAM=${qt_PROGRAM}
                  -DRECORDS=${records} -P ${CMAKE_CURRENT_LIST_DIR}/licences.cmake
  LOG_DOWNLOAD ON LOG_CONFIGURE ON LOG_BUILD ON LOG_INSTALL ON
  LOG_MERGED_STDOUTERR ON LOG_OUTPUT_ON_FAILURE ON)

add_custom_target(static_qt ALL
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${stage}${prefix} -DFINAL=${final} -DWORK=${work}
          -DRECORDS=${records} -DDRIVER_CACHE=${CMAKE_BINARY_DIR}/CMakeCache.txt
          -P ${CMAKE_CURRENT_LIST_DIR}/finish.cmake
  DEPENDS qtbase
  COMMENT "Static Qt for ${target} into ${final}"
  VERBATIM)
