# SPDX-License-Identifier: GPL-3.0-or-later
# What `cmake --install` puts under the prefix: the program, its menu entry, its icon in
# every drawn size and its AppStream description, each where the desktop looks for it.

include(GNUInstallDirs)

# One name ties the pieces together: the desktop entry is named after the AppStream id, and
# the program announces the same name (QGuiApplication::setDesktopFileName) so that the
# desktop matches its windows to the entry and its icon.
set(EUCLID_APP_ID "io.github.euclid_demo")
set(EUCLID_ICON_NAME "euclid")

install(TARGETS euclid RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})

install(FILES ${PROJECT_SOURCE_DIR}/data/${EUCLID_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${PROJECT_SOURCE_DIR}/data/${EUCLID_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)

# The same drawings the window's icon is made of: resources/icons/euclid-<size>.png, one
# square picture per size, each going to the hicolor theme's folder for that size.
file(GLOB euclid_icon_files ${PROJECT_SOURCE_DIR}/resources/icons/euclid-*.png)
foreach(icon IN LISTS euclid_icon_files)
  get_filename_component(icon_name ${icon} NAME_WE)
  string(REGEX REPLACE "^euclid-" "" size ${icon_name})
  install(FILES ${icon}
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME ${EUCLID_ICON_NAME}.png)
endforeach()
