# SPDX-License-Identifier: GPL-3.0-or-later
# The real binary started with a table of Qt's own options and other arguments, under Xvfb
# with a window manager (tests/command_line.sh): its window must stay the one it shows
# without arguments. The windows' pictures are left in the build directory.
if(TARGET euclid)
  add_test(NAME command_line
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/command_line.sh
                   $<TARGET_FILE:euclid> ${CMAKE_CURRENT_BINARY_DIR}/command_line)
  # Twenty starts of the real program; in the sanitizer build each unwinds every allocation
  # fully (tests/CMakeLists.txt), which on a busy machine takes past two minutes in all.
  set_tests_properties(command_line PROPERTIES TIMEOUT 300)
endif()
