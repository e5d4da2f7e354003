# SPDX-License-Identifier: GPL-3.0-or-later
# Builds for the portable Linux program with the Debian 11 build root of scripts/portable.sh
# (EUCLID_PORTABLE_ROOT) as the sysroot: its GCC, run here as it is, compiles against its
# headers and links against its libraries, so that what comes out needs no newer C library
# than Debian 11's, and with glibc-2.24.h (below) none newer than glibc 2.24. CMake, Ninja, the assembler and linker, and Qt's host tools (moc, rcc,
# uic) are this machine's own. Used both for Qt's static build and for the program's; the
# program's configure names the Qt prefix in EUCLID_QT_PREFIX.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

if(NOT EUCLID_PORTABLE_ROOT)
  set(EUCLID_PORTABLE_ROOT "$ENV{EUCLID_PORTABLE_ROOT}")
endif()
if(NOT EXISTS "${EUCLID_PORTABLE_ROOT}/usr/bin/g++")
  message(FATAL_ERROR "EUCLID_PORTABLE_ROOT (${EUCLID_PORTABLE_ROOT}) names no build root "
                      "of scripts/portable.sh")
endif()
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES EUCLID_PORTABLE_ROOT EUCLID_QT_PREFIX)

set(CMAKE_SYSROOT ${EUCLID_PORTABLE_ROOT})

# Debian 11's C library is 2.31, but the executable is to start with glibc 2.24 (Astra
# Linux SE 1.6): glibc-2.24.h, read before every file of Qt's build and of the program's,
# takes away the references to anything newer. The static Qt's key covers this file's
# text but not the header's, so the header's checksum is written here: a changed header
# then stops the build until its new checksum is, and with it a new Qt is built.
set(euclid_glibc_header ${CMAKE_CURRENT_LIST_DIR}/glibc-2.24.h)
set(euclid_glibc_header_sha256 8c83bfc89e949a6b5ead44a54ecc0aae683736376ba89153c11a40937960b5ac)
file(SHA256 ${euclid_glibc_header} euclid_glibc_header_now)
if(NOT euclid_glibc_header_now STREQUAL euclid_glibc_header_sha256)
  message(FATAL_ERROR "${euclid_glibc_header} has changed: set euclid_glibc_header_sha256 "
                      "in ${CMAKE_CURRENT_LIST_FILE} to ${euclid_glibc_header_now}")
endif()

# Sections for each function and datum, so that the program's link drops what it does
# not reach, of Qt's code too; and what is built names the root's files as the root sees
# them, wherever it is kept.
set(CMAKE_C_FLAGS_INIT "-ffunction-sections -fdata-sections -ffile-prefix-map=${EUCLID_PORTABLE_ROOT}= -include ${euclid_glibc_header}")
set(CMAKE_CXX_FLAGS_INIT "${CMAKE_C_FLAGS_INIT}")
set(CMAKE_C_COMPILER ${EUCLID_PORTABLE_ROOT}/usr/bin/gcc)
set(CMAKE_CXX_COMPILER ${EUCLID_PORTABLE_ROOT}/usr/bin/g++)
# The root's binutils load shared libraries of their own that only the root has; this
# machine's, newer, do the same work.
foreach(tool IN ITEMS ar ranlib strip objcopy objdump nm readelf addr2line)
  string(TOUPPER ${tool} name)
  set(CMAKE_${name} /usr/bin/${tool} CACHE FILEPATH "")
endforeach()
set(CMAKE_LINKER /usr/bin/ld CACHE FILEPATH "")

# Libraries, headers and packages only from the root (and the static Qt built for it);
# pkg-config reads the root's files and answers with paths in it.
include(${CMAKE_CURRENT_LIST_DIR}/../modules/StaticQtSearch.cmake)
set(ENV{PKG_CONFIG_SYSROOT_DIR} "${EUCLID_PORTABLE_ROOT}")
set(ENV{PKG_CONFIG_LIBDIR}
    "${EUCLID_PORTABLE_ROOT}/usr/lib/x86_64-linux-gnu/pkgconfig:${EUCLID_PORTABLE_ROOT}/usr/share/pkgconfig")
unset(ENV{PKG_CONFIG_PATH})
