# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows program, in two builds: the windows preset's for 64-bit Windows 10 and 11
# (cmake/windows/mingw-w64.cmake against the static Qt 6 of the qt-windows-x64 preset),
# and the windows7 preset's for Windows 7, 8 and 8.1 and every 32-bit Windows
# (cmake/windows/mingw-w64-i686.cmake against the static Qt 5.15 of qt-windows-x86);
# scripts/windows.sh builds both. What the exe carries besides the code, Qt's catalogues
# inside it, and what a teacher carries, all made by every build: the portable zip of the
# exe and the licences of what is linked in, and the two installers of the same files,
# NSIS's for one user or all users and the MSI for a classroom's deployment. setup.exe is
# the 64-bit build's, and carries the 32-bit build too when EUCLID_WINDOWS7_STAGE names
# that build's staged files: it installs the one the computer runs.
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

# Which of the two builds this is: the names of its files, its manifest's processor and
# systems, MinGW's packages, and the MSI's architecture follow from it.
if(CMAKE_SIZEOF_VOID_P EQUAL 8)
  set(euclid_windows_build x64)
  set(euclid_windows_files windows-x64)
  set(euclid_msi_name x64)
  set(euclid_msi_arch x64 ProgramFilesFolder=ProgramFiles64Folder Win64=yes)
  set(euclid_msi_platform x64)
  set(EUCLID_MSI_COMPONENT_SPACE "")
  set(euclid_manifest_processor amd64)
  set(euclid_mingw_packages g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix
                            mingw-w64-x86-64-dev)
else()
  set(euclid_windows_build x86)
  # A teacher knows the computer's Windows by its number, and sometimes that it is
  # 32-bit ("32-разрядная"), never by its processor: the name says both, and the x64
  # file beside it is then plainly the other one.
  set(euclid_windows_files windows7-8-32bit)
  set(euclid_msi_name windows7-8-32bit)
  set(euclid_msi_arch x86 ProgramFilesFolder=ProgramFilesFolder Win64=no)
  set(euclid_msi_platform Intel)
  set(EUCLID_MSI_COMPONENT_SPACE "x86 ")
  set(euclid_manifest_processor x86)
  set(euclid_mingw_packages g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix
                            mingw-w64-i686-dev)
endif()
# Where the static Qt is: Qt 6 says so, Qt 5 only by where its CMake files are.
if(EUCLID_QT_MAJOR STREQUAL "5")
  cmake_path(GET Qt5_DIR PARENT_PATH euclid_qt_prefix)
  cmake_path(GET euclid_qt_prefix PARENT_PATH euclid_qt_prefix)
  cmake_path(GET euclid_qt_prefix PARENT_PATH euclid_qt_prefix)
else()
  set(euclid_qt_prefix ${QT6_INSTALL_PREFIX})
endif()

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
# The systems the manifest names, whose own behaviour the program gets rather than an
# older one's: Windows 10 and 11 (one identifier for both), and for the 32-bit build
# Windows 7, 8 and 8.1 too.
set(euclid_supported_os "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}")
if(euclid_windows_build STREQUAL "x86")
  list(APPEND euclid_supported_os "{35138b9a-5d96-4fbd-8e2d-a2440225f93a}"
       "{4a2f28e3-53b9-4441-ba9c-d69d4a4a6e38}" "{1f676c76-80e1-4239-95bb-83d0f6d0da78}")
endif()
list(TRANSFORM euclid_supported_os PREPEND "      <supportedOS Id=\"")
list(TRANSFORM euclid_supported_os APPEND "\"/>")
list(JOIN euclid_supported_os "\n" euclid_supported_os)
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

# --- The portable zip, euclid-<version>-windows-x64.zip (or -windows7-8-32bit.zip): the stripped exe, the program's
# licence, the teacher's guide and the licence texts of everything linked into it: Qt with the libraries it
# bundles (kept with the static Qt by cmake/qt/licences.cmake) and MinGW-w64's C++ runtime,
# libgcc and winpthread (Debian's copyright files). The install rules say what goes in.
install(TARGETS euclid RUNTIME DESTINATION .)
install(FILES ${PROJECT_SOURCE_DIR}/LICENSE DESTINATION .)
# The teacher's guide beside the exe, where a teacher finds it in the unpacked zip.
install(FILES ${EUCLID_GUIDE_FILES} DESTINATION .)

set(euclid_qt_licences ${euclid_qt_prefix}/licences)
if(NOT EXISTS ${euclid_qt_licences}/README.txt)
  message(WARNING "${euclid_qt_prefix} has no licences/ of a static Qt of cmake/qt/: "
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
  ${euclid_mingw_packages})
install(DIRECTORY ${euclid_runtime_notes}/ DESTINATION licences/mingw-w64)

# The files are installed, stripped, into a staging folder and zipped from there; the
# installer takes the same staged files, so the two always carry the same exe and texts.
# Both are part of the build: the installer test under Wine needs the installer.
set(euclid_stage ${euclid_windows_out}/stage)
set(euclid_zip ${PROJECT_BINARY_DIR}/euclid-${PROJECT_VERSION}-${euclid_windows_files}.zip)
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
# The x64 package's two components of euclid.wxs have had these GUIDs from its first
# version; the 32-bit package's are its own.
if(euclid_windows_build STREQUAL "x64")
  set(euclid_msi_program_guid B25B9EAC-FAE1-4DDE-8B5D-B682DD40B45D)
  set(euclid_msi_licence_guid 14630325-3370-4053-8A41-99163B3E9E80)
else()
  string(UUID euclid_msi_program_guid NAMESPACE ${EUCLID_MSI_UPGRADE_CODE}
         NAME "component x86 euclid.exe" TYPE SHA1 UPPER)
  string(UUID euclid_msi_licence_guid NAMESPACE ${EUCLID_MSI_UPGRADE_CODE}
         NAME "component x86 LICENSE.txt" TYPE SHA1 UPPER)
endif()
list(POP_FRONT euclid_msi_arch euclid_wixl_arch)
list(TRANSFORM euclid_msi_arch PREPEND "-D;")
list(APPEND euclid_msi_arch -D ProgramGuid=${euclid_msi_program_guid}
            -D LicenceGuid=${euclid_msi_licence_guid})

# setup.exe of the x64 build carries the 32-bit one too, from that build's staged files
# (scripts/windows.sh builds it first), and installs the one the computer runs. Without
# them it installs the x64 build where that runs and stops elsewhere; the 32-bit build's
# own setup.exe, for its tests under Wine, carries only that build.
set(EUCLID_WINDOWS7_STAGE "" CACHE PATH
    "The Windows 7 build's staged files (build-windows7/windows/stage), which setup.exe carries beside this build")
set(euclid_setup_builds -DEUCLID_EXE_ARCH=${euclid_windows_build})
set(euclid_setup_depends)
if(euclid_windows_build STREQUAL "x64" AND EUCLID_WINDOWS7_STAGE)
  if(NOT EXISTS ${EUCLID_WINDOWS7_STAGE}/euclid.exe)
    message(FATAL_ERROR "EUCLID_WINDOWS7_STAGE (${EUCLID_WINDOWS7_STAGE}) holds no euclid.exe: "
                        "build the windows7 preset first (scripts/windows.sh does)")
  endif()
  list(APPEND euclid_setup_builds -DEUCLID_EXE_X86=${EUCLID_WINDOWS7_STAGE}/euclid.exe
              -DEUCLID_NOTICES_X86=${EUCLID_WINDOWS7_STAGE}/licences)
  file(GLOB_RECURSE euclid_setup_depends ${EUCLID_WINDOWS7_STAGE}/*)
elseif(euclid_windows_build STREQUAL "x64")
  message(STATUS "setup.exe carries the x64 build only: EUCLID_WINDOWS7_STAGE names no Windows 7 build")
endif()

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
  # The x64 package's codes are those of every version before the 32-bit one came.
  set(space "")
  if(euclid_windows_build STREQUAL "x86")
    set(space " x86")
  endif()
  string(UUID product NAMESPACE ${EUCLID_MSI_UPGRADE_CODE} NAME "product ${version}${space}" TYPE SHA1 UPPER)
  string(UUID package NAMESPACE ${EUCLID_MSI_UPGRADE_CODE} NAME "package ${version}${space}" TYPE SHA1 UPPER)
  add_custom_command(OUTPUT ${setup}
    COMMAND ${EUCLID_MAKENSIS} -V2 -INPUTCHARSET UTF8 ${ARGN} -DEUCLID_VERSION=${version}
            -DEUCLID_EXE=${euclid_stage}/euclid.exe -DEUCLID_LICENSE=${euclid_stage}/LICENSE
            -DEUCLID_LICENSE_PAGE=${euclid_licence_page} -DEUCLID_IDENTITY=${euclid_installer_identity}
            -DEUCLID_ICON=${euclid_ico} -DEUCLID_NOTICES=${euclid_stage}/licences
            -DEUCLID_PICTURE=${PROJECT_SOURCE_DIR}/resources/windows/installer-picture.bmp
            -DEUCLID_FILES=${euclid_installer_files}
            -DEUCLID_YEAR=${EUCLID_RELEASE_YEAR} ${euclid_setup_builds}
            -DEUCLID_OUTFILE=${setup} ${euclid_windows_src}/installer.nsi
    DEPENDS ${euclid_installer_depends} ${euclid_setup_depends}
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
    COMMAND ${frozen} ${EUCLID_WIXL} -a ${euclid_wixl_arch} -I ${euclid_windows_src}
            -D Version=${version} -D ProductCode=${product} ${euclid_msi_arch}
            -o ${msi} ${euclid_windows_src}/euclid.wxs ${euclid_msi_files}
            -D Stage=${stage} -D Icon=${icon}
    COMMAND ${frozen} ${CMAKE_COMMAND} -DMSI=${msi} -DTEXTS=${euclid_windows_src}/euclid-texts.wxi
            -DMSIBUILD=${EUCLID_MSIBUILD} -DVERSION=${version} -DPACKAGE_CODE=${package}
            -DPUBLISHER=${EUCLID_DEVELOPER_NAME} -DPLATFORM=${euclid_msi_platform}
            -DWORK=${euclid_windows_out}/msi-${version} -P ${PROJECT_SOURCE_DIR}/cmake/windows/msi-texts.cmake
    WORKING_DIRECTORY ${PROJECT_BINARY_DIR}
    DEPENDS ${euclid_installer_depends}
    COMMENT "Making the Windows Installer package ${msi}"
    VERBATIM)
endfunction()

set(euclid_setup ${PROJECT_BINARY_DIR}/euclid-${PROJECT_VERSION}-setup.exe)
set(euclid_msi ${PROJECT_BINARY_DIR}/euclid-${PROJECT_VERSION}-${euclid_msi_name}.msi)
euclid_add_installers(${PROJECT_VERSION} ${euclid_setup} ${euclid_msi})
add_custom_target(euclid_windows_packages ALL DEPENDS ${euclid_zip} ${euclid_setup} ${euclid_msi})
