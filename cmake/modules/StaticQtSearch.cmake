# SPDX-License-Identifier: GPL-3.0-or-later
# Where a build for another system searches, shared by the toolchain files of the builds
# against a static Qt (cmake/windows/mingw-w64.cmake, cmake/portable/toolchain.cmake):
# libraries, headers and CMake packages only in the target's root (CMAKE_FIND_ROOT_PATH or
# CMAKE_SYSROOT, which the toolchain file sets first) and in the static Qt that
# EUCLID_QT_PREFIX names; programs on this machine. moc, rcc and uic are Debian's Qt
# tools of the same version, through QT_HOST_PATH.
if(EUCLID_QT_PREFIX)
  list(APPEND CMAKE_FIND_ROOT_PATH "${EUCLID_QT_PREFIX}")
  list(APPEND CMAKE_PREFIX_PATH "${EUCLID_QT_PREFIX}")
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

set(QT_HOST_PATH /usr CACHE PATH "Prefix of the host's Qt tools")
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/x86_64-linux-gnu/cmake CACHE PATH
    "CMake packages of the host's Qt tools")
