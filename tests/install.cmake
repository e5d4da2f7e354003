# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop integration: menu entry and AppStream metadata as the desktop's own
# validators see them, an install into a scratch prefix, and the Debian package.
# The validators come from desktop-file-utils and appstream, the package tools from dpkg
# and dpkg-dev (scripts/setup.sh installs them).

set(euclid_data_dir ${PROJECT_SOURCE_DIR}/data)
set(euclid_desktop_checks ${CMAKE_CURRENT_SOURCE_DIR}/desktop)

# desktop-file-validate exits 0 on warnings and on hints (such as an entry that would
# land in no menu section), so its report decides.
add_test(NAME desktop_entry_valid
         COMMAND desktop-file-validate ${euclid_data_dir}/io.github.euclid_demo.desktop)
set_tests_properties(desktop_entry_valid PROPERTIES FAIL_REGULAR_EXPRESSION "(error|warning|hint):")

add_test(NAME metainfo_valid
         COMMAND appstreamcli validate --no-net --explain
                 ${euclid_data_dir}/io.github.euclid_demo.metainfo.xml)

add_test(NAME install_tree
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                 -DPREFIX=${CMAKE_CURRENT_BINARY_DIR}/install-tree
                 -P ${euclid_desktop_checks}/check_install.cmake)

add_test(NAME deb_package
         COMMAND ${CMAKE_COMMAND} -DBUILD_DIR=${PROJECT_BINARY_DIR}
                 -DOUT=${CMAKE_CURRENT_BINARY_DIR}/deb-package
                 -P ${euclid_desktop_checks}/check_deb.cmake)
set_tests_properties(install_tree deb_package PROPERTIES TIMEOUT 300)
