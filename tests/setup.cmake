# SPDX-License-Identifier: GPL-3.0-or-later
# When the set-up scripts configure a build directory again (tests/setup/configure_tracking.sh,
# on a project with nothing to build).
add_test(NAME setup_configure
         COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/setup/configure_tracking.sh
                 ${CMAKE_CURRENT_BINARY_DIR}/setup-configure)
set_tests_properties(setup_configure PROPERTIES TIMEOUT 120)
