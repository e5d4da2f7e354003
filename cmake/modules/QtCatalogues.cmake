# SPDX-License-Identifier: GPL-3.0-or-later
# Qt's own catalogues inside the program, for the builds meant to run without Debian's Qt
# (the Windows exe, the portable Linux program): read from :/qt/translations by their
# platform file.

# euclid_embed_qt_catalogues(<folder> <version>): every qtbase_<language>.qm of <folder>
# into euclid_app. <version> is the Qt the catalogues were made for (Debian's version of
# qt6-translations-l10n): of another Qt than the program's, some of its texts would stay
# untranslated.
function(euclid_embed_qt_catalogues folder version)
  string(REGEX REPLACE "[-+~].*" "" version "${version}")
  if(NOT version STREQUAL Qt6_VERSION)
    message(FATAL_ERROR "The catalogues in ${folder} are of Qt ${version}, "
                        "not of Qt ${Qt6_VERSION}, which the program is built with")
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
