# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under the prefix: the program, its menu entry, its icon in
# every drawn size and its AppStream description, each where the desktop looks for it.

# The Windows build has its own: the portable zip of cmake/windows.cmake.
if(WIN32)
  return()
endif()

include(GNUInstallDirs)

# One name ties the pieces together: the desktop entry is named after the AppStream id
# (cmake/identity.cmake), and the program announces the same name
# (QGuiApplication::setDesktopFileName) so that the desktop matches its windows to the entry
# and its icon.
set(EUCLID_ICON_NAME "euclid")

install(TARGETS euclid RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

# The entry's action "Руководство учителя" opens the installed guide by its path, which the
# source names as the Debian package installs it. Any other install writes its own path in
# (cmake/install_entry.cmake); the portable tarball's prefix is a staging folder, and its
# install.sh writes the path where it installs.
set(euclid_entry ${PROJECT_SOURCE_DIR}/data/${EUCLID_APP_ID}.desktop)
set(euclid_entry_guide /usr/share/doc/euclid/guide-ru.pdf)
file(STRINGS ${euclid_entry} euclid_entry_action REGEX "^Exec=xdg-open ")
if(NOT euclid_entry_action STREQUAL "Exec=xdg-open ${euclid_entry_guide}")
  message(FATAL_ERROR "${euclid_entry}: the guide's action is '${euclid_entry_action}', "
                      "not 'Exec=xdg-open ${euclid_entry_guide}', which the install rewrites")
endif()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${euclid_entry})
if(EUCLID_PORTABLE)
  install(FILES ${euclid_entry} DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
else()
  install(CODE "
    set(EUCLID_ENTRY_SOURCE \"${euclid_entry}\")
    set(EUCLID_ENTRY_GUIDE \"${euclid_entry_guide}\")
    set(EUCLID_ENTRY_DOCDIR \"${CMAKE_INSTALL_DOCDIR}\")
    set(EUCLID_ENTRY_DATADIR \"${CMAKE_INSTALL_DATADIR}\")
    set(EUCLID_ENTRY_STAGE \"${PROJECT_BINARY_DIR}/menu-entry\")")
  install(SCRIPT ${PROJECT_SOURCE_DIR}/cmake/install_entry.cmake)
endif()
# Made of its template and CHANGELOG.md by cmake/changelog.cmake.
install(FILES ${EUCLID_METAINFO} DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The same drawings the window's icon is made of: resources/icons/euclid-<size>.png, one
# square picture per size, each going to the hicolor theme's folder for that size.
foreach(size IN LISTS euclid_icon_sizes)
  install(FILES ${PROJECT_SOURCE_DIR}/resources/icons/euclid-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${EUCLID_ICON_NAME}.png)
endforeach()

# A stripped program keeps the compiler's .comment and a bare .note section, which only
# name the tools that built it; the package drops them as Debian's own packages do.
install(CODE "
  if(CMAKE_INSTALL_DO_STRIP)
    execute_process(COMMAND \"${CMAKE_STRIP}\" --remove-section=.comment --remove-section=.note
                            \"\$ENV{DESTDIR}\${CMAKE_INSTALL_PREFIX}/${CMAKE_INSTALL_BINDIR}/euclid\"
                    COMMAND_ERROR_IS_FATAL ANY)
  endif()")

# The copyright (machine-readable, as Debian reads it), the changelog and the manual page
# in English and Russian. Debian keeps these compressed; gzip -9n stores neither the file's
# name nor its time, so every build makes the same bytes.
find_program(EUCLID_GZIP gzip REQUIRED)
set(euclid_gzipped)
function(euclid_gzip source output)
  get_filename_component(plain ${output} NAME_WLE)
  get_filename_component(folder ${output} DIRECTORY)
  add_custom_command(OUTPUT ${output}
                     COMMAND ${CMAKE_COMMAND} -E copy ${source} ${folder}/${plain}
                     COMMAND ${EUCLID_GZIP} -9nf ${folder}/${plain}
                     DEPENDS ${source} VERBATIM)
  set(euclid_gzipped ${euclid_gzipped} ${output} PARENT_SCOPE)
endfunction()

# The changelog is the Debian package's, with its version: cmake/package.cmake writes it of
# CHANGELOG.md at configure time, before anything is built.
set(euclid_doc_dir ${PROJECT_BINARY_DIR}/doc)
set(EUCLID_DEBIAN_CHANGELOG ${PROJECT_BINARY_DIR}/debian/changelog)
euclid_gzip(${EUCLID_DEBIAN_CHANGELOG} ${euclid_doc_dir}/changelog.gz)
# The copyright names the publisher of cmake/identity.cmake.
configure_file(${PROJECT_SOURCE_DIR}/data/doc/copyright ${euclid_doc_dir}/copyright @ONLY)
install(FILES ${euclid_doc_dir}/copyright ${euclid_doc_dir}/changelog.gz
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The teacher's guide (cmake/guide.cmake), as it is: a teacher opens it from the folder,
# which a compressed file would get in the way of.
install(FILES ${EUCLID_GUIDE_FILES} DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The pages name the program's version and its date, filled in here.
foreach(lang_dir IN ITEMS "" "ru/")
  set(page ${PROJECT_BINARY_DIR}/man-filled/${lang_dir}euclid.1)
  configure_file(${PROJECT_SOURCE_DIR}/man/${lang_dir}man1/euclid.1 ${page} @ONLY)
  euclid_gzip(${page} ${PROJECT_BINARY_DIR}/man/${lang_dir}man1/euclid.1.gz)
  install(FILES ${PROJECT_BINARY_DIR}/man/${lang_dir}man1/euclid.1.gz
          DESTINATION ${CMAKE_INSTALL_MANDIR}/${lang_dir}man1)
endforeach()

# Built with the program, so that building it as docs/packaging.md says leaves nothing for
# the install to miss.
add_custom_target(euclid_docs DEPENDS ${euclid_gzipped})
add_dependencies(euclid_docs euclid_guide)
add_dependencies(euclid euclid_docs)
