# SPDX-License-Identifier: GPL-3.0-or-later
# The desktop integration: menu entry and AppStream metadata as the desktop's own
# validators see them, an install into a scratch prefix, and the Debian package.
# The validators come from desktop-file-utils and appstream, the package tools from dpkg,
# dpkg-dev, lintian and devscripts, the manual page tools from man-db and groff-base
# (scripts/setup.sh installs them).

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

add_test(NAME man_pages
         COMMAND bash ${euclid_desktop_checks}/check_man.sh
                 ${PROJECT_BINARY_DIR}/man/man1/euclid.1.gz
                 ${PROJECT_BINARY_DIR}/man/ru/man1/euclid.1.gz)

# The package is made as the README says, by scripts/package.sh in a build folder of its
# own (with Debian's hardening flags), and then judged by Debian's own tools.
set(euclid_deb_out ${CMAKE_CURRENT_BINARY_DIR}/deb-package)
add_test(NAME deb_package
         COMMAND ${CMAKE_COMMAND} -DSOURCE_DIR=${PROJECT_SOURCE_DIR} -DOUT=${euclid_deb_out}
                 -P ${euclid_desktop_checks}/check_deb.cmake)
add_test(NAME deb_lintian
         COMMAND ${CMAKE_COMMAND} -DDEB_DIR=${euclid_deb_out}/build
                 -P ${euclid_desktop_checks}/check_lintian.cmake)
add_test(NAME deb_hardening
         COMMAND ${CMAKE_COMMAND} -DDEB_DIR=${euclid_deb_out}/build
                 -DOUT=${CMAKE_CURRENT_BINARY_DIR}/deb-hardening
                 -P ${euclid_desktop_checks}/check_hardening.cmake)
set_tests_properties(deb_package PROPERTIES FIXTURES_SETUP euclid_deb)
set_tests_properties(deb_lintian deb_hardening PROPERTIES FIXTURES_REQUIRED euclid_deb)
set_tests_properties(install_tree deb_lintian deb_hardening PROPERTIES TIMEOUT 300)
# A build of the whole program with other flags, on a shared machine.
set_tests_properties(deb_package PROPERTIES TIMEOUT 1200)
