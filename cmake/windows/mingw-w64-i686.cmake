# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles for 32-bit Windows, the build for Windows 7, 8 and 8.1 and every 32-bit
# Windows, with Debian's i686 MinGW-w64 (POSIX threads, as the 64-bit one): for the
# program's build against the static Qt 5.15 of the qt-windows-x86 preset, whose key this
# file is part of.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR X86)

set(euclid_mingw i686-w64-mingw32)
set(CMAKE_C_COMPILER ${euclid_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${euclid_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${euclid_mingw}-windres)

set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES EUCLID_QT_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${euclid_mingw})
include(${CMAKE_CURRENT_LIST_DIR}/../modules/StaticQtSearch.cmake)

# As the 64-bit exe: without -static it would import MinGW's libstdc++, libgcc and
# winpthread DLLs, which no Windows has.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
