# SPDX-License-Identifier: GPL-3.0-or-later
# Finishes the MSI that wixl made: what msitools 0.101's wixl cannot write itself.
#
#   cmake -DMSI=<file.msi> -DTEXTS=<euclid-texts.wxi> -DMSIBUILD=<msibuild>
#         -DVERSION=<version> -DPACKAGE_CODE=<GUID> -DPUBLISHER=<publisher>
#         -DWORK=<scratch folder> [-DPLATFORM=x64|Intel] -P msi-texts.cmake
#
# - The Russian texts: wixl writes the database's strings in no code page, and every one
#   that is not ASCII comes out empty. The database is given code page 1251, which
#   Windows reads Russian in, and the texts of euclid-texts.wxi are written in again, with
#   the publisher of cmake/identity.cmake (Manufacturer, which the list of installed
#   programs shows, and the summary's author).
# - The package code (the summary's revision number), which wixl makes at random: the
#   one made from the version, so that two builds give the same file.
# The summary is written whole, its platform too: x64 unless PLATFORM says Intel, the
# 32-bit package's, which Windows Installer of 32-bit Windows otherwise refuses.
foreach(var IN ITEMS MSI TEXTS MSIBUILD VERSION PACKAGE_CODE PUBLISHER WORK)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "msi-texts.cmake needs -D${var}")
  endif()
endforeach()
if(NOT DEFINED PLATFORM)
  set(PLATFORM x64)
elseif(NOT PLATFORM MATCHES "^(x64|Intel)$")
  message(FATAL_ERROR "msi-texts.cmake: PLATFORM is x64 or Intel, not ${PLATFORM}")
endif()

file(STRINGS ${TEXTS} defines REGEX "<\\?define [A-Za-z]+ = \".*\"\\?>" ENCODING UTF-8)
foreach(line IN LISTS defines)
  string(REGEX REPLACE ".*<\\?define ([A-Za-z]+) = \"(.*)\"\\?>.*" "\\1" name "${line}")
  string(REGEX REPLACE ".*<\\?define ([A-Za-z]+) = \"(.*)\"\\?>.*" "\\2" value "${line}")
  if(value MATCHES "'")
    message(FATAL_ERROR "${TEXTS}: ${name} holds a ', which the queries below cannot carry")
  endif()
  set(text_${name} "${value}")
endforeach()

# Each text into its table, row and column, as the comments of euclid-texts.wxi say.
set(queries
  "UPDATE `Property` SET `Value` = '${text_ProductName}' WHERE `Property` = 'ProductName'"
  "UPDATE `Shortcut` SET `Name` = '${text_ProgramEntry}', `Description` = '${text_ProgramEntryDescription}' WHERE `Shortcut` = 'StartMenuEntry'"
  "UPDATE `Shortcut` SET `Name` = '${text_GuideEntry}', `Description` = '${text_GuideEntryDescription}' WHERE `Shortcut` = 'GuideEntry'"
  "UPDATE `LaunchCondition` SET `Description` = '${text_DowngradeMessage}' WHERE `Condition` = 'NOT WIX_DOWNGRADE_DETECTED'"
  "UPDATE `LaunchCondition` SET `Description` = '${text_SetupMessage}' WHERE `Condition` = 'Installed OR NOT (EUCLIDSETUPMACHINE OR EUCLIDSETUPUSER)'"
  "UPDATE `Property` SET `Value` = '${PUBLISHER}' WHERE `Property` = 'Manufacturer'")
if(PUBLISHER MATCHES "'")
  message(FATAL_ERROR "The publisher holds a ', which the queries below cannot carry")
endif()
foreach(name IN ITEMS ProductName ProgramEntry ProgramEntryDescription GuideEntry
                      GuideEntryDescription DowngradeMessage SetupMessage)
  if(NOT DEFINED text_${name})
    message(FATAL_ERROR "${TEXTS} defines no ${name}")
  endif()
endforeach()

file(MAKE_DIRECTORY ${WORK})
file(WRITE ${WORK}/_ForceCodepage.idt "\r\n\r\n1251\t_ForceCodepage\r\n")
# One kind of option a call: msibuild reads -s's optional arguments up to the end.
set(queries_arguments)
foreach(query IN LISTS queries)
  list(APPEND queries_arguments -q "${query}")
endforeach()
foreach(step IN ITEMS codepage texts summary)
  if(step STREQUAL "codepage")
    set(arguments -i ${WORK}/_ForceCodepage.idt)
  elseif(step STREQUAL "texts")
    set(arguments ${queries_arguments})
  else()
    set(arguments -s "${text_ProductName} ${VERSION}" "${PUBLISHER}" "${PLATFORM}\;1049" "{${PACKAGE_CODE}}")
  endif()
  execute_process(COMMAND ${MSIBUILD} ${MSI} ${arguments} RESULT_VARIABLE failed)
  if(failed)
    message(FATAL_ERROR "msibuild could not set the ${step} of ${MSI}")
  endif()
endforeach()
