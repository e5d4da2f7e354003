# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program (the windows preset: cmake/windows/mingw-w64.cmake against the static
# Qt of scripts/windows.sh): what the exe carries besides the code, Qt's catalogues inside
# it, and what a teacher carries, both made by every build: the portable zip of the exe
# and the licences of what is linked in, and the installer of the same files.
if(NOT WIN32)
  return()
endif()

enable_language(RC)

set(EUCLID_PRODUCT_NAME "Алгоритм Евклида")
set(EUCLID_PUBLISHER "Euclid developers")
set(EUCLID_COPYRIGHT "© 2026 ${EUCLID_PUBLISHER}")
set(EUCLID_LICENCE_NOTE "Свободная программа: GNU GPL версии 3 или более поздней")

set(euclid_windows_src ${PROJECT_SOURCE_DIR}/resources/windows)
set(euclid_windows_out ${PROJECT_BINARY_DIR}/windows)

# The window opens with no console beside it.
set_target_properties(euclid PROPERTIES WIN32_EXECUTABLE ON)

# --- The icon: every drawn size of resources/icons in one .ico, made at build time. The
# largest is kept as PNG inside it, as Windows' own icons keep theirs; the others are
# stored as bitmaps, which every part of Windows reads.
find_program(EUCLID_ICOTOOL icotool REQUIRED)
set(euclid_icon_bitmaps ${euclid_icon_sizes})
list(POP_BACK euclid_icon_bitmaps euclid_icon_largest)
set(euclid_icon_args)
foreach(size IN LISTS euclid_icon_bitmaps)
  list(APPEND euclid_icon_args ${PROJECT_SOURCE_DIR}/resources/icons/euclid-${size}.png)
endforeach()
set(euclid_ico ${euclid_windows_out}/euclid.ico)
add_custom_command(OUTPUT ${euclid_ico}
  COMMAND ${EUCLID_ICOTOOL} --create --output=${euclid_ico} ${euclid_icon_args}
          --raw=${PROJECT_SOURCE_DIR}/resources/icons/euclid-${euclid_icon_largest}.png
  DEPENDS ${euclid_icon_args} ${PROJECT_SOURCE_DIR}/resources/icons/euclid-${euclid_icon_largest}.png
  COMMENT "Making euclid.ico from resources/icons"
  VERBATIM)

# --- Manifest and version information, compiled into the exe by windres.
string(REPLACE "." "," euclid_version_commas "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(euclid_version_dots "${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}.${PROJECT_VERSION_PATCH}.0")
set(euclid_manifest ${euclid_windows_out}/euclid.manifest)
configure_file(${euclid_windows_src}/euclid.manifest.in ${euclid_manifest} @ONLY)
configure_file(${euclid_windows_src}/euclid.rc.in ${euclid_windows_out}/euclid.rc @ONLY)
# The icon is made in this folder and the exe in src/: a target here makes it, and the
# resource script, compiled for the exe, is recompiled whenever the icon or manifest change.
add_custom_target(euclid_windows_icon DEPENDS ${euclid_ico})
add_dependencies(euclid euclid_windows_icon)
target_sources(euclid PRIVATE ${euclid_windows_out}/euclid.rc)
set_source_files_properties(${euclid_windows_out}/euclid.rc TARGET_DIRECTORY euclid PROPERTIES
                            OBJECT_DEPENDS "${euclid_ico};${euclid_manifest}")

# --- Qt's own catalogues inside the exe, read by platform/windows.cpp from :/qt/translations.
# They must be of the Qt the exe is built with, or some of its texts stay untranslated:
# Debian's qt6-translations-l10n of the same upstream version as its host tools.
find_program(EUCLID_DPKG_QUERY dpkg-query REQUIRED)
execute_process(COMMAND ${EUCLID_DPKG_QUERY} -W "-f=\${Version}\\n" qt6-base-dev-tools qt6-translations-l10n
                OUTPUT_VARIABLE euclid_qt_versions OUTPUT_STRIP_TRAILING_WHITESPACE
                COMMAND_ERROR_IS_FATAL ANY)
string(REPLACE "\n" ";" euclid_qt_versions "${euclid_qt_versions}")
list(TRANSFORM euclid_qt_versions REPLACE "[-+~].*" "")
list(GET euclid_qt_versions 0 euclid_qt_tools_version)
list(GET euclid_qt_versions 1 euclid_qt_catalogues_version)
if(NOT euclid_qt_catalogues_version STREQUAL euclid_qt_tools_version)
  message(FATAL_ERROR "qt6-translations-l10n is of Qt ${euclid_qt_catalogues_version}, "
                      "not of Qt ${euclid_qt_tools_version}, which the exe is built with")
endif()
set(EUCLID_QT_CATALOGUES_DIR "${QT_HOST_PATH}/share/qt6/translations" CACHE PATH
    "Where Qt's qtbase_<language>.qm catalogues are read from at build time")
file(GLOB euclid_qt_catalogues ${EUCLID_QT_CATALOGUES_DIR}/qtbase_*.qm)
if(NOT euclid_qt_catalogues)
  message(FATAL_ERROR "No qtbase_*.qm in ${EUCLID_QT_CATALOGUES_DIR}: install qt6-translations-l10n")
endif()
# rcc stores a file compressed only where that saves more than 70 % of it, and six of the
# catalogues (Arabic, Hebrew, Japanese, Korean, both Chinese) save 64 to 70 %: stored
# whole, they took 0.57 MB more of the exe. Only the catalogue of the display language is
# ever unpacked, once, when it is loaded.
qt_add_resources(euclid_app "qt_catalogues"
  PREFIX "/qt/translations"
  BASE ${EUCLID_QT_CATALOGUES_DIR}
  OPTIONS --threshold 10
  FILES ${euclid_qt_catalogues})

# --- The portable zip, euclid-<version>-windows-x64.zip: the stripped exe, the program's
# licence and the licence texts of everything linked into it: Qt with the libraries it
# bundles (kept with the Qt build by scripts/windows.sh) and MinGW-w64's C++ runtime,
# libgcc and winpthread (Debian's copyright files). The install rules say what goes in.
install(TARGETS euclid RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)

set(euclid_qt_licences ${QT6_INSTALL_PREFIX}/licences)
if(NOT EXISTS ${euclid_qt_licences}/README.txt)
  message(WARNING "${QT6_INSTALL_PREFIX} has no licences/ of scripts/windows.sh's Qt build: "
                  "no zip or installer can be made with this Qt")
  return()
endif()
install(DIRECTORY ${euclid_qt_licences}/ DESTINATION licences/qt)

# The MinGW-w64 runtime linked statically into the exe, with Debian's record of each
# package's source and licence.
set(euclid_runtime_notes ${euclid_windows_out}/runtime-licences)
file(MAKE_DIRECTORY ${euclid_runtime_notes})
set(euclid_runtime_readme "The C++ runtime, libgcc and winpthread of MinGW-w64 are linked into euclid.exe.\nTheir licences, from Debian's packages (source package and version):\n\n")
foreach(pkg IN ITEMS g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev)
  execute_process(COMMAND ${EUCLID_DPKG_QUERY} -W "-f=\${source:Package} \${source:Version}" ${pkg}
                  OUTPUT_VARIABLE source COMMAND_ERROR_IS_FATAL ANY)
  string(APPEND euclid_runtime_readme "  ${pkg}: source package ${source}, ${pkg}.copyright\n")
  configure_file(/usr/share/doc/${pkg}/copyright ${euclid_runtime_notes}/${pkg}.copyright COPYONLY)
endforeach()
string(APPEND euclid_runtime_readme
       "\nlibstdc++ and libgcc are under the GPL 3 with the GCC Runtime Library Exception,\n"
       "winpthread under the MIT and BSD licences, as the copyright files say.\n")
file(WRITE ${euclid_runtime_notes}/README.txt "${euclid_runtime_readme}")
install(DIRECTORY ${euclid_runtime_notes}/ DESTINATION licences/mingw-w64)

# The files are installed, stripped, into a staging folder and zipped from there; the
# installer takes the same staged files, so the two always carry the same exe and texts.
# Both are part of the build: the installer test under Wine needs the installer.
set(euclid_stage ${euclid_windows_out}/stage)
set(euclid_zip ${PROJECT_BINARY_DIR}/euclid-${PROJECT_VERSION}-windows-x64.zip)
set(euclid_setup ${PROJECT_BINARY_DIR}/euclid-${PROJECT_VERSION}-setup.exe)
set(euclid_nsi ${euclid_windows_src}/installer.nsi)
file(GLOB_RECURSE euclid_packed_licences ${euclid_qt_licences}/* ${euclid_runtime_notes}/*)
# Everything staged goes into the zip (cmake/windows/zip.cmake), dated SOURCE_DATE_EPOCH
# when the build is given one.
find_program(EUCLID_ZIP zip REQUIRED)
add_custom_command(OUTPUT ${euclid_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${euclid_stage}
  COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${euclid_stage} --strip
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${euclid_stage} -DZIP=${euclid_zip} -DZIP_TOOL=${EUCLID_ZIP}
          -P ${PROJECT_SOURCE_DIR}/cmake/windows/zip.cmake
  DEPENDS euclid ${PROJECT_SOURCE_DIR}/LICENSE ${euclid_packed_licences}
          ${PROJECT_SOURCE_DIR}/cmake/windows/zip.cmake
  COMMENT "Making the portable ${euclid_zip}"
  VERBATIM)

find_program(EUCLID_MAKENSIS makensis REQUIRED)
add_custom_command(OUTPUT ${euclid_setup}
  COMMAND ${EUCLID_MAKENSIS} -V2 -DEUCLID_VERSION=${PROJECT_VERSION}
          -DEUCLID_EXE=${euclid_stage}/euclid.exe -DEUCLID_LICENSE=${euclid_stage}/LICENSE
          -DEUCLID_ICON=${euclid_ico} -DEUCLID_NOTICES=${euclid_stage}/licences
          -DEUCLID_OUTFILE=${euclid_setup} ${euclid_nsi}
  DEPENDS ${euclid_zip} ${euclid_nsi} ${euclid_ico}
  COMMENT "Making the installer ${euclid_setup}"
  VERBATIM)
add_custom_target(euclid_windows_packages ALL DEPENDS ${euclid_zip} ${euclid_setup})
