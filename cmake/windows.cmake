# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program (the windows preset: cmake/windows/mingw-w64.cmake against the static
# Qt of the qt-windows-x64 preset, which scripts/windows.sh builds): what the exe carries besides the code, Qt's catalogues inside
# it, and what a teacher carries, all made by every build: the portable zip of the exe
# and the licences of what is linked in, and the two installers of the same files, NSIS's
# for one user or all users and the MSI for a classroom's deployment.
if(NOT WIN32)
  return()
endif()

enable_language(RC)

set(EUCLID_PRODUCT_NAME "Алгоритм Евклида")
set(EUCLID_PUBLISHER "${EUCLID_DEVELOPER_NAME}")
# The year of this version's entry in CHANGELOG.md (cmake/changelog.cmake).
set(EUCLID_COPYRIGHT "© ${EUCLID_RELEASE_YEAR} ${EUCLID_PUBLISHER}")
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

# --- Qt's own catalogues inside the exe, read by platform/windows.cpp from :/qt/translations:
# Debian's qt6-translations-l10n, of the same upstream version as its host tools.
include(${PROJECT_SOURCE_DIR}/cmake/modules/QtCatalogues.cmake)
euclid_embed_qt_catalogues()

# --- The portable zip, euclid-<version>-windows-x64.zip: the stripped exe, the program's
# licence, the teacher's guide and the licence texts of everything linked into it: Qt with the libraries it
# bundles (kept with the static Qt by cmake/qt/licences.cmake) and MinGW-w64's C++ runtime,
# libgcc and winpthread (Debian's copyright files). The install rules say what goes in.
install(TARGETS euclid RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
# The teacher's guide beside the exe, where a teacher finds it in the unpacked zip.
install(FILES ${EUCLID_GUIDE_FILES} DESTINATION .)

set(euclid_qt_licences ${QT6_INSTALL_PREFIX}/licences)
if(NOT EXISTS ${euclid_qt_licences}/README.txt)
  message(WARNING "${QT6_INSTALL_PREFIX} has no licences/ of a static Qt of cmake/qt/: "
                  "no zip or installer can be made with this Qt")
  return()
endif()
install(DIRECTORY ${euclid_qt_licences}/ DESTINATION licences/qt)

# The MinGW-w64 runtime linked statically into the exe, with Debian's record of each
# package's source and licence.
set(euclid_runtime_notes ${euclid_windows_out}/runtime-licences)
include(${PROJECT_SOURCE_DIR}/cmake/modules/DebianLicences.cmake)
euclid_debian_licences(${euclid_runtime_notes} /
  "The C++ runtime, libgcc and winpthread of MinGW-w64 are linked into euclid.exe.\nTheir licences, from Debian's packages (source package and version):\n\n"
  "\nlibstdc++ and libgcc are under the GPL 3 with the GCC Runtime Library Exception,\nwinpthread under the MIT and BSD licences, as the copyright files say.\n"
  g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix mingw-w64-x86-64-dev)
install(DIRECTORY ${euclid_runtime_notes}/ DESTINATION licences/mingw-w64)

# The files are installed, stripped, into a staging folder and zipped from there; the
# installer takes the same staged files, so the two always carry the same exe and texts.
# Both are part of the build: the installer test under Wine needs the installer.
set(euclid_stage ${euclid_windows_out}/stage)
set(euclid_zip ${PROJECT_BINARY_DIR}/euclid-${PROJECT_VERSION}-windows-x64.zip)
file(GLOB_RECURSE euclid_packed_licences ${euclid_qt_licences}/* ${euclid_runtime_notes}/*)
# Everything staged goes into the zip (cmake/windows/zip.cmake), dated SOURCE_DATE_EPOCH
# when the build is given one.
find_program(EUCLID_ZIP zip REQUIRED)
add_custom_command(OUTPUT ${euclid_zip}
  COMMAND ${CMAKE_COMMAND} -E rm -rf ${euclid_stage}
  COMMAND ${CMAKE_COMMAND} --install ${PROJECT_BINARY_DIR} --prefix ${euclid_stage} --strip
  COMMAND ${CMAKE_COMMAND} -DSTAGE=${euclid_stage} -DZIP=${euclid_zip} -DZIP_TOOL=${EUCLID_ZIP}
          -P ${PROJECT_SOURCE_DIR}/cmake/windows/zip.cmake
  DEPENDS euclid ${PROJECT_SOURCE_DIR}/LICENSE ${EUCLID_GUIDE_FILES} ${euclid_packed_licences}
          ${PROJECT_SOURCE_DIR}/cmake/windows/zip.cmake
  COMMENT "Making the portable ${euclid_zip}"
  VERBATIM)

# --- The installers, NSIS's and the MSI, of the same staged files. Both also carry the
# teacher's guide and the licence texts, whose lists are known only here at configure
# time: cmake/windows/installer-files.cmake writes them out for each installer.
include(${PROJECT_SOURCE_DIR}/cmake/windows/installer-files.cmake)
set(euclid_other_files)
foreach(file IN LISTS euclid_packed_licences)
  cmake_path(IS_PREFIX euclid_qt_licences "${file}" NORMALIZE in_qt)
  if(in_qt)
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${euclid_qt_licences} OUTPUT_VARIABLE relative)
    list(APPEND euclid_other_files "licences/qt/${relative}|${euclid_stage}/licences/qt/${relative}")
  else()
    cmake_path(RELATIVE_PATH file BASE_DIRECTORY ${euclid_runtime_notes} OUTPUT_VARIABLE relative)
    list(APPEND euclid_other_files "licences/mingw-w64/${relative}|${euclid_stage}/licences/mingw-w64/${relative}")
  endif()
endforeach()
foreach(file IN LISTS EUCLID_GUIDE_FILES)
  cmake_path(GET file FILENAME name)
  list(APPEND euclid_other_files "${name}|${euclid_stage}/${name}")
endforeach()
list(SORT euclid_other_files)
set(euclid_installer_files ${euclid_windows_out}/installer-files.nsh)
set(euclid_msi_files ${euclid_windows_out}/euclid-files.wxs)
set(euclid_installer_identity ${euclid_windows_out}/installer-identity.nsh)
set(euclid_licence_page ${euclid_windows_out}/licence-page.txt)
euclid_write_nsis_files(${euclid_installer_files} "${EUCLID_GUIDE_FILES}")
euclid_write_nsis_identity(${euclid_installer_identity})
euclid_write_licence_page(${euclid_licence_page} ${PROJECT_SOURCE_DIR}/LICENSE)
euclid_write_msi_files(${euclid_msi_files} "${euclid_other_files}")

# Two builds of the same sources give the same bytes. makensis keeps no file times
# (SetDateSave off), and its PE time is that of its own stub, fixed when Debian built
# NSIS (Debian's 3.08 does not read SOURCE_DATE_EPOCH). wixl (msitools 0.101) writes the
# clock's time as the MSI's dates and a random package code, whatever it is given: it
# runs under faketime at the source's date (cmake/modules/SourceDate.cmake), and
# cmake/windows/msi-texts.cmake then sets the package code made from the version.
include(${PROJECT_SOURCE_DIR}/cmake/modules/SourceDate.cmake)
euclid_source_date(euclid_source_date euclid_source_time)

find_program(EUCLID_MAKENSIS makensis REQUIRED)
find_program(EUCLID_WIXL wixl REQUIRED)
find_program(EUCLID_MSIBUILD msibuild REQUIRED)
find_program(EUCLID_FAKETIME faketime REQUIRED)
set(euclid_installer_depends ${euclid_zip} ${euclid_ico} ${euclid_installer_files} ${euclid_msi_files}
    ${euclid_installer_identity} ${euclid_licence_page}
    ${euclid_windows_src}/installer.nsi ${euclid_windows_src}/install-mode.nsh ${euclid_windows_src}/euclid.wxs
    ${euclid_windows_src}/euclid-texts.wxi ${PROJECT_SOURCE_DIR}/cmake/windows/msi-texts.cmake
    ${PROJECT_SOURCE_DIR}/resources/windows/installer-picture.bmp ${EUCLID_GUIDE_FILES})

# euclid_add_installers(<version> <setup.exe> <msi> [<makensis option>...]): the two
# installers of the staged files, as the given version. The tests under Wine make an
# earlier version of them to upgrade from.
function(euclid_add_installers version setup msi)
  string(UUID product NAMESPACE ${EUCLID_MSI_UPGRADE_CODE} NAME "product ${version}" TYPE SHA1 UPPER)
  string(UUID package NAMESPACE ${EUCLID_MSI_UPGRADE_CODE} NAME "package ${version}" TYPE SHA1 UPPER)
  add_custom_command(OUTPUT ${setup}
    COMMAND ${EUCLID_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${ARGN} -DEUCLID_VERSION=${version}
            -DEUCLID_EXE=${euclid_stage}/euclid.exe -DEUCLID_LICENSE=${euclid_stage}/LICENSE
            -DEUCLID_LICENSE_PAGE=${euclid_licence_page} -DEUCLID_IDENTITY=${euclid_installer_identity}
            -DEUCLID_ICON=${euclid_ico} -DEUCLID_NOTICES=${euclid_stage}/licences
            -DEUCLID_PICTURE=${PROJECT_SOURCE_DIR}/resources/windows/installer-picture.bmp
            -DEUCLID_FILES=${euclid_installer_files}
            -DEUCLID_YEAR=${EUCLID_RELEASE_YEAR}
            -DEUCLID_OUTFILE=${setup} ${euclid_windows_src}/installer.nsi
    DEPENDS ${euclid_installer_depends}
    COMMENT "Making the installer ${setup}"
    VERBATIM)
  # wixl takes no absolute paths of the files to pack: it runs in the build folder and
  # is given theirs from there.
  cmake_path(RELATIVE_PATH euclid_stage BASE_DIRECTORY ${PROJECT_BINARY_DIR} OUTPUT_VARIABLE stage)
  cmake_path(RELATIVE_PATH euclid_ico BASE_DIRECTORY ${PROJECT_BINARY_DIR} OUTPUT_VARIABLE icon)
  # A frozen clock, so that the time does not move on while wixl works: faketime's -f hands
  # libfaketime the time as it is, which it then holds. Without -f the wrapper starts the
  # clock there and lets it run, and an MSI made under load carried a second later.
  set(frozen ${CMAKE_COMMAND} -E env TZ=UTC SOURCE_DATE_EPOCH=${euclid_source_date}
             ${EUCLID_FAKETIME} -f ${euclid_source_time})
  add_custom_command(OUTPUT ${msi}
    COMMAND ${frozen} ${EUCLID_WIXL} -a x64 -I ${euclid_windows_src}
            -D Version=${version} -D ProductCode=${product}
            -o ${msi} ${euclid_windows_src}/euclid.wxs ${euclid_msi_files}
            -D Stage=${stage} -D Icon=${icon}
    COMMAND ${frozen} ${CMAKE_COMMAND} -DMSI=${msi} -DTEXTS=${euclid_windows_src}/euclid-texts.wxi
            -DMSIBUILD=${EUCLID_MSIBUILD} -DVERSION=${version} -DPACKAGE_CODE=${package}
            -DPUBLISHER=${EUCLID_DEVELOPER_NAME}
            -DWORK=${euclid_windows_out}/msi-${version} -P ${PROJECT_SOURCE_DIR}/cmake/windows/msi-texts.cmake
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DEPENDS ${euclid_installer_depends}
    COMMENT "Making the Windows Installer package ${msi}"
    VERBATIM)
endfunction()

set(euclid_setup ${PROJECT_BINARY_DIR}/euclid-${PROJECT_VERSION}-setup.exe)
set(euclid_msi ${PROJECT_BINARY_DIR}/euclid-${PROJECT_VERSION}-x64.msi)
euclid_add_installers(${PROJECT_VERSION} ${euclid_setup} ${euclid_msi})
add_custom_target(euclid_windows_packages ALL DEPENDS ${euclid_zip} ${euclid_setup} ${euclid_msi})
