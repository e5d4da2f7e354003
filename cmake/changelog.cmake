# SPDX-License-Identifier: GPL-3.0-or-later
# CHANGELOG.md is the one record of what each version changed; every other file that says
# so is made of it here: the Debian package's changelog, the AppStream description's
# <releases>, the release notes and the year of the Windows program's copyright. An entry:
#
#   ## <version> (<YYYY-MM-DD>)
#   ### Русский
#   - item, which may go on
#     over lines indented by two spaces
#   ### English
#   - item
#
# newest first. Anything malformed stops the configure, with the file's line: a heading the
# parser skipped would silently drop a version from every file made of it.
#
# Included by CMakeLists.txt, it sets EUCLID_RELEASE_DATE and EUCLID_RELEASE_YEAR from the
# entry of PROJECT_VERSION and writes the metainfo (metainfo/<app id>.metainfo.xml) and
# RELEASE-NOTES.md into the build folder; cmake/package.cmake writes the Debian changelog
# with euclid_changelog_write_debian(). A version with no entry yet is a warning, not an
# error: a developer raises the version when work on the next one starts, and writes its
# entry when it is done. The release command refuses such a version, through the script:
#
#   cmake -DVERSION=<version> [-DOUTPUT=<release notes>] -P cmake/changelog.cmake
#
# which exits non-zero when CHANGELOG.md has no entry for VERSION or is malformed, and
# otherwise writes the release notes to OUTPUT, if given. The other files can be made the
# same way (the tests do, from a changelog of their own):
#
#   -DCHANGELOG=<file>                       instead of the tree's CHANGELOG.md
#   -DDEBIAN=<file> [-DDEBIAN_SUFFIX=+deb12] [-DMAINTAINER="Name <mail>"]
#   -DMETAINFO=<file> [-DMETAINFO_TEMPLATE=<file>] [-DAPPSTREAM_VERSION=<0.16 or 1.0>]

# Run as a script, it has no project's policies; the functions below keep those in force
# where they are defined.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  cmake_minimum_required(VERSION 3.25)
endif()
include_guard(GLOBAL)
include(${CMAKE_CURRENT_LIST_DIR}/identity.cmake)

cmake_path(SET EUCLID_CHANGELOG_TEMPLATE_DIR NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../data)
# The time of day the Debian changelog gives each entry's date: an entry has only a date.
set(EUCLID_CHANGELOG_TIME "12:00:00 +0000")

# Three characters that CMake's lists would take for separators or brackets stand in for
# them while a text passes through lists, and are put back when it is written out.
string(ASCII 1 euclid_changelog_semicolon)
string(ASCII 2 euclid_changelog_open)
string(ASCII 3 euclid_changelog_close)
# The bytes that continue a multi-byte UTF-8 character, for counting characters.
string(ASCII 128 euclid_changelog_continuation_first)
string(ASCII 191 euclid_changelog_continuation_last)

function(euclid_changelog_decode var)
  set(text "${${var}}")
  string(REPLACE "${euclid_changelog_semicolon}" ";" text "${text}")
  string(REPLACE "${euclid_changelog_open}" "[" text "${text}")
  string(REPLACE "${euclid_changelog_close}" "]" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

function(euclid_changelog_days_in_month var year month)
  if(month EQUAL 2)
    math(EXPR by4 "${year} % 4")
    math(EXPR by100 "${year} % 100")
    math(EXPR by400 "${year} % 400")
    if(by4 EQUAL 0 AND (NOT by100 EQUAL 0 OR by400 EQUAL 0))
      set(${var} 29 PARENT_SCOPE)
    else()
      set(${var} 28 PARENT_SCOPE)
    endif()
  elseif(month EQUAL 4 OR month EQUAL 6 OR month EQUAL 9 OR month EQUAL 11)
    set(${var} 30 PARENT_SCOPE)
  else()
    set(${var} 31 PARENT_SCOPE)
  endif()
endfunction()

# Stops, at WHERE, unless the entry of VERSION that was read last has items in both
# languages. A macro: it reads the reader's own counts.
macro(euclid_changelog_check_complete where version)
  if(${version}_RU_COUNT EQUAL 0 OR ${version}_EN_COUNT EQUAL 0)
    message(FATAL_ERROR "${where}: the entry of ${version} needs items under both "
                        "'### Русский' and '### English'")
  endif()
endmacro()

# euclid_changelog_read(<file>)
#
# Sets EUCLID_CHANGELOG_VERSIONS, newest first, and for each version <v>
# EUCLID_CHANGELOG_<v>_DATE and, for <lang> RU and EN, EUCLID_CHANGELOG_<v>_<lang>_COUNT
# items EUCLID_CHANGELOG_<v>_<lang>_<1..count>, each on one line.
function(euclid_changelog_read file)
  if(NOT EXISTS "${file}")
    message(FATAL_ERROR "No changelog at ${file}")
  endif()
  file(READ "${file}" text)
  string(REPLACE "\r" "" text "${text}")
  string(REPLACE ";" "${euclid_changelog_semicolon}" text "${text}")
  string(REPLACE "[" "${euclid_changelog_open}" text "${text}")
  string(REPLACE "]" "${euclid_changelog_close}" text "${text}")
  string(REPLACE "\n" ";" lines "${text}")

  set(versions)
  set(version)
  set(previous_date)
  set(section)
  set(in_item OFF)
  set(line_number 0)
  # One more, empty line at the end finishes the last item as any blank line does.
  foreach(line IN LISTS lines ITEMS "")
    math(EXPR line_number "${line_number} + 1")
    set(where "${file}:${line_number}")
    string(REGEX REPLACE "[ \t]+$" "" line "${line}")

    # An item ends at the first line that does not continue it.
    if(in_item AND NOT line MATCHES "^  +[^ ]")
      math(EXPR count "${${version}_${section}_COUNT} + 1")
      set(${version}_${section}_COUNT ${count})
      set(${version}_${section}_${count} "${item}")
      set(in_item OFF)
    endif()

    # A heading that is not of the form would otherwise pass for the introduction's text
    # or stop at the next line, so any "##" but a section's "###" is taken for one.
    if(line MATCHES "^##" AND NOT line MATCHES "^###")
      if(version)
        euclid_changelog_check_complete("${where}" "${version}")
      endif()
      if(NOT line MATCHES "^## ([0-9]+(\\.[0-9]+)*) \\(([0-9][0-9][0-9][0-9])-([0-9][0-9])-([0-9][0-9])\\)$")
        message(FATAL_ERROR "${where}: a version's heading is '## <version> (<YYYY-MM-DD>)', "
                            "not '${line}'")
      endif()
      set(next "${CMAKE_MATCH_1}")
      set(year "${CMAKE_MATCH_3}")
      set(month "${CMAKE_MATCH_4}")
      set(day "${CMAKE_MATCH_5}")
      set(date "${year}-${month}-${day}")
      euclid_changelog_days_in_month(last_day ${year} ${month})
      if(month LESS 1 OR month GREATER 12 OR day LESS 1 OR day GREATER last_day)
        message(FATAL_ERROR "${where}: ${date} is no date")
      endif()
      if(next IN_LIST versions)
        message(FATAL_ERROR "${where}: a second entry of ${next}")
      endif()
      if(version AND NOT next VERSION_LESS version)
        message(FATAL_ERROR "${where}: ${next} comes after ${version}; the newest version "
                            "comes first")
      endif()
      if(previous_date AND date STRGREATER previous_date)
        message(FATAL_ERROR "${where}: ${next} is dated ${date}, later than the newer "
                            "${version} (${previous_date})")
      endif()
      set(version "${next}")
      set(previous_date "${date}")
      list(APPEND versions "${version}")
      set(${version}_DATE "${date}")
      set(${version}_RU_COUNT 0)
      set(${version}_EN_COUNT 0)
      set(section)
    elseif(NOT version)
      # The file's own introduction, before the first entry.
    elseif(line MATCHES "^### ")
      if(line STREQUAL "### Русский")
        set(section RU)
      elseif(line STREQUAL "### English")
        set(section EN)
      else()
        message(FATAL_ERROR "${where}: an entry's sections are '### Русский' and "
                            "'### English', not '${line}'")
      endif()
      if(seen_${version}_${section})
        message(FATAL_ERROR "${where}: a second '${line}' in the entry of ${version}")
      endif()
      set(seen_${version}_${section} ON)
    elseif(line MATCHES "^- (.+)$")
      if(NOT section)
        message(FATAL_ERROR "${where}: an item of ${version} outside '### Русский' "
                            "and '### English'")
      endif()
      set(item "${CMAKE_MATCH_1}")
      set(in_item ON)
    elseif(line MATCHES "^  +([^ ].*)$")
      if(NOT in_item)
        message(FATAL_ERROR "${where}: an indented line that continues no item")
      endif()
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(NOT line STREQUAL "")
      message(FATAL_ERROR "${where}: neither an item ('- ') nor its continuation (indented "
                          "by two spaces): '${line}'")
    endif()
  endforeach()
  if(NOT versions)
    message(FATAL_ERROR "${file} has no entry: no heading '## <version> (<YYYY-MM-DD>)'")
  endif()
  euclid_changelog_check_complete("${file}" "${version}")

  set(EUCLID_CHANGELOG_VERSIONS "${versions}" PARENT_SCOPE)
  foreach(version IN LISTS versions)
    set(EUCLID_CHANGELOG_${version}_DATE "${${version}_DATE}" PARENT_SCOPE)
    foreach(section IN ITEMS RU EN)
      set(count ${${version}_${section}_COUNT})
      set(EUCLID_CHANGELOG_${version}_${section}_COUNT ${count} PARENT_SCOPE)
      foreach(i RANGE 1 ${count})
        set(EUCLID_CHANGELOG_${version}_${section}_${i} "${${version}_${section}_${i}}" PARENT_SCOPE)
      endforeach()
    endforeach()
  endforeach()
endfunction()

# The entries that a build of VERSION carries: its own and the older ones. A newer entry,
# written before the version was raised, is not yet part of it.
function(euclid_changelog_entries var version)
  set(entries)
  foreach(entry IN LISTS EUCLID_CHANGELOG_VERSIONS)
    if(entry VERSION_LESS_EQUAL version)
      list(APPEND entries ${entry})
    endif()
  endforeach()
  set(${var} "${entries}" PARENT_SCOPE)
endfunction()

function(euclid_changelog_character_count var text)
  string(REGEX REPLACE "[${euclid_changelog_continuation_first}-${euclid_changelog_continuation_last}]"
                       "" text "${text}")
  string(LENGTH "${text}" length)
  set(${var} ${length} PARENT_SCOPE)
endfunction()

# TEXT broken into lines of at most WIDTH characters (unless one word is longer), the first
# starting with FIRST and the others with NEXT, each line ending in a newline.
function(euclid_changelog_wrap var text width first next)
  string(REPLACE " " ";" words "${text}")
  set(result)
  set(line "${first}")
  euclid_changelog_character_count(length "${first}")
  set(empty ON)
  foreach(word IN LISTS words)
    if(word STREQUAL "")
      continue()
    endif()
    euclid_changelog_character_count(word_length "${word}")
    math(EXPR longer "${length} + 1 + ${word_length}")
    if(NOT empty AND longer GREATER width)
      string(APPEND result "${line}\n")
      set(line "${next}${word}")
      euclid_changelog_character_count(length "${line}")
    else()
      if(empty)
        string(APPEND line "${word}")
        math(EXPR length "${length} + ${word_length}")
      else()
        string(APPEND line " ${word}")
        set(length ${longer})
      endif()
    endif()
    set(empty OFF)
  endforeach()
  string(APPEND result "${line}\n")
  set(${var} "${result}" PARENT_SCOPE)
endfunction()

# Writes CONTENT to FILE only where it differs, so that what is made of the file is not made
# again at every configure.
function(euclid_changelog_write file content)
  euclid_changelog_decode(content)
  file(WRITE "${file}.new" "${content}")
  file(COPY_FILE "${file}.new" "${file}" ONLY_IF_DIFFERENT)
  file(REMOVE "${file}.new")
endfunction()

# "Fri, 18 Dec 2026" of 2026-12-18, as Debian's changelog dates are written.
function(euclid_changelog_debian_date var date)
  string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-0?([0-9]+)$" parts "${date}")
  set(year ${CMAKE_MATCH_1})
  set(month ${CMAKE_MATCH_2})
  set(day ${CMAKE_MATCH_3})
  # The day of the week by Sakamoto's method, 0 a Sunday: each month's offset from the
  # year's start, January and February counted at the end of the year before.
  set(offsets 0 3 2 5 0 3 5 1 4 6 2 4)
  math(EXPR index "${month} - 1")
  list(GET offsets ${index} offset)
  set(y ${year})
  if(month LESS 3)
    math(EXPR y "${y} - 1")
  endif()
  math(EXPR weekday "(${y} + ${y} / 4 - ${y} / 100 + ${y} / 400 + ${offset} + ${day}) % 7")
  set(weekdays Sun Mon Tue Wed Thu Fri Sat)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  list(GET weekdays ${weekday} weekday_name)
  list(GET months ${index} month_name)
  if(day LESS 10)
    set(day "0${day}")
  endif()
  set(${var} "${weekday_name}, ${day} ${month_name} ${year}" PARENT_SCOPE)
endfunction()

# euclid_changelog_write_debian(<file> <version> <version suffix> <maintainer>)
#
# The Debian changelog of a package of VERSION: a stanza for each entry up to VERSION with
# its English items, each version with SUFFIX (+deb12), as the package is versioned. With no
# entry for VERSION, an UNRELEASED stanza for it dated now (or SOURCE_DATE_EPOCH) comes
# first, so that the package's version and its changelog's still agree.
function(euclid_changelog_write_debian file version suffix maintainer)
  euclid_changelog_entries(entries ${version})
  set(text)
  if(NOT version IN_LIST EUCLID_CHANGELOG_VERSIONS)
    string(TIMESTAMP now "%Y-%m-%d" UTC)
    euclid_changelog_debian_date(date ${now})
    string(APPEND text "euclid (${version}${suffix}) UNRELEASED; urgency=medium\n\n"
                       "  * Not released: CHANGELOG.md has no entry for ${version} yet.\n\n"
                       " -- ${maintainer}  ${date} ${EUCLID_CHANGELOG_TIME}\n")
  endif()
  foreach(entry IN LISTS entries)
    if(text)
      string(APPEND text "\n")
    endif()
    string(APPEND text "euclid (${entry}${suffix}) unstable; urgency=medium\n\n")
    foreach(i RANGE 1 ${EUCLID_CHANGELOG_${entry}_EN_COUNT})
      euclid_changelog_wrap(item "${EUCLID_CHANGELOG_${entry}_EN_${i}}" 79 "  * " "    ")
      string(APPEND text "${item}")
    endforeach()
    euclid_changelog_debian_date(date ${EUCLID_CHANGELOG_${entry}_DATE})
    string(APPEND text "\n -- ${maintainer}  ${date} ${EUCLID_CHANGELOG_TIME}\n")
  endforeach()
  euclid_changelog_write("${file}" "${text}")
endfunction()

# An item as AppStream's markup has it: the text escaped, `code` as <code>.
function(euclid_changelog_xml var text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  string(REGEX REPLACE "`([^`]+)`" "<code>\\1</code>" text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

# euclid_changelog_write_metainfo(<file> <template> <version> <AppStream version>)
#
# The AppStream metainfo of VERSION, for the AppStream version that reads it (empty where
# that is not known), made of TEMPLATE (configure_file's @VAR@ form): the
# identity of cmake/identity.cmake, the screenshots of VERSION's tag and, as
# @EUCLID_RELEASES@, a <release> for each entry up to VERSION with its items in English and,
# marked xml:lang="ru", in Russian. AppStream takes a translation item by item, so both
# languages' items are in one list.
function(euclid_changelog_write_metainfo file template version appstream_version)
  euclid_changelog_entries(entries ${version})
  set(indent "    ")
  set(releases "<releases>\n")
  foreach(entry IN LISTS entries)
    string(APPEND releases
           "${indent}<release version=\"${entry}\" date=\"${EUCLID_CHANGELOG_${entry}_DATE}\">\n"
           "${indent}  <description>\n"
           "${indent}    <ul>\n")
    foreach(section IN ITEMS EN RU)
      if(section STREQUAL "RU")
        set(attribute " xml:lang=\"ru\"")
      else()
        set(attribute "")
      endif()
      foreach(i RANGE 1 ${EUCLID_CHANGELOG_${entry}_${section}_COUNT})
        euclid_changelog_xml(item "${EUCLID_CHANGELOG_${entry}_${section}_${i}}")
        string(APPEND releases "${indent}      <li${attribute}>${item}</li>\n")
      endforeach()
    endforeach()
    string(APPEND releases
           "${indent}    </ul>\n"
           "${indent}  </description>\n"
           "${indent}</release>\n")
  endforeach()
  string(APPEND releases "  </releases>")
  euclid_changelog_decode(releases)

  # AppStream 1.0 names the developer in <developer>, which 0.16 (Debian 12) does not know;
  # 0.16 reads <developer_name>, which 1.0 still reads but calls deprecated. Each one's
  # validator reports the other's tag, so the file carries the form of the AppStream that
  # reads it on the system it is built for, and both where that is not known.
  string(CONCAT developer "<developer id=\"${EUCLID_DEVELOPER_ID}\">\n"
                "    <name>${EUCLID_DEVELOPER_NAME}</name>\n"
                "  </developer>")
  set(developer_name "<developer_name>${EUCLID_DEVELOPER_NAME}</developer_name>")
  if(NOT appstream_version)
    set(EUCLID_DEVELOPER_XML "${developer}\n  ${developer_name}")
  elseif(appstream_version VERSION_LESS 1.0)
    set(EUCLID_DEVELOPER_XML "${developer_name}")
  else()
    set(EUCLID_DEVELOPER_XML "${developer}")
  endif()

  set(EUCLID_RELEASES "${releases}")
  set(EUCLID_SCREENSHOTS_URL "${EUCLID_RAW_URL}/v${version}/docs/pictures")
  configure_file("${template}" "${file}" @ONLY)
endfunction()

# Eighteenth of December 2026, in Russian ("18 декабря 2026 г.") and English.
function(euclid_changelog_spoken_dates var_ru var_en date)
  string(REGEX MATCH "^([0-9]+)-0?([0-9]+)-0?([0-9]+)$" parts "${date}")
  math(EXPR index "${CMAKE_MATCH_2} - 1")
  set(months_ru января февраля марта апреля мая июня июля августа сентября октября ноября
                декабря)
  set(months_en January February March April May June July August September October
                November December)
  list(GET months_ru ${index} month_ru)
  list(GET months_en ${index} month_en)
  set(${var_ru} "${CMAKE_MATCH_3} ${month_ru} ${CMAKE_MATCH_1} г." PARENT_SCOPE)
  set(${var_en} "${CMAKE_MATCH_3} ${month_en} ${CMAKE_MATCH_1}" PARENT_SCOPE)
endfunction()

# euclid_changelog_write_notes(<file> <version>)
#
# The release notes of VERSION, which must have an entry: its items in Russian, then in
# English, each with the line that says where the project lives.
function(euclid_changelog_write_notes file version)
  euclid_changelog_spoken_dates(date_ru date_en ${EUCLID_CHANGELOG_${version}_DATE})
  set(text "# ${EUCLID_NAME_RU} ${version}\n\nВыпуск от ${date_ru}\n\n")
  foreach(i RANGE 1 ${EUCLID_CHANGELOG_${version}_RU_COUNT})
    euclid_changelog_wrap(item "${EUCLID_CHANGELOG_${version}_RU_${i}}" 90 "- " "  ")
    string(APPEND text "${item}")
  endforeach()
  string(APPEND text "\nДом проекта, его исходный код и сообщения об ошибках: "
                     "<${EUCLID_HOMEPAGE}>.\n\n"
                     "# ${EUCLID_NAME} ${version}\n\nReleased on ${date_en}.\n\n")
  foreach(i RANGE 1 ${EUCLID_CHANGELOG_${version}_EN_COUNT})
    euclid_changelog_wrap(item "${EUCLID_CHANGELOG_${version}_EN_${i}}" 90 "- " "  ")
    string(APPEND text "${item}")
  endforeach()
  string(APPEND text "\nThe project's home, with its source and its bug reports: "
                     "<${EUCLID_HOMEPAGE}>.\n")
  euclid_changelog_write("${file}" "${text}")
endfunction()

# --- Run as a script: the release command's check and its notes, and the tests' outputs.
if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
  if(NOT VERSION)
    message(FATAL_ERROR "Usage: cmake -DVERSION=<version> [-DOUTPUT=<release notes>] "
                        "-P ${CMAKE_CURRENT_LIST_FILE}")
  endif()
  if(NOT CHANGELOG)
    cmake_path(SET CHANGELOG NORMALIZE ${CMAKE_CURRENT_LIST_DIR}/../CHANGELOG.md)
  endif()
  euclid_changelog_read("${CHANGELOG}")
  if(NOT VERSION IN_LIST EUCLID_CHANGELOG_VERSIONS)
    message(FATAL_ERROR "${CHANGELOG} has no entry for ${VERSION}: add "
                        "'## ${VERSION} (<YYYY-MM-DD>)' with its items before releasing it")
  endif()
  if(OUTPUT)
    euclid_changelog_write_notes("${OUTPUT}" ${VERSION})
  endif()
  if(DEBIAN)
    if(NOT MAINTAINER)
      set(MAINTAINER "${EUCLID_CONTACT}")
    endif()
    euclid_changelog_write_debian("${DEBIAN}" ${VERSION} "${DEBIAN_SUFFIX}" "${MAINTAINER}")
  endif()
  if(METAINFO)
    if(NOT METAINFO_TEMPLATE)
      set(METAINFO_TEMPLATE ${EUCLID_CHANGELOG_TEMPLATE_DIR}/${EUCLID_APP_ID}.metainfo.xml.in)
    endif()
    euclid_changelog_write_metainfo("${METAINFO}" "${METAINFO_TEMPLATE}" ${VERSION}
                                    "${APPSTREAM_VERSION}")
  endif()
  return()
endif()

# --- Included by another script: the functions only.
if(CMAKE_SCRIPT_MODE_FILE)
  return()
endif()

# --- Included by the project.
set(euclid_changelog ${PROJECT_SOURCE_DIR}/CHANGELOG.md)
set(euclid_metainfo_template ${EUCLID_CHANGELOG_TEMPLATE_DIR}/${EUCLID_APP_ID}.metainfo.xml.in)
# configure_file() has the template's own.
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${euclid_changelog})
euclid_changelog_read(${euclid_changelog})

set(EUCLID_METAINFO ${PROJECT_BINARY_DIR}/metainfo/${EUCLID_APP_ID}.metainfo.xml)
set(EUCLID_RELEASE_NOTES ${PROJECT_BINARY_DIR}/RELEASE-NOTES.md)
# The AppStream of this system, which reads what is installed here, or what is packaged here
# for this release (scripts/package.sh installs it for that).
if(NOT DEFINED EUCLID_APPSTREAM_VERSION)
  set(euclid_appstream_version "")
  find_program(EUCLID_APPSTREAMCLI appstreamcli)
  if(EUCLID_APPSTREAMCLI)
    execute_process(COMMAND ${EUCLID_APPSTREAMCLI} --version OUTPUT_VARIABLE version_text
                    RESULT_VARIABLE failed)
    if(NOT failed AND version_text MATCHES "([0-9]+\\.[0-9]+(\\.[0-9]+)*)")
      set(euclid_appstream_version ${CMAKE_MATCH_1})
    endif()
  endif()
  set(EUCLID_APPSTREAM_VERSION "${euclid_appstream_version}" CACHE STRING
      "Version of the AppStream that reads the metainfo; empty when not known")
endif()
euclid_changelog_write_metainfo(${EUCLID_METAINFO} ${euclid_metainfo_template} ${PROJECT_VERSION}
                                "${EUCLID_APPSTREAM_VERSION}")
if(PROJECT_VERSION IN_LIST EUCLID_CHANGELOG_VERSIONS)
  set(EUCLID_RELEASE_DATE ${EUCLID_CHANGELOG_${PROJECT_VERSION}_DATE})
  euclid_changelog_write_notes(${EUCLID_RELEASE_NOTES} ${PROJECT_VERSION})
else()
  message(WARNING "CHANGELOG.md has no entry for ${PROJECT_VERSION}: the build goes on, "
                  "marked as not released, and the release command refuses it")
  # Dated as the Debian changelog's stanza for it is: SOURCE_DATE_EPOCH where it is set.
  string(TIMESTAMP EUCLID_RELEASE_DATE "%Y-%m-%d" UTC)
  file(REMOVE ${EUCLID_RELEASE_NOTES})
endif()
string(SUBSTRING ${EUCLID_RELEASE_DATE} 0 4 EUCLID_RELEASE_YEAR)
