# SPDX-License-Identifier: GPL-3.0-or-later
# The window on screens of other pixel densities, one test per scale. Its own executable,
# because the ratio comes from the environment (QT_SCALE_FACTOR) before the application
# object exists.
add_executable(hidpi_window ${CMAKE_CURRENT_SOURCE_DIR}/hidpi_window.cpp)
target_include_directories(hidpi_window PRIVATE ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(hidpi_window PRIVATE euclid_app Qt6::Test)

# A laptop at 100, 125 and 150 %, a projector at 200 %.
foreach(scale IN ITEMS 1 1.25 1.5 2)
  if(scale STREQUAL "2")
    set(name hidpi_window)
  else()
    set(name hidpi_window_${scale})
  endif()
  add_test(NAME ${name} COMMAND hidpi_window)
  set_tests_properties(${name} PROPERTIES
                       ENVIRONMENT "QT_QPA_PLATFORM=offscreen;QT_SCALE_FACTOR=${scale}" TIMEOUT 120)
endforeach()
