# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's guide as the build made it (GUIDE_DIR), judged by poppler's and qpdf's
# tools: a well-formed A4 PDF with its title, every picture of the Markdown source
# (SOURCE) stored losslessly and the text a teacher looks for; an HTML page that carries
# every picture inside, byte for byte the committed file. Then the tool (TOOL) is run
# again in folders of its own at other times, zones and languages: the bytes must not
# change, and SOURCE_DATE_EPOCH must date the PDF.
#
#   cmake -DGUIDE_DIR=<build>/doc -DSOURCE=<guide.md> -DTOOL=<euclid_guide_tool>
#         -DDAY=<YYYY-MM-DD> -DOUT=<scratch folder> -P check_guide.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expected_tree.cmake)

set(pdf ${GUIDE_DIR}/guide-ru.pdf)
set(html ${GUIDE_DIR}/guide-ru.html)
foreach(file IN ITEMS ${pdf} ${html})
  if(NOT EXISTS ${file})
    message(FATAL_ERROR "${file} was not made: cmake --build --preset dev --target euclid_guide")
  endif()
endforeach()

# The pictures the source shows, in order, as paths beside it.
file(READ ${SOURCE} markdown)
string(REGEX MATCHALL "!\\[[^]]*\\]\\(([^)]+)\\)" images "${markdown}")
get_filename_component(source_dir ${SOURCE} DIRECTORY)
set(pictures)
foreach(image IN LISTS images)
  string(REGEX REPLACE "^.*\\(([^)]+)\\)$" "\\1" path "${image}")
  list(APPEND pictures ${source_dir}/${path})
endforeach()
list(LENGTH pictures picture_count)
if(picture_count LESS 4)
  message(FATAL_ERROR "${SOURCE} shows ${picture_count} pictures; the guide is made of the window's states")
endif()

function(expect_text what text)
  foreach(sentence IN LISTS ARGN)
    string(FIND "${text}" "${sentence}" at)
    if(at LESS 0)
      message(FATAL_ERROR "${what} lacks \"${sentence}\"")
    endif()
  endforeach()
endfunction()
set(key_sentences
    "Алгоритм Евклида. Руководство учителя"
    "Ошибка ввода..."
    "$FFFFFFFF"
    "цикл не закончится никогда"
    "Вопросы для учеников")

# --- The PDF.
euclid_run(qpdf --check ${pdf})
euclid_run(pdfinfo ${pdf})
set(info "${euclid_run_output}")
expect_text("pdfinfo of ${pdf}" "${info}"
            "Title:           Алгоритм Евклида. Руководство учителя"
            "Page size:       595 x 842 pts (A4)")
if(NOT info MATCHES "Pages: +([0-9]+)" OR CMAKE_MATCH_1 LESS 4)
  message(FATAL_ERROR "${pdf} has too few pages:\n${info}")
endif()
# A picture drawn twice would be stored once; each is drawn once here.
euclid_run(pdfimages -list ${pdf})
string(REGEX MATCHALL "\n +[0-9]+ +[0-9]+ image +819 +541 +rgb +3 +8 +image " stored "${euclid_run_output}")
list(LENGTH stored stored_count)
if(NOT stored_count EQUAL picture_count)
  message(FATAL_ERROR "${pdf} holds ${stored_count} losslessly stored pictures of the window, "
                      "the source shows ${picture_count}:\n${euclid_run_output}")
endif()
euclid_run(pdftotext -enc UTF-8 ${pdf} -)
expect_text("The text of ${pdf}" "${euclid_run_output}" ${key_sentences})

# --- The HTML page: every picture inside it as the committed PNG, nothing from outside.
file(READ ${html} page)
expect_text("${html}" "${page}" ${key_sentences}
            "<title>Алгоритм Евклида. Руководство учителя</title>")
foreach(picture IN LISTS pictures)
  euclid_run(base64 -w0 ${picture})
  string(FIND "${page}" "src=\"data:image/png;base64,${euclid_run_output}\"" at)
  if(at LESS 0)
    message(FATAL_ERROR "${html} does not carry ${picture} inside")
  endif()
endforeach()
string(REGEX MATCHALL "src=\"data:" inline "${page}")
string(REGEX MATCHALL "src=\"" all "${page}")
list(LENGTH inline inline_count)
list(LENGTH all all_count)
if(NOT inline_count EQUAL picture_count OR NOT all_count EQUAL picture_count)
  message(FATAL_ERROR "${html} has ${all_count} sources, ${inline_count} of them inline; "
                      "the source shows ${picture_count} pictures")
endif()

# --- The same bytes from other runs. Each run is a second apart at least, in another
# zone, language and umask, into another folder.
file(REMOVE_RECURSE ${OUT})
set(runs utc kiritimati epoch)
set(utc_env TZ=UTC LC_ALL=C)
set(kiritimati_env TZ=Pacific/Kiritimati LC_ALL=ru_RU.UTF-8 LANG=ru_RU.UTF-8)
set(epoch_env TZ=America/Los_Angeles LC_ALL=C SOURCE_DATE_EPOCH=1700000000)
foreach(run IN LISTS runs)
  file(MAKE_DIRECTORY ${OUT}/${run})
  execute_process(COMMAND ${CMAKE_COMMAND} -E sleep 1.1)
  euclid_run(${CMAKE_COMMAND} -E env --unset=SOURCE_DATE_EPOCH ${${run}_env}
             sh -c "umask 077 && exec \"$0\" \"$@\"" ${TOOL} ${SOURCE}
             ${OUT}/${run}/guide-ru.pdf ${OUT}/${run}/guide-ru.html ${DAY})
endforeach()
foreach(name IN ITEMS guide-ru.pdf guide-ru.html)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/utc/${name} ${OUT}/kiritimati/${name}
                  RESULT_VARIABLE differs)
  if(differs)
    message(FATAL_ERROR "Two runs of the guide tool made different ${name}: "
                        "${OUT}/utc/${name} and ${OUT}/kiritimati/${name} (diffoscope shows how)")
  endif()
endforeach()

# Dated the version's day without SOURCE_DATE_EPOCH, and its time with it, in the
# document information and the XMP alike; the identifier follows the date.
string(REPLACE "-" "" day_digits ${DAY})
foreach(check IN ITEMS "utc|${day_digits}000000|${DAY}T00:00:00Z" "epoch|20231114221320|2023-11-14T22:13:20Z")
  string(REPLACE "|" ";" check "${check}")
  list(GET check 0 run)
  list(GET check 1 info_date)
  list(GET check 2 xmp_date)
  # The PDF's text lines only: its streams hold bytes a CMake string cannot.
  file(STRINGS ${OUT}/${run}/guide-ru.pdf dates REGEX "CreationDate|CreateDate")
  expect_text("The PDF of the ${run} run" "${dates}" "/CreationDate (D:${info_date}"
              "<xmp:CreateDate>${xmp_date}</xmp:CreateDate>")
endforeach()
file(STRINGS ${OUT}/utc/guide-ru.pdf utc_id REGEX "xmpMM:DocumentID")
file(STRINGS ${OUT}/epoch/guide-ru.pdf epoch_id REGEX "xmpMM:DocumentID")
if(utc_id STREQUAL epoch_id)
  message(FATAL_ERROR "The guide made at two times has one identifier: ${utc_id}")
endif()
message(STATUS "Guide: ${picture_count} pictures in the PDF and the HTML; three runs agree")
