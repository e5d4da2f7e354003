# SPDX-License-Identifier: GPL-3.0-or-later
# The packaged program as hardening-check sees it: position-independent, stack protector,
# full RELRO with immediate binding, control-flow protection.
#
# Its Fortify line cannot pass on this program: the only fortifiable calls are the
# memcpy/memmove/memset inside Qt's container templates, whose sizes are known only at run
# time, so no call gets a checking variant and the tool reports "only unprotected
# functions". That line is skipped, and the flag itself is checked where it is given: every
# object of the program must have been compiled with _FORTIFY_SOURCE and optimisation,
# which it needs to take effect.
#
#   cmake -DDEB_DIR=<package.sh's build folder> -DOUT=<scratch folder> -P check_hardening.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expected_tree.cmake)

euclid_find_deb(deb "${DEB_DIR}")
file(REMOVE_RECURSE "${OUT}")
euclid_run(dpkg-deb -x "${deb}" "${OUT}")
euclid_run(hardening-check --nofortify --verbose "${OUT}/usr/bin/euclid")
message(STATUS "${euclid_run_output}")

file(READ "${DEB_DIR}/compile_commands.json" commands)
string(JSON count LENGTH "${commands}")
math(EXPR last "${count} - 1")
set(checked 0)
foreach(i RANGE ${last})
  string(JSON file GET "${commands}" ${i} file)
  string(JSON command GET "${commands}" ${i} command)
  if(NOT command MATCHES " -D_FORTIFY_SOURCE=[23] " OR NOT command MATCHES " -O[23s] ")
    message(FATAL_ERROR "${file} is compiled without _FORTIFY_SOURCE or optimisation:\n${command}")
  endif()
  math(EXPR checked "${checked} + 1")
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "${DEB_DIR}/compile_commands.json lists no sources")
endif()
message(STATUS "${checked} objects compiled with _FORTIFY_SOURCE")
