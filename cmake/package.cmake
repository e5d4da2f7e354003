# SPDX-License-Identifier: GPL-3.0-or-later
# `cpack --preset deb` (or `cpack -G DEB` in the build folder) makes
# euclid_<version><suffix>_<arch>.deb from the install rules of install.cmake, installed
# under /usr; the suffix names the Debian release it is built for (+deb12).

# The Windows build has its own: the portable zip and installer of cmake/windows.cmake.
if(WIN32)
  return()
endif()

# A package built on Debian 12 depends on Debian 12's Qt and installs on no other release,
# so its version and file name say which release it is for, as Debian's own stable updates
# do (1.0.0+deb12, 1.0.0+deb13). Off Debian there is no release to name.
if(NOT DEFINED EUCLID_DEB_SUFFIX)
  set(euclid_deb_suffix "")
  if(EXISTS /etc/os-release)
    file(STRINGS /etc/os-release euclid_os_id REGEX "^ID=")
    file(STRINGS /etc/os-release euclid_os_version REGEX "^VERSION_ID=")
    string(REGEX REPLACE "^VERSION_ID=\"?([^\"]*)\"?$" "\\1" euclid_os_version "${euclid_os_version}")
    if(euclid_os_id MATCHES "^ID=\"?debian\"?$" AND euclid_os_version MATCHES "^[0-9]+$")
      set(euclid_deb_suffix "+deb${euclid_os_version}")
    endif()
  endif()
  set(EUCLID_DEB_SUFFIX "${euclid_deb_suffix}" CACHE STRING
      "Appended to the Debian package's version, naming the release it is for (+deb12)")
endif()

set(CPACK_PACKAGE_NAME "euclid")
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_DEBIAN_PACKAGE_VERSION "${PROJECT_VERSION}${EUCLID_DEB_SUFFIX}")
set(CPACK_PACKAGE_VENDOR "${EUCLID_DEVELOPER_NAME}")
set(CPACK_DEBIAN_PACKAGE_HOMEPAGE "${EUCLID_HOMEPAGE}")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "step-by-step demonstration of Euclid's algorithm (Russian)")
# One string per line of the control file's Description; each line gets a leading space
# there and must stay under 80 columns.
set(CPACK_PACKAGE_DESCRIPTION
    "A teaching program in Russian about loops with a condition and branching.\n"
    "It runs a fifteen-line Pascal program that finds the greatest common divisor\n"
    "of two integers by repeated subtraction, one line at a time, showing the\n"
    "highlighted line, the memory cells of the variables and the program's screen.")
string(JOIN "" CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
# The project's own address unless a distribution or school packaging it sets its own.
# The deb preset hands EUCLID_MAINTAINER in from the environment at every configure, so an
# empty one goes back to the project's address rather than keeping an earlier packager's.
set(EUCLID_MAINTAINER "" CACHE STRING "Maintainer field of the Debian package, \"Name <mail>\"")
if(EUCLID_MAINTAINER)
  set(CPACK_PACKAGE_CONTACT "${EUCLID_MAINTAINER}")
else()
  set(CPACK_PACKAGE_CONTACT "${EUCLID_CONTACT}")
endif()

# The package's changelog, with its version and maintainer, installed by install.cmake.
euclid_changelog_write_debian(${EUCLID_DEBIAN_CHANGELOG} ${PROJECT_VERSION} "${EUCLID_DEB_SUFFIX}"
                              "${CPACK_PACKAGE_CONTACT}")
set(CPACK_GENERATOR "DEB")
set(CPACK_STRIP_FILES ON)
# The folders the install makes get these, not ones the umask of whoever packs decides.
# CPack already dates every file SOURCE_DATE_EPOCH when that is set.
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION "education")
set(CPACK_DEBIAN_PACKAGE_PRIORITY "optional")

# What no linker records: Qt loads its platform plugins (xcb, wayland) at run time, and the
# window's faces come from Wine's Tahoma-compatible font and Liberation Mono (src/faces.cpp).
set(CPACK_DEBIAN_PACKAGE_DEPENDS "qt6-qpa-plugins, fonts-wine, fonts-liberation")
# xdg-open opens the guide from the menu entry's action; the program runs without it.
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "qt6-wayland, qt6-translations-l10n, xdg-utils")

# The libraries the program links (Qt, the C++ runtime) are read off the binary by
# dpkg-shlibdeps, with the versions its symbols need. Without dpkg-dev the list is written
# out by hand instead, so that the package still says it needs Qt.
find_program(EUCLID_DPKG_SHLIBDEPS dpkg-shlibdeps)
if(EUCLID_DPKG_SHLIBDEPS)
  set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
else()
  string(APPEND CPACK_DEBIAN_PACKAGE_DEPENDS
         ", libqt6widgets6 (>= ${Qt6_VERSION}), libqt6gui6 (>= ${Qt6_VERSION})"
         ", libqt6core6 (>= ${Qt6_VERSION}), libstdc++6, libc6")
endif()

include(CPack)
