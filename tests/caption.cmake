# SPDX-License-Identifier: GPL-3.0-or-later
# The window's caption read by X tools when the program starts under any locale, an empty
# environment included (tests/caption_locale.sh).
if(TARGET euclid)
  add_test(NAME caption_locale
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/caption_locale.sh $<TARGET_FILE:euclid>)
  # It starts its own X server, like the other tests that do.
  set_tests_properties(caption_locale PROPERTIES TIMEOUT 90 RESOURCE_LOCK x_server)
endif()
