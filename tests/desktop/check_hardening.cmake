# SPDX-License-Identifier: GPL-3.0-or-later
# The packaged program as hardening-check sees it: position-independent, stack protector,
# full RELRO with immediate binding.
#
# Two of its lines cannot pass on this program, and are skipped:
# - Fortify: the only fortifiable calls are the memcpy/memmove/memset inside Qt's container
#   templates, whose sizes are known only at run time, so none gets a checking variant and
#   the tool reports "only unprotected functions" (a false alarm its manual describes).
#   The flag is checked where it is given instead: every object of the program must have
#   been compiled with _FORTIFY_SOURCE and the optimisation it needs to take effect.
# - Control-flow integrity: the executable carries the IBT/SHSTK marking only if every
#   object linked into it does, and Debian 12's C library start files (crt1.o, crti.o)
#   do not, so no program linked on Debian 12 has it (nor does its own /usr/bin/ls).
#   Its dpkg-buildflags does not ask for -fcf-protection either.
#
#   cmake -DDEB_DIR=<package.sh's build folder> -DOUT=<scratch folder> -P check_hardening.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expected_tree.cmake)

euclid_find_deb(deb "${DEB_DIR}")
file(REMOVE_RECURSE "${OUT}")
euclid_run(dpkg-deb -x "${deb}" "${OUT}")
euclid_run(hardening-check --nofortify --nocfprotection --verbose "${OUT}/usr/bin/euclid")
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
