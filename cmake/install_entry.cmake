# SPDX-License-Identifier: GPL-3.0-or-later
# Run by `cmake --install` (and CPack's install) to write the menu entry with the guide's
# action opening the guide where this install puts it: the prefix is known only now, and
# `cmake --install --prefix` or a package may choose another than the build was told.
#
# Set by cmake/install.cmake before it: EUCLID_ENTRY_SOURCE (the entry in data/),
# EUCLID_ENTRY_GUIDE (the path the source names), EUCLID_ENTRY_DOCDIR and
# EUCLID_ENTRY_DATADIR (GNUInstallDirs' folders) and EUCLID_ENTRY_STAGE (a build folder).

set(guide "${EUCLID_ENTRY_DOCDIR}/guide-ru.pdf")
if(NOT IS_ABSOLUTE "${guide}")
  set(guide "${CMAKE_INSTALL_PREFIX}/${guide}")
endif()
set(applications "${EUCLID_ENTRY_DATADIR}/applications")
if(NOT IS_ABSOLUTE "${applications}")
  set(applications "${CMAKE_INSTALL_PREFIX}/${applications}")
endif()

# An argument of Exec: quoted when it holds a reserved character, with ", `, $ and \
# escaped inside the quotes; % doubled, as it starts a field code; then every backslash
# escaped once more, as in any string value of the file.
set(argument "${guide}")
if(argument MATCHES "[] \t\n\"'\\\\><~|&;$*?#()`[]")
  string(REPLACE "\\" "\\\\" argument "${argument}")
  string(REPLACE "\"" "\\\"" argument "${argument}")
  string(REPLACE "`" "\\`" argument "${argument}")
  string(REPLACE "$" "\\$" argument "${argument}")
  set(argument "\"${argument}\"")
endif()
string(REPLACE "%" "%%" argument "${argument}")
string(REPLACE "\\" "\\\\" argument "${argument}")

file(READ "${EUCLID_ENTRY_SOURCE}" entry)
string(REPLACE "Exec=xdg-open ${EUCLID_ENTRY_GUIDE}\n" "Exec=xdg-open ${argument}\n" entry "${entry}")
# One stage per prefix: two installs of one build to different places may run at once.
string(MD5 stage "${applications}")
get_filename_component(name "${EUCLID_ENTRY_SOURCE}" NAME)
file(WRITE "${EUCLID_ENTRY_STAGE}/${stage}/${name}" "${entry}")
file(INSTALL DESTINATION "${applications}" TYPE FILE FILES "${EUCLID_ENTRY_STAGE}/${stage}/${name}")
