# SPDX-License-Identifier: GPL-3.0-or-later
# cmake/changelog.cmake on a small changelog of two versions (changelog/CHANGELOG.md), as the
# release command runs it: the Debian changelog as dpkg reads it, the metainfo as AppStream
# validates and reads it, the release notes; then the same changelog broken in one place at a
# time, which must stop the script at the broken line and leave no file behind. The script
# runs the build's changelog tool, and once, as on a checkout with no build, one it builds.
#
#   cmake -DSOURCE_DIR=<checkout> -DTOOL=<changelog tool> -DOUT=<folder> -P check_changelog.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expected_tree.cmake)

set(script ${SOURCE_DIR}/cmake/changelog.cmake)
set(fixture ${CMAKE_CURRENT_LIST_DIR}/changelog/CHANGELOG.md)
string(ASCII 128 continuation_first)
string(ASCII 191 continuation_last)
set(maintainer "School Packager <packager@school.example.org>")
set(home "https://github.com/euclid-demo/euclid")
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")

# The metainfo is checked by this system's validator, so it is made in this system's form.
euclid_run(appstreamcli --version)
string(REGEX MATCH "[0-9]+\\.[0-9]+(\\.[0-9]+)?" appstream_version "${euclid_run_output}")

# Every output of the script for VERSION from CHANGELOG into FOLDER; RESULT is its exit code
# and <RESULT>_OUTPUT what it printed. The script builds a tool of its own where TOOL is
# empty.
function(run_changelog result changelog version folder tool)
  file(MAKE_DIRECTORY "${folder}")
  execute_process(COMMAND ${CMAKE_COMMAND} -DVERSION=${version} -DCHANGELOG=${changelog}
                          -DTOOL=${tool}
                          -DOUTPUT=${folder}/RELEASE-NOTES.md
                          -DDEBIAN=${folder}/changelog -DDEBIAN_SUFFIX=+deb12
                          "-DMAINTAINER=${maintainer}"
                          -DMETAINFO=${folder}/metainfo.xml -DAPPSTREAM_VERSION=${appstream_version}
                          -P ${script}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  set(${result} ${rc} PARENT_SCOPE)
  set(${result}_OUTPUT "${out}${err}" PARENT_SCOPE)
endfunction()

# TEXT with its line breaks and indentation as single spaces, as a reader takes wrapped text.
function(flatten var text)
  string(REGEX REPLACE "[ \n]+" " " text "${text}")
  set(${var} "${text}" PARENT_SCOPE)
endfunction()

function(expect_in what text part)
  string(FIND "${text}" "${part}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${what} lacks '${part}':\n${text}")
  endif()
endfunction()

function(expect_not_in what text part)
  string(FIND "${text}" "${part}" at)
  if(NOT at EQUAL -1)
    message(FATAL_ERROR "${what} holds '${part}':\n${text}")
  endif()
endfunction()

# expect_items(<what> <text> <prefix> <list>): every item the list names (a list of the
# names of the variables holding them) is in the text, after the prefix.
function(expect_items what text prefix list)
  foreach(name IN LISTS ${list})
    expect_in("${what}" "${text}" "${prefix}${${name}}")
  endforeach()
endfunction()

# dpkg-parsechangelog's answer, which must come with no complaint about the file's form.
function(parse_debian var file)
  execute_process(COMMAND dpkg-parsechangelog -l "${file}" ${ARGN}
                  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0 OR NOT err STREQUAL "")
    message(FATAL_ERROR "dpkg-parsechangelog ${ARGN} on ${file} (${rc}):\n${err}")
  endif()
  # One paragraph per entry with --format rfc822: a blank line between them.
  string(REGEX REPLACE "\n+" "\n" out "${out}")
  string(STRIP "${out}" out)
  set(${var} "${out}" PARENT_SCOPE)
endfunction()

# The items each language's reader must find, as the fixture has them over several lines:
# items_<version>_<language> names the variables that hold them, as an item's ";" and
# brackets would not survive in a list.
set(item_1 "The memory cells [a] and [b]; numbers up to 2^31 - 1 and \"Ошибка ввода...\" for anything else, on three lines of the list, as in Russian.")
set(item_2 "A second item that is long enough to be broken into lines, with `code` and <b> & <i> in it, which a Debian changelog, an AppStream description and the release notes all take in their own way.")
set(item_3 "Ячейки памяти [a] и [b]; числа до 2³¹ − 1 и «Ошибка ввода...» для остального, на трёх строках списка, как и в английском.")
set(item_4 "Вторая.")
set(item_5 "First release.")
set(item_6 "Первый выпуск.")
set(items_1.1.0_en item_1 item_2)
set(items_1.1.0_ru item_3 item_4)
set(items_1.0.0_en item_5)
set(items_1.0.0_ru item_6)
set(date_1.1.0 2027-03-01)
set(date_1.0.0 2026-12-18)
set(debian_date_1.1.0 "Mon, 01 Mar 2027 12:00:00 +0000")
set(debian_date_1.0.0 "Fri, 18 Dec 2026 12:00:00 +0000")

# --- Built from the newest entry and from the older one: each carries its own entry and
# those before it, never a newer one.
foreach(version IN ITEMS 1.1.0 1.0.0)
  set(newer)
  if(version STREQUAL "1.0.0")
    set(newer 1.1.0)
  endif()
  set(folder "${OUT}/${version}")
  run_changelog(rc "${fixture}" ${version} "${folder}" "${TOOL}")
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "The script failed for ${version}:\n${rc_OUTPUT}")
  endif()
  set(entries ${version})
  if(version STREQUAL "1.1.0")
    list(APPEND entries 1.0.0)
  endif()

  # Debian: one stanza per entry, newest first, each with the package's suffix, dated and
  # signed; the English items only, in lines that fit a terminal.
  set(debian "${folder}/changelog")
  parse_debian(versions "${debian}" --format rfc822 --all -S Version)
  string(REPLACE "\n" ";" versions "${versions}")
  list(TRANSFORM entries APPEND "+deb12" OUTPUT_VARIABLE expected)
  if(NOT versions STREQUAL expected)
    message(FATAL_ERROR "The Debian changelog of ${version} has ${versions}, not ${expected}")
  endif()
  parse_debian(distribution "${debian}" -S Distribution)
  parse_debian(signed "${debian}" -S Maintainer)
  parse_debian(date "${debian}" -S Date)
  set(top "${distribution}\n${signed}\n${date}")
  if(NOT top STREQUAL "unstable\n${maintainer}\n${debian_date_${version}}")
    message(FATAL_ERROR "The top stanza of ${version}'s Debian changelog:\n${top}")
  endif()
  file(READ "${debian}" debian_text)
  flatten(debian_flat "${debian_text}")
  foreach(entry IN LISTS entries)
    expect_items("The Debian changelog of ${version}" "${debian_flat}" "* " items_${entry}_en)
    foreach(name IN LISTS items_${entry}_ru)
      set(item "${${name}}")
      expect_not_in("The Debian changelog of ${version}" "${debian_text}" "${item}")
    endforeach()
  endforeach()
  # The lines of the changes; the signature's length is the maintainer's.
  string(REPLACE "\n" ";" debian_lines "${debian_text}")
  list(FILTER debian_lines INCLUDE REGEX "^  ")
  foreach(line IN LISTS debian_lines)
    # Characters, not bytes: the bytes that continue a UTF-8 character are left out.
    string(REGEX REPLACE "[${continuation_first}-${continuation_last}]" "" characters "${line}")
    string(LENGTH "${characters}" length)
    if(length GREATER 79)
      message(FATAL_ERROR "A line of ${length} characters in ${debian}:\n${line}")
    endif()
  endforeach()

  # AppStream: valid, pedantically; a release per entry with its date; the untranslated
  # view, as `metainfo-to-news` writes it, has the English items and no Russian one, and
  # each Russian item is there as its translation.
  set(metainfo "${folder}/metainfo.xml")
  euclid_run(appstreamcli validate --pedantic --strict --no-net "${metainfo}")
  if(euclid_run_output MATCHES "(^|\n)[EWIP]: ")
    message(FATAL_ERROR "appstreamcli validate on ${metainfo}:\n${euclid_run_output}")
  endif()
  file(READ "${metainfo}" metainfo_text)
  string(REGEX MATCHALL "<release version=\"[^\"]*\" date=\"[^\"]*\"" releases "${metainfo_text}")
  set(expected)
  set(expected_items 0)
  foreach(entry IN LISTS entries)
    list(APPEND expected "<release version=\"${entry}\" date=\"${date_${entry}}\"")
    list(LENGTH items_${entry}_en en)
    list(LENGTH items_${entry}_ru ru)
    math(EXPR expected_items "${expected_items} + ${en} + ${ru}")
  endforeach()
  string(REGEX MATCHALL "<li[ >]" list_items "${metainfo_text}")
  list(LENGTH list_items list_items)
  if(NOT list_items EQUAL expected_items)
    message(FATAL_ERROR "The metainfo of ${version} has ${list_items} items, "
                        "not ${expected_items}:\n${metainfo_text}")
  endif()
  if(NOT releases STREQUAL expected)
    message(FATAL_ERROR "The metainfo of ${version} has the releases\n${releases}\nnot\n${expected}")
  endif()
  expect_in("The metainfo of ${version}" "${metainfo_text}"
            "https://raw.githubusercontent.com/euclid-demo/euclid/v${version}/docs/pictures/run.png")
  euclid_run(appstreamcli metainfo-to-news "${metainfo}" "${folder}/NEWS")
  file(READ "${folder}/NEWS" news)
  flatten(news "${news}")
  foreach(entry IN LISTS entries)
    expect_in("The metainfo's releases of ${version}" "${news}" "Released: ${date_${entry}}")
    foreach(name IN LISTS items_${entry}_en)
      set(item "${${name}}")
      # The reader drops the markup of `code`.
      string(REGEX REPLACE "`([^`]*)`" "\\1" item "${item}")
      expect_in("The metainfo's releases of ${version}" "${news}" "* ${item}")
    endforeach()
    foreach(name IN LISTS items_${entry}_ru)
      set(item "${${name}}")
      expect_not_in("The metainfo's releases of ${version}" "${news}" "${item}")
      string(REPLACE "<" "&lt;" item "${item}")
      expect_in("The metainfo of ${version}" "${metainfo_text}" "<li xml:lang=\"ru\">${item}</li>")
    endforeach()
  endforeach()

  # The notes: Russian, then English, each with the version's items and the home; none of a
  # newer version's.
  file(READ "${folder}/RELEASE-NOTES.md" notes)
  flatten(notes "${notes}")
  string(FIND "${notes}" "# Алгоритм Евклида ${version} " russian_at)
  string(FIND "${notes}" "# Euclid's algorithm ${version} " english_at)
  if(russian_at EQUAL -1 OR english_at LESS russian_at)
    message(FATAL_ERROR "The notes of ${version} are not Russian, then English:\n${notes}")
  endif()
  string(SUBSTRING "${notes}" ${russian_at} ${english_at} russian)
  string(SUBSTRING "${notes}" ${english_at} -1 english)
  expect_items("The Russian notes of ${version}" "${russian}" "- " items_${version}_ru)
  expect_items("The English notes of ${version}" "${english}" "- " items_${version}_en)
  expect_in("The Russian notes of ${version}" "${russian}" "<${home}>")
  expect_in("The English notes of ${version}" "${english}" "<${home}>")
  if(newer)
    foreach(name IN LISTS items_${newer}_en items_${newer}_ru)
      set(item "${${name}}")
      expect_not_in("The notes of ${version}" "${notes}" "${item}")
    endforeach()
  endif()
endforeach()

# --- The release command on a checkout with no build: the script builds the tool itself,
# in a scratch folder it removes, and makes the same files.
set(ENV{EUCLID_CHANGELOG_TOOL})
set(ENV{TMPDIR} "${OUT}/scratch")
file(MAKE_DIRECTORY "$ENV{TMPDIR}")
run_changelog(rc "${fixture}" 1.1.0 "${OUT}/built" "")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "The script failed with a tool of its own:\n${rc_OUTPUT}")
endif()
foreach(made IN ITEMS RELEASE-NOTES.md changelog metainfo.xml)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files "${OUT}/built/${made}"
                          "${OUT}/1.1.0/${made}" RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "${made} of the script's own tool differs from the build's tool's")
  endif()
endforeach()
file(GLOB left "${OUT}/scratch/*")
if(left)
  message(FATAL_ERROR "The script left its scratch folder behind: ${left}")
endif()

# --- What a developer's build of a version with no entry yet gets: the Debian changelog
# (written at configure time, not by the script, which refuses the version) starts with an
# UNRELEASED stanza dated by SOURCE_DATE_EPOCH, so that the package's version still matches.
set(ENV{SOURCE_DATE_EPOCH} 1800000000)
execute_process(COMMAND ${TOOL} "${fixture}" 1.2.0 "--debian=${OUT}/unreleased" --suffix=+deb13
                        "--maintainer=${maintainer}"
                RESULT_VARIABLE rc ERROR_VARIABLE err)
if(NOT rc EQUAL 0 OR NOT err MATCHES "has no entry for 1\\.2\\.0: the build goes on")
  message(FATAL_ERROR "The tool on a version with no entry (${rc}):\n${err}")
endif()
parse_debian(versions "${OUT}/unreleased" --format rfc822 --all -S Version)
parse_debian(distribution "${OUT}/unreleased" -S Distribution)
parse_debian(date "${OUT}/unreleased" -S Date)
set(top "${distribution}\n${date}")
if(NOT versions STREQUAL "1.2.0+deb13\n1.1.0+deb13\n1.0.0+deb13"
   OR NOT top STREQUAL "UNRELEASED\nFri, 15 Jan 2027 12:00:00 +0000")
  message(FATAL_ERROR "The changelog of a version with no entry:\n${versions}\n${top}")
endif()

# --- The fixture broken in one place: FROM (its first occurrence) becomes TO, and the
# script run for VERSION must fail with a message matching ERROR, in which @LINE@ stands for
# the line FROM starts on. "-" leaves the fixture whole.
set(broken_cases
    "no entry for the version|-||1.2.0|has no entry for 1\\.2\\.0"
    "heading without brackets|## 1.1.0 (2027-03-01)|## 1.1.0 - 2027-03-01|1.1.0|:@LINE@: a version's heading is"
    "heading with a day first|## 1.1.0 (2027-03-01)|## 1.1.0 (01-03-2027)|1.1.0|:@LINE@: a version's heading is"
    "heading with no space|## 1.1.0 (2027-03-01)|##1.1.0 (2027-03-01)|1.1.0|:@LINE@: a version's heading is"
    "the first heading at another level|## 1.1.0 (2027-03-01)|# 1.1.0 (2027-03-01)|1.1.0|has no entry for 1\\.1\\.0"
    "a day that is not|## 1.1.0 (2027-03-01)|## 1.1.0 (2027-02-29)|1.1.0|:@LINE@: 2027-02-29 is no date"
    "the older version first|## 1.0.0 (2026-12-18)|## 1.2.0 (2026-12-18)|1.1.0|:@LINE@: 1\\.2\\.0 comes after 1\\.1\\.0"
    "the same version twice|## 1.0.0 (2026-12-18)|## 1.1.0 (2026-12-18)|1.1.0|:@LINE@: a second entry of 1\\.1\\.0"
    "an older version dated later|## 1.0.0 (2026-12-18)|## 1.0.0 (2027-03-02)|1.1.0|:@LINE@: 1\\.0\\.0 is dated 2027-03-02, later"
    "a section of neither language|### English|### Deutsch|1.1.0|:@LINE@: an entry's sections are"
    "a language twice|### English|### Русский|1.1.0|:@LINE@: a second '### Русский'"
    "an entry with one language|### English\n\n- First release.\n|\n|1.1.0|the entry of 1\\.0\\.0 needs items under both"
    "text that is no item|- Вторая.|Вторая.|1.1.0|:@LINE@: neither an item"
    "an indented line after a blank one|- Вторая.|\n  Вторая.|1.1.0|:@LINE@: an indented line that continues no item"
    "an item before any section|### Русский\n\n- Ячейки|- Ячейки|1.1.0|:@LINE@: an item of 1\\.1\\.0 outside")
file(READ "${fixture}" fixture_text)
set(case_number 0)
foreach(case IN LISTS broken_cases)
  math(EXPR case_number "${case_number} + 1")
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 from)
  list(GET fields 2 to)
  list(GET fields 3 version)
  list(GET fields 4 error)
  set(text "${fixture_text}")
  set(line 0)
  if(NOT from STREQUAL "-")
    string(FIND "${text}" "${from}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "Case '${name}': the fixture has no '${from}'")
    endif()
    string(SUBSTRING "${text}" 0 ${at} before)
    string(LENGTH "${from}" from_length)
    math(EXPR after_at "${at} + ${from_length}")
    string(SUBSTRING "${text}" ${after_at} -1 after)
    # The line FROM starts on; the one after, where TO starts with a line break.
    string(REGEX MATCHALL "\n" breaks "${before}")
    list(LENGTH breaks line)
    math(EXPR line "${line} + 1")
    if(to MATCHES "^\n")
      math(EXPR line "${line} + 1")
    endif()
    set(text "${before}${to}${after}")
  endif()
  set(folder "${OUT}/broken-${case_number}")
  file(WRITE "${folder}/CHANGELOG.md" "${text}")
  run_changelog(rc "${folder}/CHANGELOG.md" ${version} "${folder}" "${TOOL}")
  string(REPLACE "@LINE@" "${line}" error "${error}")
  if(rc EQUAL 0)
    message(FATAL_ERROR "Case '${name}': the script succeeded on ${folder}/CHANGELOG.md")
  endif()
  # CMake breaks its messages into lines of its own.
  flatten(output "${rc_OUTPUT}")
  if(NOT output MATCHES "${error}")
    message(FATAL_ERROR "Case '${name}': the message does not match '${error}':\n${rc_OUTPUT}")
  endif()
  foreach(made IN ITEMS RELEASE-NOTES.md changelog metainfo.xml)
    if(EXISTS "${folder}/${made}")
      message(FATAL_ERROR "Case '${name}': ${made} was written all the same")
    endif()
  endforeach()
  message(STATUS "ok: ${name}")
endforeach()
