# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's own catalogues inside the program, for the builds meant to run without Debian's Qt
# (the Windows exe, the portable Linux program): read from :/qt/translations by their
# platform file.

# euclid_embed_qt_catalogues(): every qtbase_<language>.qm of this machine's
# qt6-translations-l10n (qttranslations5-l10n for Qt 5.15) into euclid_app. Debian's
# catalogues are of the same Qt as its host tools, which the static Qt is built at; of
# another Qt than the program's, some of its texts would stay untranslated, so the
# package's version is checked.
function(euclid_embed_qt_catalogues)
  if(EUCLID_QT_MAJOR STREQUAL "5")
    set(default /usr/share/qt5/translations)
    set(package qttranslations5-l10n)
  else()
    set(default "${QT_HOST_PATH}/share/qt6/translations")
    set(package qt6-translations-l10n)
  endif()
  set(EUCLID_QT_CATALOGUES_DIR "${default}" CACHE PATH
      "Where Qt's qtbase_<language>.qm catalogues are read from at build time")
  set(folder ${EUCLID_QT_CATALOGUES_DIR})
  find_program(EUCLID_DPKG_QUERY dpkg-query REQUIRED)
  execute_process(COMMAND ${EUCLID_DPKG_QUERY} -W "-f=\${Version}" ${package}
                  OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "[-+~].*" "" version "${version}")
  if(NOT version STREQUAL EUCLID_QT_VERSION)
    message(FATAL_ERROR "The catalogues in ${folder} are of Qt ${version}, "
                        "not of Qt ${EUCLID_QT_VERSION}, which the program is built with")
  endif()
  file(GLOB catalogues ${folder}/qtbase_*.qm)
  if(NOT catalogues)
    message(FATAL_ERROR "No qtbase_*.qm in ${folder}: install ${package}")
  endif()
  # rcc stores a file compressed only where that saves more than 70 % of it, and six of the
  # catalogues (Arabic, Hebrew, Japanese, Korean, both Chinese) save 64 to 70 %: stored
  # whole, they took 0.57 MB more of the exe. Only the catalogue of the display language
  # is ever unpacked, once, when it is loaded.
  if(EUCLID_QT_MAJOR STREQUAL "5")
    # Qt 5.15 has only the form that compiles a .qrc file, written here; its objects are
    # linked as the program's own resources are (resources/resources.cmake), so that the
    # linker keeps their initialiser, which nothing calls by name.
    set(qrc "${CMAKE_CURRENT_BINARY_DIR}/qt_catalogues.qrc")
    set(entries "")
    foreach(catalogue IN LISTS catalogues)
      cmake_path(GET catalogue FILENAME name)
      string(APPEND entries "    <file alias=\"${name}\">${catalogue}</file>\n")
    endforeach()
    file(CONFIGURE OUTPUT ${qrc} @ONLY CONTENT
      "<RCC>\n  <qresource prefix=\"/qt/translations\">\n${entries}  </qresource>\n</RCC>\n")
    qt_add_resources(sources ${qrc} OPTIONS --threshold 10)
    add_library(euclid_qt_catalogues OBJECT ${sources})
    target_link_libraries(euclid_qt_catalogues PRIVATE Qt::Core)
    target_link_libraries(euclid_app INTERFACE "$<TARGET_OBJECTS:euclid_qt_catalogues>")
    add_dependencies(euclid_app euclid_qt_catalogues)
  else()
    qt_add_resources(euclid_app "qt_catalogues"
      PREFIX "/qt/translations"
      BASE ${folder}
      OPTIONS --threshold 10
      FILES ${catalogues})
  endif()
endfunction()
