# SPDX-License-Identifier: GPL-3.0-or-later
# The compiler and linker flags a Debian package is built with, read from dpkg-buildflags
# with every hardening feature on: stack protector, _FORTIFY_SOURCE, full RELRO with
# BIND_NOW (the compiler makes position-independent executables by default). Included
# before any target exists, so that every object of the program is built with them.

find_program(EUCLID_DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT EUCLID_DPKG_BUILDFLAGS)
  message(FATAL_ERROR "EUCLID_DEB_HARDENING needs dpkg-buildflags (package dpkg-dev)")
endif()

# Run from the source folder, so that the flags' -ffile-prefix-map records paths relative
# to it, whatever folder the build happens in.
function(euclid_dpkg_buildflag variable flag)
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
            ${EUCLID_DPKG_BUILDFLAGS} --get ${flag}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE value OUTPUT_STRIP_TRAILING_WHITESPACE
    RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "dpkg-buildflags --get ${flag} failed (${rc})")
  endif()
  set(${variable} "${value}" PARENT_SCOPE)
endfunction()

euclid_dpkg_buildflag(euclid_deb_cppflags CPPFLAGS)
euclid_dpkg_buildflag(euclid_deb_cxxflags CXXFLAGS)
euclid_dpkg_buildflag(euclid_deb_ldflags LDFLAGS)
# The build type's flags still follow on the command line; RelWithDebInfo's -O2 -g agree
# with Debian's, and _FORTIFY_SOURCE needs that optimisation to have any effect.
string(APPEND CMAKE_CXX_FLAGS " ${euclid_deb_cppflags} ${euclid_deb_cxxflags}")
string(APPEND CMAKE_EXE_LINKER_FLAGS " ${euclid_deb_ldflags}")
string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${euclid_deb_ldflags}")
message(STATUS "Debian hardening flags: ${euclid_deb_cppflags} ${euclid_deb_cxxflags}; "
               "linker: ${euclid_deb_ldflags}")
