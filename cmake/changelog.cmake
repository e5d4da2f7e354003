# SPDX-License-Identifier: GPL-3.0-or-later
# CHANGELOG.md is the one record of what each version changed; tools/changelog makes of it
# every other file that says so: the Debian package's changelog, the AppStream metainfo's
# <releases>, the release notes, and the date the manual pages and the Windows program's
# copyright carry. The form of an entry is in tools/changelog/changelog.h.
#
# Included by CMakeLists.txt, it builds the tool for this machine, sets EUCLID_RELEASE_DATE
# and EUCLID_RELEASE_YEAR and writes the metainfo (metainfo/<app id>.metainfo.xml) and
# RELEASE-NOTES.md into the build folder; cmake/package.cmake writes the Debian changelog
# with euclid_changelog_write_debian(). All of that happens at configure time, where the
# man pages and the Windows resources take the date, so a malformed changelog stops the
# configure with the file's line. A version with no entry yet is a warning, not an error: a
# developer raises the version when work on the next one starts, and writes its entry when
# it is done. A cross build (Windows, portable) cannot run what it builds: it takes the tool
# of the dev preset's build (EUCLID_CHANGELOG_TOOL), which `cmake --preset dev` makes.
#
# The release command refuses a version with no entry, through the script:
#
#   cmake -DVERSION=<version> [-DOUTPUT=<release notes>] -P cmake/changelog.cmake
#
# which exits non-zero when CHANGELOG.md has no entry for VERSION or is malformed, and
# otherwise writes the release notes to OUTPUT, if given. It runs on a checkout that need
# not have been configured: it builds the tool in a scratch folder first, unless -DTOOL=
# <tool> or EUCLID_CHANGELOG_TOOL in the environment names one. The other files can be made
# the same way (the tests do, from a changelog of their own):
#
#   -DCHANGELOG=<file>                       instead of the tree's CHANGELOG.md
#   -DDEBIAN=<file> [-DDEBIAN_SUFFIX=+deb12] [-DMAINTAINER="Name <mail>"]
#   -DMETAINFO=<file> [-DMETAINFO_TEMPLATE=<file>] [-DAPPSTREAM_VERSION=<0.16 or 1.0>]

# Run as a script, it has no project's policies; the functions below keep those in force
# where they are defined.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/identity.cmake)

cmake_path(SET EUCLID_CHANGELOG_TEMPLATE_DIR NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../data)
cmake_path(SET EUCLID_CHANGELOG_TOOL_SOURCE NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../tools/changelog)

# euclid_changelog_build_tool(<folder> [<configure argument>...])
#
# Builds tools/changelog in FOLDER and sets EUCLID_CHANGELOG_TOOL to it. The arguments are
# given to its first configure only; later builds reconfigure it as it needs.
function(euclid_changelog_build_tool folder)
  set(fresh OFF)
  if(NOT EXISTS ${folder}/CMakeCache.txt)
    set(fresh ON)
    message(STATUS "Building the changelog's tool (tools/changelog) in ${folder}")
    execute_process(COMMAND ${CMAKE_COMMAND} -S ${EUCLID_CHANGELOG_TOOL_SOURCE} -B ${folder}
                            -DCMAKE_BUILD_TYPE=Release ${ARGN}
                    RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
    if(failed)
      file(REMOVE_RECURSE ${folder})
      message(FATAL_ERROR "Configuring tools/changelog failed:\n${out}")
    endif()
  endif()
  execute_process(COMMAND ${CMAKE_COMMAND} --build ${folder} --config Release
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE out)
  if(failed)
    # Half a first build is not worth keeping, and a scratch folder must not stay behind.
    if(fresh)
      file(REMOVE_RECURSE ${folder})
    endif()
    message(FATAL_ERROR "Building tools/changelog failed:\n${out}")
  endif()
  set(EUCLID_CHANGELOG_TOOL ${folder}/euclid_changelog_tool PARENT_SCOPE)
endfunction()

# euclid_changelog_run(<output variable> <warning variable> <argument>...)
#
# Runs the tool on EUCLID_CHANGELOG; stops with its message when it fails. What it printed
# goes to the first variable, a warning to the second.
function(euclid_changelog_run output warning)
  execute_process(COMMAND ${EUCLID_CHANGELOG_TOOL} ${EUCLID_CHANGELOG} ${ARGN}
                  RESULT_VARIABLE failed OUTPUT_VARIABLE out ERROR_VARIABLE err
                  OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_STRIP_TRAILING_WHITESPACE)
  if(failed)
    message(FATAL_ERROR "${err}")
  endif()
  set(${output} "${out}" PARENT_SCOPE)
  set(${warning} "${err}" PARENT_SCOPE)
endfunction()

# euclid_changelog_write_debian(<file> <version> <version suffix> <maintainer>)
#
# The Debian changelog of a package of VERSION, its versions with SUFFIX (+deb12).
function(euclid_changelog_write_debian file version suffix maintainer)
  euclid_changelog_run(out warning ${version} --debian=${file} --suffix=${suffix}
                       --maintainer=${maintainer})
endfunction()

# euclid_changelog_write_metainfo(<file> <template> <version> <AppStream version> <releases>)
#
# The AppStream metainfo of VERSION, for the AppStream version that reads it (empty where
# that is not known), made of TEMPLATE (configure_file's @VAR@ form): the identity of
# cmake/identity.cmake, the screenshots of VERSION's tag and, as @EUCLID_RELEASES@, the
# tool's <releases> in the file RELEASES.
function(euclid_changelog_write_metainfo file template version appstream_version releases)
  file(READ ${releases} EUCLID_RELEASES)
  # AppStream 1.0 names the developer in <developer>, which 0.16 (Debian 12) does not know;
  # 0.16 reads <developer_name>, which 1.0 still reads but calls deprecated. Each one's
  # validator reports the other's tag, so the file carries the form of the AppStream that
  # reads it on the system it is built for, and both where that is not known.
  string(CONCAT developer "<developer id=\"${EUCLID_DEVELOPER_ID}\">\n"
                "    <name>${EUCLID_DEVELOPER_NAME}</name>\n"
                "  </developer>")
  set(developer_name "<developer_name>${EUCLID_DEVELOPER_NAME}</developer_name>")
  if(NOT appstream_version)
    set(EUCLID_DEVELOPER_XML "${developer}\n  ${developer_name}")
  elseif(appstream_version VERSION_LESS 1.0)
    set(EUCLID_DEVELOPER_XML "${developer_name}")
  else()
    set(EUCLID_DEVELOPER_XML "${developer}")
  endif()
  set(EUCLID_SCREENSHOTS_URL "${EUCLID_RAW_URL}/v${version}/docs/pictures")
  configure_file("${template}" "${file}" @ONLY)
endfunction()

set(euclid_changelog_identity "--name-ru=${EUCLID_NAME_RU}" "--name=${EUCLID_NAME}"
    "--home=${EUCLID_HOMEPAGE}")

# --- Run as a script: the release command's check and its notes, and the tests' outputs.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT VERSION)
    message(FATAL_ERROR "Usage: cmake -DVERSION=<version> [-DOUTPUT=<release notes>] "
                        "-P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  set(EUCLID_CHANGELOG "${CHANGELOG}")
  if(NOT EUCLID_CHANGELOG)
    cmake_path(SET EUCLID_CHANGELOG NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG.md)
  endif()
  if(NOT MAINTAINER)
    set(MAINTAINER "${EUCLID_CONTACT}")
  endif()
  if(NOT METAINFO_TEMPLATE)
    set(METAINFO_TEMPLATE ${EUCLID_CHANGELOG_TEMPLATE_DIR}/${EUCLID_APP_ID}.metainfo.xml.in)
  endif()

  set(scratch)
  set(EUCLID_CHANGELOG_TOOL "${TOOL}")
  if(NOT EUCLID_CHANGELOG_TOOL)
    set(EUCLID_CHANGELOG_TOOL "$ENV{EUCLID_CHANGELOG_TOOL}")
  endif()
  if(NOT EUCLID_CHANGELOG_TOOL)
    # A folder of a name no one could have made first: the release command runs as root,
    # and a build folder waiting under a guessed name in /tmp would run what it holds.
    execute_process(COMMAND mktemp -d -t euclid-changelog.XXXXXXXX
                    RESULT_VARIABLE failed OUTPUT_VARIABLE scratch ERROR_VARIABLE err
                    OUTPUT_STRIP_TRAILING_WHITESPACE)
    if(failed)
      message(FATAL_ERROR "No scratch folder for the changelog's tool: ${err}")
    endif()
    euclid_changelog_build_tool(${scratch})
  endif()

  set(arguments ${VERSION} --require-entry)
  if(OUTPUT)
    list(APPEND arguments --notes=${OUTPUT} ${euclid_changelog_identity})
  endif()
  if(DEBIAN)
    list(APPEND arguments --debian=${DEBIAN} --suffix=${DEBIAN_SUFFIX} --maintainer=${MAINTAINER})
  endif()
  if(METAINFO)
    set(releases ${METAINFO}.releases)
    list(APPEND arguments --releases=${releases})
  endif()
  execute_process(COMMAND ${EUCLID_CHANGELOG_TOOL} ${EUCLID_CHANGELOG} ${arguments}
                  RESULT_VARIABLE failed ERROR_VARIABLE err ERROR_STRIP_TRAILING_WHITESPACE)
  if(scratch)
    file(REMOVE_RECURSE ${scratch})
  endif()
  if(failed)
    message(FATAL_ERROR "${err}")
  endif()
  if(METAINFO)
    euclid_changelog_write_metainfo("${METAINFO}" "${METAINFO_TEMPLATE}" ${VERSION}
                                    "${APPSTREAM_VERSION}" ${releases})
    file(REMOVE ${releases})
  endif()
  return()
endif()

# --- Included by another script: the functions only.
if(CMAKE_SCRIPT_MODE_FILE)
  return()
endif()

# --- Included by the project.
set(EUCLID_CHANGELOG ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
# configure_file() has the template's own.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${EUCLID_CHANGELOG})
if(WIN32 OR EUCLID_PORTABLE)
  set(EUCLID_CHANGELOG_TOOL ${PROJECT_SOURCE_DIR}/build/changelog-tool/euclid_changelog_tool
      CACHE FILEPATH "The changelog's tool built for this machine by the dev preset's configure")
  if(NOT EXISTS ${EUCLID_CHANGELOG_TOOL})
    message(FATAL_ERROR "No ${EUCLID_CHANGELOG_TOOL} (EUCLID_CHANGELOG_TOOL): "
                        "cmake --preset dev makes it")
  endif()
  # Made again by a later configure of the dev preset, whose outputs it then changes.
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${EUCLID_CHANGELOG_TOOL})
else()
  set(euclid_changelog_tool_arguments -G ${CMAKE_GENERATOR} -DCMAKE_CXX_COMPILER=${CMAKE_CXX_COMPILER}
      -DEUCLID_QT_MAJOR=${EUCLID_QT_MAJOR} -DQt${EUCLID_QT_MAJOR}_DIR=${EUCLID_QT_DIR})
  if(CMAKE_MAKE_PROGRAM)
    list(APPEND euclid_changelog_tool_arguments -DCMAKE_MAKE_PROGRAM=${CMAKE_MAKE_PROGRAM})
  endif()
  if(CMAKE_CXX_COMPILER_LAUNCHER)
    list(APPEND euclid_changelog_tool_arguments
         -DCMAKE_CXX_COMPILER_LAUNCHER=${CMAKE_CXX_COMPILER_LAUNCHER})
  endif()
  euclid_changelog_build_tool(${PROJECT_BINARY_DIR}/changelog-tool ${euclid_changelog_tool_arguments})
  # An edited tool is built and run again by the next configure.
  file(GLOB euclid_changelog_tool_sources ${EUCLID_CHANGELOG_TOOL_SOURCE}/*)
  set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${euclid_changelog_tool_sources})
endif()

set(EUCLID_METAINFO ${PROJECT_BINARY_DIR}/metainfo/${EUCLID_APP_ID}.metainfo.xml)
set(EUCLID_RELEASE_NOTES ${PROJECT_BINARY_DIR}/RELEASE-NOTES.md)
# The AppStream of this system, which reads what is installed here, or what is packaged here
# for this release (scripts/package.sh installs it for that).
if(NOT DEFINED EUCLID_APPSTREAM_VERSION)
  set(euclid_appstream_version "")
  find_program(EUCLID_APPSTREAMCLI appstreamcli)
  if(EUCLID_APPSTREAMCLI)
    execute_process(COMMAND ${EUCLID_APPSTREAMCLI} --version OUTPUT_VARIABLE version_text
                    RESULT_VARIABLE failed)
    if(NOT failed AND version_text MATCHES "([0-9]+\\.[0-9]+(\\.[0-9]+)*)")
      set(euclid_appstream_version ${CMAKE_MATCH_1})
    endif()
  endif()
  set(EUCLID_APPSTREAM_VERSION "${euclid_appstream_version}" CACHE STRING
      "Version of the AppStream that reads the metainfo; empty when not known")
endif()
set(euclid_releases ${PROJECT_BINARY_DIR}/changelog/releases.xml)
euclid_changelog_run(EUCLID_RELEASE_DATE euclid_changelog_warning ${PROJECT_VERSION} --date
                     --releases=${euclid_releases} --notes=${EUCLID_RELEASE_NOTES}
                     ${euclid_changelog_identity})
if(euclid_changelog_warning)
  message(WARNING "${euclid_changelog_warning}")
endif()
euclid_changelog_write_metainfo(${EUCLID_METAINFO}
                                ${EUCLID_CHANGELOG_TEMPLATE_DIR}/${EUCLID_APP_ID}.metainfo.xml.in
                                ${PROJECT_VERSION} "${EUCLID_APPSTREAM_VERSION}" ${euclid_releases})
string(SUBSTRING ${EUCLID_RELEASE_DATE} 0 4 EUCLID_RELEASE_YEAR)
