# SPDX-License-Identifier: GPL-3.0-or-later
# Builds the Debian package with scripts/package.sh and checks what it holds and what it
# asks for: the installed tree under /usr, the program executable, the Qt and font
# packages the program needs among its dependencies, a Maintainer the packager sets, and
# a name and version that say which Debian release it is for.
# The package stays in <OUT>/build for the lintian and hardening tests.
#
#   cmake -DSOURCE_DIR=<checkout> -DOUT=<folder> -DVERSION=<project version> -P check_deb.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expected_tree.cmake)

# The shared libraries the program links and what it loads or reads at run time.
set(required_packages
    libqt6widgets6 libqt6gui6 libqt6core6 qt6-qpa-plugins fonts-wine fonts-liberation)

# The build folder is kept between runs: only the package is made anew each time.
set(build "${OUT}/build")
set(package_sh "${SOURCE_DIR}/scripts/package.sh")

# A maintainer given at packaging time reaches the control file, and the next call without
# one goes back to the project's address, whatever the folder held before.
set(packager "School Packager <packager@school.example.org>")
euclid_run(${CMAKE_COMMAND} -E env "EUCLID_MAINTAINER=${packager}" bash "${package_sh}" "${build}")
euclid_find_deb(debs "${build}")
euclid_run(dpkg-deb -f "${debs}" Maintainer)
if(NOT euclid_run_output STREQUAL "${packager}\n")
  message(FATAL_ERROR "Maintainer is '${euclid_run_output}', not the packager's '${packager}'")
endif()
euclid_run(${CMAKE_COMMAND} -E env --unset=EUCLID_MAINTAINER bash "${package_sh}" "${build}")
euclid_find_deb(debs "${build}")
euclid_run(dpkg-deb -f "${debs}" Maintainer)
if(euclid_run_output MATCHES "packager@")
  message(FATAL_ERROR "Maintainer kept the earlier packager's address: ${euclid_run_output}")
endif()

# Built on Debian 12, euclid_1.0.0+deb12_amd64.deb of version 1.0.0+deb12; elsewhere no
# release is named. The release as the shell reads the system's own description of it.
execute_process(COMMAND sh -c ". /etc/os-release && echo \"\$ID \$VERSION_ID\""
                OUTPUT_VARIABLE os OUTPUT_STRIP_TRAILING_WHITESPACE)
set(suffix "")
if(os MATCHES "^debian ([0-9]+)$")
  set(suffix "+deb${CMAKE_MATCH_1}")
endif()
euclid_run(dpkg --print-architecture)
string(STRIP "${euclid_run_output}" arch)
get_filename_component(deb_name "${debs}" NAME)
euclid_run(dpkg-deb -f "${debs}" Version)
string(STRIP "${euclid_run_output}" package_version)
if(NOT deb_name STREQUAL "euclid_${VERSION}${suffix}_${arch}.deb"
   OR NOT package_version STREQUAL "${VERSION}${suffix}")
  message(FATAL_ERROR "On '${os}' the package is ${deb_name} of version ${package_version}, "
                      "not euclid_${VERSION}${suffix}_${arch}.deb")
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
# Debian 13 renamed the libraries whose interface has a time_t in it for the 64-bit time
# transition (libqt6core6 -> libqt6core6t64); the Depends names the release's own.
foreach(package IN LISTS required_packages)
  if(NOT package IN_LIST names AND NOT "${package}t64" IN_LIST names)
    message(FATAL_ERROR "Depends lacks ${package}: ${depends}")
  endif()
endforeach()
if(NOT euclid_run_output MATCHES "Package: euclid\n")
  message(FATAL_ERROR "The package is not named euclid:\n${euclid_run_output}")
endif()
list(JOIN files "\n  /usr/" listing)
message(STATUS "${debs} holds:\n  /usr/${listing}")

# The changelog's newest entry must be the packaged version: lintian reads its form, not
# whether it was kept up to date with the project's version.
file(REMOVE_RECURSE "${OUT}/unpacked")
euclid_run(dpkg-deb -x "${debs}" "${OUT}/unpacked")
euclid_run(gzip -dc "${OUT}/unpacked/usr/share/doc/euclid/changelog.gz")
file(WRITE "${OUT}/changelog" "${euclid_run_output}")
euclid_run(dpkg-parsechangelog -l "${OUT}/changelog" -S Version)
string(STRIP "${euclid_run_output}" changelog_version)
euclid_run(dpkg-deb -f "${debs}" Version)
string(STRIP "${euclid_run_output}" package_version)
if(NOT changelog_version STREQUAL package_version)
  message(FATAL_ERROR "The changelog's newest entry is ${changelog_version}, "
                      "the package is ${package_version}")
endif()

# The guide's action of the menu entry opens the guide where the package puts it.
euclid_entry_guide(guide "${OUT}/unpacked/usr/share/applications/${euclid_desktop_id}.desktop")
if(NOT guide STREQUAL "/usr/share/doc/euclid/guide-ru.pdf" OR NOT EXISTS "${OUT}/unpacked${guide}")
  message(FATAL_ERROR "The package's guide action opens '${guide}', which it does not install")
endif()

# One home everywhere a packager or a software centre reads it: the control file's
# Homepage, the copyright's Source and the metainfo's home page and source browser.
euclid_run(dpkg-deb -f "${debs}" Homepage)
string(STRIP "${euclid_run_output}" homepage)
file(STRINGS "${OUT}/unpacked/usr/share/doc/euclid/copyright" source REGEX "^Source: ")
file(READ "${OUT}/unpacked/usr/share/metainfo/io.github.euclid_demo.metainfo.xml" metainfo)
string(REGEX MATCHALL "<url type=\"(homepage|vcs-browser)\">[^<]*</url>" urls "${metainfo}")
if(NOT homepage MATCHES "^https://"
   OR NOT source STREQUAL "Source: ${homepage}"
   OR NOT urls STREQUAL "<url type=\"homepage\">${homepage}</url>;<url type=\"vcs-browser\">${homepage}</url>")
  message(FATAL_ERROR "The package's homes disagree: Homepage '${homepage}', copyright "
                      "'${source}', metainfo ${urls}")
endif()
