# SPDX-License-Identifier: GPL-3.0-or-later
# The window's look under other desktops' colour schemes, platform themes and styles, on a
# real X server: tests/look_window.cpp renders it once per desktop setting, each in its own
# process, and leaves the renderings as look-<setting>-<state>.png in this build directory.
add_executable(look_window ${CMAKE_CURRENT_SOURCE_DIR}/look_window.cpp)
target_include_directories(look_window PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(look_window PRIVATE euclid_app Qt6::Test)
add_test(NAME look_window
         COMMAND xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:look_window>)
set_tests_properties(look_window PROPERTIES TIMEOUT 300)
