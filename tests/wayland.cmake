# SPDX-License-Identifier: GPL-3.0-or-later
# The window natively on Wayland, each test under a headless Weston of its own
# (tests/desktop/weston_session.sh): the window class in process (wayland_window.cpp), and
# the real binary as the compositor sees it (wayland_binary.sh).
if(TARGET euclid_app)
  add_executable(wayland_window ${CMAKE_CURRENT_SOURCE_DIR}/wayland_window.cpp)
  target_include_directories(wayland_window PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(wayland_window PRIVATE euclid_app Qt6::Test)
  add_test(NAME wayland_window
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/desktop/weston_session.sh
                   $<TARGET_FILE:wayland_window>)
  set_tests_properties(wayland_window PROPERTIES TIMEOUT 120)
endif()
if(TARGET euclid)
  add_test(NAME wayland_binary
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/desktop/weston_session.sh
                   bash ${CMAKE_CURRENT_SOURCE_DIR}/wayland_binary.sh
                   $<TARGET_FILE:euclid> ${CMAKE_CURRENT_BINARY_DIR}/wayland_binary.png)
  set_tests_properties(wayland_binary PROPERTIES TIMEOUT 60)
endif()
