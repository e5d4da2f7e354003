# SPDX-License-Identifier: GPL-3.0-or-later
# How a test is registered. Every test has one kind, which is also its CTest label and
# decides what the test is given and what it shares with others:
#
#   unit       a toolkit class or helper, no window of the program, no server and no
#              installed face: seconds
#   window     the program's window, or the faces it is drawn in, in this process, on Qt's
#              offscreen platform
#   x11        the real binary or the window on an X server of its own (Xvfb)
#   wayland    the window or the real binary under a headless Weston of its own
#   wine       the cross-built euclid.exe under Wine (the Windows build only)
#   portable   the portable build's executable and tarball, in the fresh roots without Qt
#              of scripts/portable.sh (the portable build only)
#   packaging  the install tree, the .deb and Debian's tools, man pages, desktop files,
#              the .exe file's own make-up
#
# A test is registered from the folder of its kind (tests/unit/, tests/window/,
# tests/e2e/<kind>/, tests/packaging/). So `ctest -L unit` needs nothing but this build and
# its packages, `ctest -LE packaging` leaves the package out, and a plain `ctest` runs them
# all.
#
# In the Windows build the unit and window tests are cross-built programs that CMake's
# emulator (tests/e2e/wine/wine_run.sh) runs under Wine, on the one desktop of the run that
# the wine_session fixture makes: there they are given what wine tests are, and carry the
# label wine beside their own.

set(EUCLID_TEST_KINDS unit window x11 wayland wine portable packaging)
# What the tests leave behind (screenshots, renderings, scratch trees) lands here, whatever
# folder a test is registered from.
set(EUCLID_TEST_OUTPUT_DIR ${PROJECT_BINARY_DIR}/tests)
set(EUCLID_WINE_SESSION_DIR ${EUCLID_TEST_OUTPUT_DIR}/wine-session)
# The display number from which this build's X servers are searched for (xvfb-run -a -n):
# two searches at once can pick the same number, so builds whose tests run beside each
# other's search from numbers far apart (the sanitizer build's beside the development
# build's, .ci/CMakeLists.txt). The Windows build's chains name their own.
set(EUCLID_XVFB_FIRST 99 CACHE STRING "The first X display number this build's tests try")

# euclid_add_test_program(<target> SOURCES <file>... [LIBRARIES <target>...])
#
# A QtTest program with the test-support library (and through it the program's own
# library). The programs are all built into build/tests, where scripts and people run them
# by hand.
function(euclid_add_test_program target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "SOURCES;LIBRARIES")
  add_executable(${target} ${arg_SOURCES})
  target_link_libraries(${target} PRIVATE euclid_test_support ${arg_LIBRARIES})
  set_target_properties(${target} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${EUCLID_TEST_OUTPUT_DIR})
endfunction()

# euclid_add_test(<name> <kind> COMMAND <command>... [NO_X_SERVER]
#                 [TIMEOUT <seconds>] [ENVIRONMENT <VAR=value>...]
#                 [FIXTURES_SETUP <fixture>] [FIXTURES_CLEANUP <fixture>]
#                 [FIXTURES_REQUIRED <fixture>...] [FAIL_REGULAR_EXPRESSION <regex>])
#
# Registers one test with the label, lock and environment of its kind, on top of its own
# environment. The default timeout is two minutes. A portable test that starts no X server
# of its own says NO_X_SERVER, and runs beside those that do.
function(euclid_add_test name kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "NO_X_SERVER"
                        "TIMEOUT;FIXTURES_SETUP;FIXTURES_CLEANUP;FAIL_REGULAR_EXPRESSION"
                        "COMMAND;ENVIRONMENT;FIXTURES_REQUIRED")
  if(NOT kind IN_LIST EUCLID_TEST_KINDS)
    message(FATAL_ERROR "Test ${name}: kind '${kind}' is none of ${EUCLID_TEST_KINDS}")
  endif()
  if(NOT arg_COMMAND)
    message(FATAL_ERROR "Test ${name}: no COMMAND")
  endif()
  if(NOT arg_TIMEOUT)
    set(arg_TIMEOUT 120)
  endif()

  set(label ${kind})
  set(environment ${arg_ENVIRONMENT})
  set(fixtures ${arg_FIXTURES_REQUIRED})
  set(lock)
  set(full_unwind OFF)

  if(kind STREQUAL "unit" OR kind STREQUAL "window")
    if(WIN32)
      # One at a time on the run's shared Wine desktop: a test that gives its window the
      # keyboard focus must not lose it to another test's window. Qt's offscreen platform
      # on Windows reads its fonts from a folder of font files, not from the system's
      # Tahoma and Courier New the window is drawn in, so they run on the desktop instead.
      # wine_run.sh shows a QtTest program's results (EUCLID_WINE_QTEST). Under Wine a test
      # starts a few seconds later and runs slower than natively.
      list(APPEND label wine)
      list(APPEND environment QT_QPA_PLATFORM=windows
                              EUCLID_WINE_SESSION=${EUCLID_WINE_SESSION_DIR} EUCLID_WINE_QTEST=1)
      list(APPEND fixtures wine_session)
      set(lock wine_desktop)
      set(arg_TIMEOUT 300)
    else()
      list(APPEND environment QT_QPA_PLATFORM=offscreen)
    endif()
  elseif(kind STREQUAL "x11" OR kind STREQUAL "wayland"
         OR (kind STREQUAL "portable" AND NOT arg_NO_X_SERVER))
    # Two xvfb-run -a started together can pick the same display number, so the tests that
    # start a server of their own take turns.
    set(lock x_server)
    list(APPEND environment EUCLID_XVFB_FIRST=${EUCLID_XVFB_FIRST})
    set(full_unwind ON)
  elseif(kind STREQUAL "wine")
    set(lock x_server)
    # Every test of the real exe but the session's own start and end runs in it, and those
    # that make a prefix of their own copy it from the session's pristine one.
    if(NOT arg_FIXTURES_SETUP AND NOT arg_FIXTURES_CLEANUP)
      list(APPEND fixtures wine_session)
      list(APPEND environment EUCLID_WINE_TEMPLATE=${EUCLID_WINE_SESSION_DIR}/template)
    endif()
  endif()

  add_test(NAME ${name} COMMAND ${arg_COMMAND} WORKING_DIRECTORY ${EUCLID_TEST_OUTPUT_DIR})
  set_tests_properties(${name} PROPERTIES LABELS "${label}" TIMEOUT ${arg_TIMEOUT})
  if(environment)
    set_property(TEST ${name} PROPERTY ENVIRONMENT ${environment})
  endif()
  if(fixtures)
    set_property(TEST ${name} PROPERTY FIXTURES_REQUIRED ${fixtures})
  endif()
  if(lock)
    set_property(TEST ${name} PROPERTY RESOURCE_LOCK ${lock})
  endif()
  foreach(property IN ITEMS FIXTURES_SETUP FIXTURES_CLEANUP FAIL_REGULAR_EXPRESSION)
    if(arg_${property})
      set_property(TEST ${name} PROPERTY ${property} ${arg_${property}})
    endif()
  endforeach()
  # The system libraries that a real X or Wayland session brings in (GTK, Mesa, libwayland,
  # Qt's own platform plug-ins) are built without frame pointers: the sanitizers' fast
  # unwinder stops at their first frame, too soon for the leak suppressions
  # (sanitizers/lsan.supp) to see whose allocation it was. Outside the sanitizer build the
  # options are read by nothing.
  if(full_unwind)
    set_property(TEST ${name} PROPERTY ENVIRONMENT_MODIFICATION
                 "ASAN_OPTIONS=string_append::fast_unwind_on_malloc=0"
                 "LSAN_OPTIONS=string_append::fast_unwind_on_malloc=0")
  endif()
endfunction()

# euclid_add_qtest(<name> <kind> SOURCES <file>... [LIBRARIES <target>...]
#                  [TIMEOUT <seconds>] [ENVIRONMENT <VAR=value>...])
#
# A QtTest program and the one test that runs it.
function(euclid_add_qtest name kind)
  cmake_parse_arguments(PARSE_ARGV 2 arg "" "TIMEOUT" "SOURCES;LIBRARIES;ENVIRONMENT")
  euclid_add_test_program(${name} SOURCES ${arg_SOURCES} LIBRARIES ${arg_LIBRARIES})
  set(options)
  if(arg_TIMEOUT)
    list(APPEND options TIMEOUT ${arg_TIMEOUT})
  endif()
  if(arg_ENVIRONMENT)
    list(APPEND options ENVIRONMENT ${arg_ENVIRONMENT})
  endif()
  euclid_add_test(${name} ${kind} COMMAND ${name} ${options})
endfunction()
