# SPDX-License-Identifier: GPL-3.0-or-later
# The Windows exe's imports, subsystem, manifest, version information and icon, read off the
# file on the build machine (tests/windows_exe.sh); it runs no Windows code, so no Wine.
if(WIN32 AND TARGET euclid)
  add_test(NAME windows_exe
           COMMAND bash ${CMAKE_CURRENT_SOURCE_DIR}/windows_exe.sh $<TARGET_FILE:euclid>
                   ${PROJECT_SOURCE_DIR}/resources/icons ${PROJECT_VERSION})
  set_tests_properties(windows_exe PROPERTIES TIMEOUT 60)
endif()
