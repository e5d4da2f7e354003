# SPDX-License-Identifier: GPL-3.0-or-later
# Cross-compiles for 64-bit Windows with Debian's MinGW-w64 (the POSIX-threads flavour,
# which std::thread and Qt's own threads need). Used both for Qt's static build and for
# the program's; the program's configure names the Qt prefix in EUCLID_QT_PREFIX.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR AMD64)

set(euclid_mingw x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${euclid_mingw}-gcc-posix)
set(CMAKE_CXX_COMPILER ${euclid_mingw}-g++-posix)
set(CMAKE_RC_COMPILER ${euclid_mingw}-windres)

# Libraries and headers only from the cross root (and the static Qt built for it).
set(CMAKE_TRY_COMPILE_PLATFORM_VARIABLES EUCLID_QT_PREFIX)
set(CMAKE_FIND_ROOT_PATH /usr/${euclid_mingw})
include(${CMAKE_CURRENT_LIST_DIR}/../modules/StaticQtSearch.cmake)

# MinGW's C++ runtime, libgcc and winpthread linked in, so the exe imports only the
# DLLs Windows itself has and runs from a USB stick with nothing beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")
