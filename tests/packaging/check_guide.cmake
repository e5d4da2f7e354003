# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's guide as the build made it (GUIDE_DIR), judged by poppler's and qpdf's
# tools: a well-formed A4 PDF with its title, every picture of the Markdown source
# (SOURCE) stored losslessly with its caption on its page, the worksheet on a page of its
# own and the answers from a page of their own, and the text a teacher looks for; an HTML
# page in Russian that carries every picture inside, byte for byte the committed file,
# with its chapters in sections and no number that a line could break. Then the tool
# (TOOL) is run again in folders of its own at other times, zones and languages: the
# bytes must not change, and SOURCE_DATE_EPOCH must date the PDF.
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
    "Рисунок 1. Окно программы сразу после запуска"
    "Ошибка ввода..."
    "$FFFFFFFF"
    "НОД = -32759"
    "Почему полоса никогда не встаёт на строку 12"
    "цикл не закончится никогда"
    "Вопросы для учеников"
    "Рабочий лист"
    "Ответы для учителя")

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
set(pages ${CMAKE_MATCH_1})
# A picture drawn twice would be stored once; each is drawn once here.
euclid_run(pdfimages -list ${pdf})
string(REGEX MATCHALL "\n +[0-9]+ +[0-9]+ image +819 +541 +rgb +3 +8 +image " stored "${euclid_run_output}")
list(LENGTH stored stored_count)
if(NOT stored_count EQUAL picture_count)
  message(FATAL_ERROR "${pdf} holds ${stored_count} losslessly stored pictures of the window, "
                      "the source shows ${picture_count}:\n${euclid_run_output}")
endif()
set(picture_pages "${euclid_run_output}")
euclid_run(pdftotext -enc UTF-8 ${pdf} -)
expect_text("The text of ${pdf}" "${euclid_run_output}" ${key_sentences})
# The source's comments, for its authors, are not the reader's text.
foreach(mark IN ITEMS "<!--" "-->" "SPDX" "tools/guide")
  string(FIND "${euclid_run_output}" "${mark}" at)
  if(at GREATER_EQUAL 0)
    message(FATAL_ERROR "The text of ${pdf} shows the source's comment mark \"${mark}\"")
  endif()
endforeach()

# Each page's text, as page_<n>.
foreach(page RANGE 1 ${pages})
  euclid_run(pdftotext -enc UTF-8 -f ${page} -l ${page} ${pdf} -)
  set(page_${page} "${euclid_run_output}")
endforeach()
# Every picture's caption under it, on the same page.
string(REGEX MATCHALL "\n +[0-9]+ +[0-9]+ image " picture_rows "${picture_pages}")
set(number 0)
foreach(row IN LISTS picture_rows)
  math(EXPR number "${number} + 1")
  string(REGEX MATCH "[0-9]+" page "${row}")
  string(FIND "${page_${page}}" "Рисунок ${number}." at)
  if(at LESS 0)
    message(FATAL_ERROR "Picture ${number} is on page ${page} of ${pdf}, its caption is not")
  endif()
endforeach()
# The worksheet, both its tables, on one page; the answers begin the next one, so that
# nothing of the worksheet goes over.
set(worksheet 0)
foreach(page RANGE 1 ${pages})
  if(page_${page} MATCHES "^[ \n]*Рабочий лист")
    set(worksheet ${page})
  endif()
endforeach()
if(NOT worksheet)
  message(FATAL_ERROR "No page of ${pdf} begins with the worksheet")
endif()
expect_text("The worksheet's page ${worksheet} of ${pdf}" "${page_${worksheet}}"
            "Пример: числа 12 и 18" "Программа закончена..." "Ваши числа")
math(EXPR answers "${worksheet} + 1")
if(NOT page_${answers} MATCHES "^[ \n]*Ответы для учителя")
  message(FATAL_ERROR "Page ${answers} of ${pdf}, after the worksheet, does not begin with the answers")
endif()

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
if(NOT page MATCHES "^<!DOCTYPE html>\n<html lang=\"ru\">")
  message(FATAL_ERROR "${html} is not an HTML page in Russian")
endif()
# A chapter is a heading of the first level after the title; each is a section.
string(REGEX MATCHALL "(^|\n)# [^\n]+" chapters "${markdown}")
string(REGEX MATCHALL "<section>" sections "${page}")
string(REGEX MATCHALL "</section>" section_ends "${page}")
list(LENGTH chapters chapter_count)
list(LENGTH sections section_count)
list(LENGTH section_ends section_end_count)
if(NOT section_count EQUAL chapter_count OR NOT section_end_count EQUAL chapter_count)
  message(FATAL_ERROR "${html} has ${section_count} sections (${section_end_count} closed) "
                      "for ${chapter_count} chapters")
endif()
# Outside code, the groups of a number's digits are joined by no-break spaces only.
string(ASCII 194 160 nbsp)
string(REGEX REPLACE "<span style=\"[^\"]*Mono[^\"]*\">[^<]*</span>" "" prose "${page}")
string(REGEX MATCH "[0-9] [0-9][0-9][0-9]([^0-9]|$)" broken "${prose}")
if(broken)
  message(FATAL_ERROR "${html} has a number a line can break: \"${broken}\"")
endif()
expect_text("${html}" "${page}" "1${nbsp}134${nbsp}903${nbsp}170")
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

# Small guides of a picture or a heading after more and more lines, so that one of them
# meets the end of a page: the caption stays on the picture's page, and a heading is never
# the last line of one.
set(keep ${OUT}/keep)
file(MAKE_DIRECTORY ${keep})
list(GET pictures 0 first_picture)
file(COPY_FILE ${first_picture} ${keep}/picture.png)
set(filler "")
foreach(lines RANGE 1 40)
  string(APPEND filler "Строка ${lines}.\n\n")
  if(lines LESS 20)
    continue()
  endif()
  file(WRITE ${keep}/picture-${lines}.md "# Проба\n\n${filler}![Проба](picture.png)\n\nКонец.\n")
  file(WRITE ${keep}/heading-${lines}.md "# Проба\n\n${filler}## Заголовок\n\nПосле заголовка.\n")
  foreach(kind IN ITEMS picture heading)
    euclid_run(${TOOL} ${keep}/${kind}-${lines}.md ${keep}/${kind}-${lines}.pdf ${keep}/${kind}-${lines}.html ${DAY})
  endforeach()
  euclid_run(pdfimages -list ${keep}/picture-${lines}.pdf)
  string(REGEX MATCH "\n +([0-9]+) +[0-9]+ image " row "${euclid_run_output}")
  set(page ${CMAKE_MATCH_1})
  euclid_run(pdftotext -enc UTF-8 -f ${page} -l ${page} ${keep}/picture-${lines}.pdf -)
  if(NOT euclid_run_output MATCHES "Рисунок 1. Проба")
    message(FATAL_ERROR "After ${lines} lines the picture is on page ${page}, its caption is not")
  endif()
  euclid_run(pdftotext -enc UTF-8 ${keep}/heading-${lines}.pdf -)
  if(NOT euclid_run_output MATCHES "Заголовок\n+После заголовка")
    message(FATAL_ERROR "After ${lines} lines the heading parts from its text:\n${euclid_run_output}")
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
