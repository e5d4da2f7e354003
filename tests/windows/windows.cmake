# SPDX-License-Identifier: GPL-3.0-or-later
# The cross-built program and its tests under Wine, on Xvfb; included by tests/CMakeLists.txt
# in the Windows build only, after the tests it runs through the emulator exist.
#
# - Every QtTest test runs through CMAKE_CROSSCOMPILING_EMULATOR (wine_run.sh) on one
#   desktop of the CTest run: a new Wine prefix on an X server of its own, made by the
#   fixture wine_session and taken down by wine_session_end whatever the tests did.
# - The real euclid.exe is driven through X by the same scripts as the Linux binary, each
#   in a new prefix of its own (in_new_prefix.sh), copied from the pristine one that
#   wine_session makes.
# - Its pictures are set beside the Linux program's: EUCLID_LINUX_EUCLID names that one.
# - The installer, which scripts/windows.sh makes beside the zip, is installed and
#   uninstalled silently.
set(euclid_wine_tests ${CMAKE_CURRENT_LIST_DIR})
set(euclid_wine_session ${CMAKE_CURRENT_BINARY_DIR}/wine-session)

add_test(NAME wine_session
         COMMAND bash ${euclid_wine_tests}/session.sh start ${euclid_wine_session})
add_test(NAME wine_session_end
         COMMAND bash ${euclid_wine_tests}/session.sh stop ${euclid_wine_session})
set_tests_properties(wine_session PROPERTIES FIXTURES_SETUP wine_session TIMEOUT 180)
set_tests_properties(wine_session_end PROPERTIES FIXTURES_CLEANUP wine_session TIMEOUT 60)

# The tests added so far that are a cross-built executable (the QtTest tests and the window
# at each scale): the emulator runs them.
get_property(euclid_cross_tests DIRECTORY PROPERTY TESTS)
foreach(t IN LISTS euclid_cross_tests)
  if(NOT t MATCHES "^(tst_|hidpi_window)")
    continue()
  endif()
  # All of them QtTest programs, whose results wine_run.sh shows (EUCLID_WINE_QTEST).
  set_property(TEST ${t} APPEND PROPERTY ENVIRONMENT "EUCLID_WINE_SESSION=${euclid_wine_session}"
                                                     "EUCLID_WINE_QTEST=1")
  set_property(TEST ${t} APPEND PROPERTY FIXTURES_REQUIRED wine_session)
  # One at a time on the shared desktop: a test that gives its window the keyboard focus
  # must not lose it to another test's window. Beside them, a test of the real exe may
  # run on an X server of its own.
  set_property(TEST ${t} APPEND PROPERTY RESOURCE_LOCK wine_desktop)
  # Under Wine a test starts a few seconds later and runs slower than natively.
  set_property(TEST ${t} PROPERTY TIMEOUT 300)
endforeach()
# The random walks are the same program logic as on Linux, where the Linux round takes
# them 5,000 actions per seed; here they show that it holds under Windows' event loop and
# dialogs, for which a fifth of that is plenty, and each action takes some 15 times longer.
set_property(TEST tst_randomrun APPEND PROPERTY ENVIRONMENT "EUCLID_RANDOM_ACTIONS=1000")

if(NOT TARGET euclid)
  return()
endif()

# The tests below that make a prefix of their own copy it from the run's pristine one.
set(euclid_wine_template "EUCLID_WINE_TEMPLATE=${euclid_wine_session}/template")

# wine_test NAME TIMEOUT COMMAND...: a test of the real euclid.exe in a prefix of its own;
# the command finds the program as tests/windows/euclid_wine.sh.
function(wine_test name timeout)
  add_test(NAME ${name} COMMAND bash ${euclid_wine_tests}/in_new_prefix.sh ${ARGN})
  set_tests_properties(${name} PROPERTIES
                       ENVIRONMENT "EUCLID_WINE_EXE=$<TARGET_FILE:euclid>;${euclid_wine_template}"
                       FIXTURES_REQUIRED wine_session
                       TIMEOUT ${timeout}
                       # xvfb-run -a started side by side can pick the same display.
                       RESOURCE_LOCK x_server)
endfunction()

set(euclid_wine_program ${euclid_wine_tests}/euclid_wine.sh)
set(euclid_wine_out ${CMAKE_CURRENT_BINARY_DIR}/wine)
file(MAKE_DIRECTORY ${euclid_wine_out})

# Caption, client size, fixed size, close box only, centred, a clean close.
# Windows places a window by its own frame, whose caption Wine makes two pixels higher
# than the window manager's title bar and a pixel narrower at the sides, and which X never
# shows: the centring is allowed those two pixels.
wine_test(wine_window 180
          ${CMAKE_COMMAND} -E env EUCLID_CENTRE_SLACK=2
          bash ${PROJECT_SOURCE_DIR}/tests/xvfb_window.sh ${euclid_wine_program}
          ${euclid_wine_out}/wine_window.png)
# Closing at every moment of a run, the dialog open included.
wine_test(wine_close_anytime 400
          bash ${PROJECT_SOURCE_DIR}/tests/close_anytime.sh ${euclid_wine_program})
# A whole manual run, refused numbers, the automatic run's rhythm, Pause both ways.
wine_test(wine_runs 400 bash ${euclid_wine_tests}/runs.sh ${euclid_wine_program})

# The same window as on Linux, in four states.
set(EUCLID_LINUX_EUCLID "${PROJECT_SOURCE_DIR}/build/src/euclid" CACHE FILEPATH
    "The Linux build of the program, whose window the Windows one is compared with")
wine_test(wine_pictures 300
          bash ${euclid_wine_tests}/pictures.sh ${EUCLID_LINUX_EUCLID} ${euclid_wine_program}
          ${euclid_wine_out}/pictures)

# Windows' dark mode, an accent colour and Qt's command-line options change no pixel.
wine_test(wine_desktop 400
          bash ${euclid_wine_tests}/desktop.sh ${euclid_wine_program} ${euclid_wine_out}/desktop)

# The installer scripts/windows.sh makes; installer.sh makes its own prefix.
add_test(NAME wine_installer
         COMMAND bash ${euclid_wine_tests}/installer.sh
                 ${PROJECT_BINARY_DIR}/euclid-${PROJECT_VERSION}-setup.exe ${PROJECT_VERSION})
set_tests_properties(wine_installer PROPERTIES TIMEOUT 300 RESOURCE_LOCK x_server
                     ENVIRONMENT "${euclid_wine_template}" FIXTURES_REQUIRED wine_session)
