# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's own catalogues inside the program, for the builds meant to run without Debian's Qt
# (the Windows exe, the portable Linux program): read from :/qt/translations by their
# platform file.

# euclid_embed_qt_catalogues(): every qtbase_<language>.qm of this machine's
# qt6-translations-l10n into euclid_app. Debian's catalogues are of the same Qt as its host
# tools, which the static Qt is built at; of another Qt than the program's, some of its
# texts would stay untranslated, so the package's version is checked.
function(euclid_embed_qt_catalogues)
  set(EUCLID_QT_CATALOGUES_DIR "${QT_HOST_PATH}/share/qt6/translations" CACHE PATH
      "Where Qt's qtbase_<language>.qm catalogues are read from at build time")
  set(folder ${EUCLID_QT_CATALOGUES_DIR})
  find_program(EUCLID_DPKG_QUERY dpkg-query REQUIRED)
  execute_process(COMMAND ${EUCLID_DPKG_QUERY} -W "-f=\${Version}" qt6-translations-l10n
                  OUTPUT_VARIABLE version COMMAND_ERROR_IS_FATAL ANY)
  string(REGEX REPLACE "[-+~].*" "" version "${version}")
  if(NOT version STREQUAL EUCLID_QT_VERSION)
    message(FATAL_ERROR "The catalogues in ${folder} are of Qt ${version}, "
                        "not of Qt ${EUCLID_QT_VERSION}, which the program is built with")
  endif()
  file(GLOB catalogues ${folder}/qtbase_*.qm)
  if(NOT catalogues)
    message(FATAL_ERROR "No qtbase_*.qm in ${folder}: install qt6-translations-l10n")
  endif()
  # rcc stores a file compressed only where that saves more than 70 % of it, and six of the
  # catalogues (Arabic, Hebrew, Japanese, Korean, both Chinese) save 64 to 70 %: stored
  # whole, they took 0.57 MB more of the exe. Only the catalogue of the display language
  # is ever unpacked, once, when it is loaded.
  qt_add_resources(euclid_app "qt_catalogues"
    PREFIX "/qt/translations"
    BASE ${folder}
    OPTIONS --threshold 10
    FILES ${catalogues})
endfunction()
