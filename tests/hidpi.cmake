# SPDX-License-Identifier: GPL-3.0-or-later
# The window on screens of other pixel densities, one test per scale. Its own executable,
# because the ratio comes from the environment (QT_SCALE_FACTOR) before the application
# object exists.
add_executable(hidpi_window ${CMAKE_CURRENT_SOURCE_DIR}/hidpi_window.cpp)
target_include_directories(hidpi_window PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(hidpi_window PRIVATE euclid_app Qt6::Test)

# The same checks with the faces of a Linux machine without fonts-wine: this executable's
# own build of the platform file looks for Wine's Tahoma where there is none, and the
# linker takes it in place of the library's. Windows has Tahoma itself.
if(NOT WIN32)
  add_executable(hidpi_window_nowine ${CMAKE_CURRENT_SOURCE_DIR}/hidpi_window.cpp
                                     ${euclid_platform_source})
  target_compile_definitions(hidpi_window_nowine PRIVATE
                             EUCLID_WINE_TAHOMA="${CMAKE_CURRENT_BINARY_DIR}/no-wine/tahoma.ttf")
  target_include_directories(hidpi_window_nowine PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
  target_link_libraries(hidpi_window_nowine PRIVATE euclid_app Qt6::Test)
endif()

# test name | executable | scale | the sans face it must run with (empty: Wine's)
# A laptop at 100, 125 and 150 %, a projector at 200 %; the fallback face at 100 %.
set(hidpi_cases
    "hidpi_window_1|hidpi_window|1|"
    "hidpi_window_1.25|hidpi_window|1.25|"
    "hidpi_window_1.5|hidpi_window|1.5|"
    "hidpi_window|hidpi_window|2|")
if(TARGET hidpi_window_nowine)
  list(APPEND hidpi_cases "hidpi_window_nowine|hidpi_window_nowine|1|DejaVu Sans")
endif()
foreach(case IN LISTS hidpi_cases)
  string(REPLACE "|" ";" fields "${case}")
  list(GET fields 0 name)
  list(GET fields 1 executable)
  list(GET fields 2 scale)
  list(GET fields 3 face)
  add_test(NAME ${name} COMMAND ${executable})
  set_tests_properties(${name} PROPERTIES TIMEOUT 120 ENVIRONMENT
                       "QT_QPA_PLATFORM=${euclid_test_platform};QT_SCALE_FACTOR=${scale};EUCLID_TEST_SANS=${face}")
endforeach()
