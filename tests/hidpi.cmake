# SPDX-License-Identifier: GPL-3.0-or-later
# The window at a device pixel ratio of 2. Its own executable, because the ratio comes from
# the environment (QT_SCALE_FACTOR) before the application object exists.
add_executable(hidpi_window ${CMAKE_CURRENT_SOURCE_DIR}/hidpi_window.cpp)
target_include_directories(hidpi_window PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(hidpi_window PRIVATE euclid_app Qt6::Test)
add_test(NAME hidpi_window COMMAND hidpi_window)
set_tests_properties(hidpi_window PROPERTIES
                     ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=2" TIMEOUT 120)
