# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary on a real X server: tests/xvfb_window.sh starts it under Xvfb with a
# window manager, checks its window and leaves a screenshot in the build directory.
if(TARGET euclid)
  add_test(NAME xvfb_window
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/xvfb_window.sh
                   $<TARGET_FILE:euclid> ${CMAKE_CURRENT_BINARY_DIR}/xvfb_window.png)
  set_tests_properties(xvfb_window PROPERTIES TIMEOUT 60)
endif()
