# SPDX-License-Identifier: GPL-3.0-or-later
# The portable Linux program (the portable preset, configured by scripts/portable.sh with
# its Debian 11 build root as the sysroot, against the static Qt built for it): one
# executable that runs on any x86-64 desktop with glibc 2.24 or later, with Qt's catalogues
# and the window's two faces inside, and its tarball euclid-<version>-linux-x86_64.tar.gz
# of the install tree, the installer script and the licences of everything linked in.
if(NOT EUCLID_PORTABLE)
  return()
endif()
if(WIN32)
  message(FATAL_ERROR "EUCLID_PORTABLE is the Linux build's; the Windows exe is portable as it is")
endif()

# The window's two faces, as this Debian 12 machine's fonts-wine and fonts-liberation
# install them: the same files the Debian package's window is drawn with.
set(EUCLID_WINE_FACE /usr/share/wine/fonts/tahoma.ttf CACHE FILEPATH
    "Wine's Tahoma-compatible face (fonts-wine), carried inside the portable program")
set(EUCLID_LIBERATION_MONO_FACE /usr/share/fonts/truetype/liberation/LiberationMono-Bold.ttf
    CACHE FILEPATH "Liberation Mono Bold (fonts-liberation), carried inside the portable program")
set(euclid_face_files ${EUCLID_WINE_FACE} ${EUCLID_LIBERATION_MONO_FACE})
foreach(face IN LISTS euclid_face_files)
  if(NOT EXISTS ${face})
    message(FATAL_ERROR "No ${face}: install fonts-wine and fonts-liberation")
  endif()
  # Under its own name in :/faces, whichever folder it comes from.
  get_filename_component(name ${face} NAME)
  set_source_files_properties(${face} PROPERTIES QT_RESOURCE_ALIAS ${name})
endforeach()

# --- The faces and Qt's catalogues inside the executable, where platform/linux.cpp looks for
# them in this build. rcc would store the face files whole (they save less than its default
# 70 % compressed); stored compressed they take 0.1 MB less of the executable, and are
# unpacked once, when the window's faces are registered at start-up.
target_compile_definitions(euclid_app PRIVATE EUCLID_PORTABLE)
qt_add_resources(euclid_app "portable_faces"
  PREFIX "/faces"
  OPTIONS --threshold 10
  FILES ${euclid_face_files})
include(${PROJECT_SOURCE_DIR}/cmake/modules/QtCatalogues.cmake)
euclid_embed_qt_catalogues()

# --- The tarball's tree: the install rules of cmake/install.cmake, with the executable at
# the top (the preset puts the binary folder there) so that it starts from the unpacked
# folder, and beside it the installer, the program's licence and the licence texts.
set(euclid_portable_out ${PROJECT_BINARY_DIR}/portable)
install(PROGRAMS ${PROJECT_SOURCE_DIR}/data/portable/install.sh DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

set(euclid_qt_licences ${QT6_INSTALL_PREFIX}/licences)
if(NOT EXISTS ${euclid_qt_licences}/README.txt)
  message(FATAL_ERROR "${QT6_INSTALL_PREFIX} has no licences/ of a static Qt of cmake/qt/ (scripts/portable.sh)")
endif()
install(DIRECTORY ${euclid_qt_licences}/ DESTINATION licences/qt)

# The faces, with Debian's copyright files of their packages.
include(${PROJECT_SOURCE_DIR}/cmake/modules/DebianLicences.cmake)
euclid_debian_licences(${euclid_portable_out}/faces /
  "The window's faces are carried inside euclid, as they come in Debian 12's packages:\n  tahoma.ttf, Wine's Tahoma-compatible face, of fonts-wine (LGPL 2.1 or later),\n  LiberationMono-Bold.ttf of fonts-liberation (SIL Open Font License 1.1).\nTheir licences (source package and version):\n\n"
  "" fonts-wine fonts-liberation)
install(DIRECTORY ${euclid_portable_out}/faces/ DESTINATION licences/faces)

# The libraries of the build root linked in statically: GCC's C++ runtime and libgcc, and
# the X11 utility libraries (scripts/portable.sh, EUCLID_PORTABLE_STATIC_LIBS).
string(REGEX MATCH "^[0-9]+" euclid_gcc_major ${CMAKE_CXX_COMPILER_VERSION})
euclid_debian_licences(${euclid_portable_out}/runtime ${CMAKE_SYSROOT}
  "GCC's C++ runtime and libgcc, and the X11 utility libraries below, are linked into\neuclid. Their licences, from Debian 11's packages (source package and version):\n\n"
  "\nlibstdc++ and libgcc are under the GPL 3 with the GCC Runtime Library Exception, the\nX11 libraries under the MIT/X11 licence, as the copyright files say.\n"
  libstdc++-${euclid_gcc_major}-dev libgcc-${euclid_gcc_major}-dev
  libxcb1-dev libxcb-icccm4-dev libxcb-image0-dev libxcb-keysyms1-dev
  libxcb-render-util0-dev libxcb-util-dev)
install(DIRECTORY ${euclid_portable_out}/runtime/ DESTINATION licences/runtime)

# --- The tarball, of the stripped install tree under one folder of its name, made by every
# build (cmake/portable/tarball.cmake says how it stays the same bytes).
include(${PROJECT_SOURCE_DIR}/cmake/modules/SourceDate.cmake)
euclid_source_date(euclid_source_date euclid_source_time)
set(EUCLID_PORTABLE_NAME euclid-${PROJECT_VERSION}-linux-x86_64)
set(euclid_tarball ${PROJECT_BINARY_DIR}/${EUCLID_PORTABLE_NAME}.tar.gz)
set(euclid_portable_stage ${euclid_portable_out}/stage)
file(GLOB_RECURSE euclid_packed_licences ${euclid_qt_licences}/* ${euclid_portable_out}/faces/*
     ${euclid_portable_out}/runtime/*)
add_custom_command(OUTPUT ${euclid_tarball}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${euclid_portable_stage}
  COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR}
          --prefix ${euclid_portable_stage}/${EUCLID_PORTABLE_NAME} --strip
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${euclid_portable_stage} -DNAME=${EUCLID_PORTABLE_NAME}
          -DTARBALL=${euclid_tarball} -DDATE=${euclid_source_date}
          -P ${PROJECT_SOURCE_DIR}/cmake/portable/tarball.cmake
  DEPENDS euclid euclid_docs ${PROJECT_SOURCE_DIR}/data/portable/install.sh
          ${PROJECT_SOURCE_DIR}/LICENSE ${EUCLID_GUIDE_FILES} ${euclid_packed_licences}
          ${PROJECT_SOURCE_DIR}/cmake/portable/tarball.cmake
  COMMENT "Making the portable ${euclid_tarball}"
  VERBATIM)
add_custom_target(euclid_portable_tarball ALL DEPENDS ${euclid_tarball})
set(EUCLID_PORTABLE_TARBALL ${euclid_tarball})
