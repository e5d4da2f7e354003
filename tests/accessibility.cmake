# SPDX-License-Identifier: GPL-3.0-or-later
# tst_accessibility once more, as under a screen reader: on an X server with the desktop's
# accessibility bus, where Qt's bridge is active and passes every change event to the test
# (the offscreen run can check only what a reader reads, not what it is told).
if(TARGET tst_accessibility)
  add_test(NAME accessibility_atspi
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/desktop/atspi_session.sh
                   $<TARGET_FILE:tst_accessibility>)
  set_tests_properties(accessibility_atspi PROPERTIES TIMEOUT 120)
endif()
