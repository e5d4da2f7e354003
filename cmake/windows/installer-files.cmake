# SPDX-License-Identifier: GPL-3.0-or-later
# The files the Windows installers carry besides the program and its licence, written out
# at configure time for each installer: NSIS gets macros of File and Delete lines, wixl a
# fragment of components. Neither tool can list a folder the way the build fills it, and
# wixl-heat's component GUIDs would not be ours to keep.

# The MSI's UpgradeCode, kept once in the .wxs: every GUID made here is derived from it.
# The 32-bit MSI shares it, so that either replaces an earlier version of the other, but
# not its components, whose files are in another folder: their GUIDs are made in a space
# of their own (EUCLID_MSI_COMPONENT_SPACE, empty for the x64 MSI's, as they always were).
file(STRINGS ${PROJECT_SOURCE_DIR}/resources/windows/euclid.wxs euclid_upgrade_line
     REGEX "UpgradeCode=\"[0-9A-F-]+\"")
string(REGEX MATCH "[0-9A-F]+-[0-9A-F]+-[0-9A-F]+-[0-9A-F]+-[0-9A-F]+" EUCLID_MSI_UPGRADE_CODE
       "${euclid_upgrade_line}")
if(NOT EUCLID_MSI_UPGRADE_CODE)
  message(FATAL_ERROR "resources/windows/euclid.wxs names no UpgradeCode")
endif()

# Only a changed list is written, so that an unchanged configure makes no installer anew.
function(euclid_write_if_changed path)
  string(JOIN "" content ${ARGN})
  file(CONFIGURE OUTPUT ${path} CONTENT "${content}" @ONLY)
endfunction()

# euclid_write_nsis_files(<file.nsh> <guide files>): the guide's files beside the
# program, and the name of its PDF for the Start-menu entry.
function(euclid_write_nsis_files path guide_files)
  set(install "")
  set(remove "")
  set(pdf "")
  foreach(file IN LISTS guide_files)
    cmake_path(GET file FILENAME name)
    string(APPEND install "  File \"/oname=${name}\" \"${file}\"\n")
    string(APPEND remove "  Delete \"$INSTDIR\\${name}\"\n")
    if(name STREQUAL "guide-ru.pdf")
      set(pdf "!define EUCLID_GUIDE_PDF \"${name}\"\n")
    endif()
  endforeach()
  euclid_write_if_changed(${path}
    "# Written by cmake/windows/installer-files.cmake: the teacher's guide.\n${pdf}"
    "!macro EUCLID_INSTALL_FILES\n${install}!macroend\n"
    "!macro EUCLID_REMOVE_FILES\n${remove}!macroend\n")
endfunction()

# euclid_write_nsis_identity(<file.nsh>): who the program is, for the NSIS installer, from
# cmake/identity.cmake; makensis reads no text outside ASCII from its command line.
function(euclid_write_nsis_identity path)
  foreach(value IN ITEMS EUCLID_NAME_RU EUCLID_DEVELOPER_NAME EUCLID_HOMEPAGE EUCLID_BUGTRACKER)
    if("${${value}}" MATCHES "[\"$]")
      message(FATAL_ERROR "${value} holds a quote or a $, which an NSIS string would take apart")
    endif()
  endforeach()
  euclid_write_if_changed(${path}
    "# Written by cmake/windows/installer-files.cmake from cmake/identity.cmake.\n"
    "!define EUCLID_NAME_RU \"${EUCLID_NAME_RU}\"\n"
    "!define EUCLID_PUBLISHER \"${EUCLID_DEVELOPER_NAME}\"\n"
    "!define EUCLID_APP_ID \"${EUCLID_APP_ID}\"\n"
    "!define EUCLID_HOMEPAGE \"${EUCLID_HOMEPAGE}\"\n"
    "!define EUCLID_BUGTRACKER \"${EUCLID_BUGTRACKER}\"\n"
    "!define EUCLID_MSI_UPGRADE_CODE \"${EUCLID_MSI_UPGRADE_CODE}\"\n")
endfunction()

# euclid_write_licence_page(<file.txt> <licence>): what the installer's licence page shows,
# resources/windows/licence-page.txt (but its comment lines at the top) above the licence,
# with the byte-order mark by which makensis reads a text file as UTF-8 and the line ends
# of Windows' edit box.
function(euclid_write_licence_page path licence)
  set_property(DIRECTORY ${PROJECT_SOURCE_DIR} APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS
               ${PROJECT_SOURCE_DIR}/resources/windows/licence-page.txt ${licence})
  file(READ ${PROJECT_SOURCE_DIR}/resources/windows/licence-page.txt note)
  string(REGEX REPLACE "^(#[^\n]*\n)+" "" note "${note}")
  file(READ ${licence} text)
  string(CONFIGURE "${note}" note @ONLY)
  string(ASCII 239 187 191 bom)
  string(REPLACE "\r\n" "\n" all "${note}${text}")
  string(REPLACE "\n" "\r\n" all "${all}")
  # Written as it is: file(CONFIGURE) would read the licence's text as a template.
  set(old "")
  if(EXISTS ${path})
    file(READ ${path} old)
  endif()
  if(NOT old STREQUAL "${bom}${all}")
    file(WRITE ${path} "${bom}${all}")
  endif()
endfunction()

# An identifier wixl takes for a table's key: a letter and the path's hash.
function(euclid_msi_id out kind relative)
  string(MD5 hash "${relative}")
  set(${out} "${kind}${hash}" PARENT_SCOPE)
endfunction()

# The XML of one folder of the installed tree, its files and its subfolders: <entries>
# are "<path in the installed folder>|<source file>" under <folder> ("" for the top).
function(euclid_msi_folder out folder indent entries)
  set(xml "")
  set(subfolders "")
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 relative)
    list(GET parts 1 source)
    # wixl takes no absolute paths: they are given from the build folder, where it runs.
    cmake_path(RELATIVE_PATH source BASE_DIRECTORY ${PROJECT_BINARY_DIR})
    if(folder STREQUAL "")
      set(rest "${relative}")
    else()
      string(LENGTH "${folder}/" skip)
      string(SUBSTRING "${relative}" ${skip} -1 rest)
    endif()
    string(FIND "${rest}" "/" slash)
    if(slash EQUAL -1)
      euclid_msi_id(component c "${relative}")
      euclid_msi_id(file_id f "${relative}")
      string(UUID guid NAMESPACE ${EUCLID_MSI_UPGRADE_CODE}
             NAME "component ${EUCLID_MSI_COMPONENT_SPACE}${relative}" TYPE SHA1 UPPER)
      string(APPEND xml "${indent}<Component Id=\"${component}\" Guid=\"${guid}\" Win64=\"$(var.Win64)\">\n"
                        "${indent}  <File Id=\"${file_id}\" Name=\"${rest}\" Source=\"${source}\" KeyPath=\"yes\"/>\n")
      if(relative STREQUAL "guide-ru.pdf")
        string(APPEND xml "${indent}  <Shortcut Id=\"GuideEntry\" Directory=\"ProgramMenuFolder\" "
                          "Name=\"$(var.GuideEntry)\" Description=\"$(var.GuideEntryDescription)\" "
                          "Target=\"[INSTALLDIR]${relative}\"/>\n")
      endif()
      string(APPEND xml "${indent}</Component>\n")
    else()
      string(SUBSTRING "${rest}" 0 ${slash} name)
      list(APPEND subfolders "${name}")
    endif()
  endforeach()
  list(REMOVE_DUPLICATES subfolders)
  foreach(name IN LISTS subfolders)
    if(folder STREQUAL "")
      set(path "${name}")
    else()
      set(path "${folder}/${name}")
    endif()
    set(inside "")
    foreach(entry IN LISTS entries)
      string(FIND "${entry}" "${path}/" at)
      if(at EQUAL 0)
        list(APPEND inside "${entry}")
      endif()
    endforeach()
    euclid_msi_id(directory d "${path}")
    euclid_msi_folder(sub "${path}" "${indent}  " "${inside}")
    string(APPEND xml "${indent}<Directory Id=\"${directory}\" Name=\"${name}\">\n${sub}${indent}</Directory>\n")
  endforeach()
  set(${out} "${xml}" PARENT_SCOPE)
endfunction()

# euclid_write_msi_files(<file.wxs> <entries>): the component group OtherFiles, the
# files of <entries> ("<path in the installed folder>|<source file>") in their folders.
function(euclid_write_msi_files path entries)
  euclid_msi_folder(tree "" "      " "${entries}")
  set(refs "")
  foreach(entry IN LISTS entries)
    string(REPLACE "|" ";" parts "${entry}")
    list(GET parts 0 relative)
    euclid_msi_id(component c "${relative}")
    string(APPEND refs "      <ComponentRef Id=\"${component}\"/>\n")
  endforeach()
  euclid_write_if_changed(${path}
    "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n"
    "<!-- Written by cmake/windows/installer-files.cmake: the licence texts and the teacher's guide. -->\n"
    "<Wix xmlns=\"http://schemas.microsoft.com/wix/2006/wi\">\n"
    "  <?include euclid-texts.wxi?>\n"
    "  <Fragment>\n    <DirectoryRef Id=\"INSTALLDIR\">\n${tree}    </DirectoryRef>\n  </Fragment>\n"
    "  <Fragment>\n    <ComponentGroup Id=\"OtherFiles\">\n${refs}    </ComponentGroup>\n  </Fragment>\n"
    "</Wix>\n")
endfunction()
