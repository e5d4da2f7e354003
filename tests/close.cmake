# SPDX-License-Identifier: GPL-3.0-or-later
# The real program closed at every moment of a run, under Xvfb with a window manager
# (tests/close_anytime.sh). In the sanitizer build the binary carries the sanitizers, so
# a report on the way out fails the test as well.
if(TARGET euclid)
  add_test(NAME close_anytime
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/close_anytime.sh $<TARGET_FILE:euclid>)
  set_tests_properties(close_anytime PROPERTIES TIMEOUT 180)
endif()
