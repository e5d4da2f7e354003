# SPDX-License-Identifier: GPL-3.0-or-later
# The packaged program as hardening-check sees it: position-independent, stack protector,
# full RELRO with immediate binding.
#
# Some of its lines cannot pass on this program, and are skipped or read otherwise:
# - Fortify: the only fortifiable calls are the memcpy/memmove/memset inside Qt's container
#   templates, whose sizes are known only at run time, so none gets a checking variant and
#   the tool reports "only unprotected functions" (a false alarm its manual describes).
#   The flag is checked where it is given instead: every object of the program must have
#   been compiled with _FORTIFY_SOURCE and the optimisation it needs to take effect.
# - Control-flow integrity: the executable carries the IBT/SHSTK marking only if every
#   object linked into it does, and the C library's start files (crt1.o, crti.o) of
#   Debian 12 and 13 do not, so no program linked there has it (nor does their own
#   /usr/bin/ls). Debian 13's dpkg-buildflags asks for -fcf-protection (its "branch"
#   feature on amd64); that flag is checked on every object instead.
# - Branch protection (Debian 13's tool): the BTI/PAC marking of AArch64 processors; it
#   is looked for only when the package is built for arm64.
# - Stack clash protection is not a failing line: the tool can only find it in a function
#   whose frame is larger than a page, which this program has none of, and says "unknown".
#   The flag is checked on every object instead, where dpkg-buildflags asks for it.
#
#   cmake -DDEB_DIR=<package.sh's build folder> -DOUT=<scratch folder> -P check_hardening.cmake

cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/expected_tree.cmake)

euclid_find_deb(deb "${DEB_DIR}")
file(REMOVE_RECURSE "${OUT}")
euclid_run(dpkg-deb -x "${deb}" "${OUT}")
set(skipped --nofortify --nocfprotection)
# Its help exits with status 1; only the options it lists matter here.
execute_process(COMMAND hardening-check --help OUTPUT_VARIABLE help ERROR_VARIABLE help)
if(help MATCHES "--nobranchprotection")
  euclid_run(dpkg --print-architecture)
  if(NOT euclid_run_output MATCHES "^arm64")
    list(APPEND skipped --nobranchprotection)
  endif()
endif()
euclid_run(hardening-check ${skipped} --verbose "${OUT}/usr/bin/euclid")
message(STATUS "${euclid_run_output}")

# The code-generation flags of this release's hardening that hardening-check cannot see
# in this program: each must be on every object's command line.
euclid_run(${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
           dpkg-buildflags --get CXXFLAGS)
string(STRIP "${euclid_run_output}" wanted_flags)
set(object_flags)
foreach(flag IN ITEMS -fstack-clash-protection -fcf-protection)
  if(" ${wanted_flags} " MATCHES " ${flag} ")
    list(APPEND object_flags ${flag})
  endif()
endforeach()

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
  foreach(flag IN LISTS object_flags)
    if(NOT command MATCHES " ${flag} ")
      message(FATAL_ERROR "${file} is compiled without ${flag}:\n${command}")
    endif()
  endforeach()
  math(EXPR checked "${checked} + 1")
endforeach()
if(checked EQUAL 0)
  message(FATAL_ERROR "${DEB_DIR}/compile_commands.json lists no sources")
endif()
message(STATUS "${checked} objects compiled with _FORTIFY_SOURCE ${object_flags}")
