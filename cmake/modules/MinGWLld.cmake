# SPDX-License-Identifier: GPL-3.0-or-later
# Links the Windows programs with LLVM's lld in place of MinGW's BFD ld. Against the static
# Qt, ld takes about eight seconds for each exe and lld under one, which is most of the
# Windows build once its objects are cached; lld also leaves the exe a little smaller.
#
# Debian's MinGW gcc is configured with its linker's absolute path, so -fuse-ld=lld finds
# no lld and quietly keeps ld. gcc's -wrapper runs its link step through a script instead,
# which hands the linker's command line to lld. lld takes that GNU-style command line,
# -m i386pep included, as ld does; the LTO plug-in's options, which lld would not take,
# are left out (nothing here uses LTO). Where lld is missing, ld links as before.
find_program(EUCLID_LLD ld.lld)
if(EUCLID_LLD)
  add_link_options(-fno-use-linker-plugin
                   "SHELL:-wrapper /bin/sh,${PROJECT_SOURCE_DIR}/cmake/windows/lld-wrapper.sh,${EUCLID_LLD}")
  message(STATUS "Linking with ${EUCLID_LLD}")
else()
  message(STATUS "Linking with MinGW's ld (install lld for faster links)")
endif()
# No link time in the exe, so that a build of the same sources makes the same bytes: both
# linkers date the PE header and lld its debug directory too. Stripping the installed exe
# then dates its header SOURCE_DATE_EPOCH when that is set (binutils' strip does).
add_link_options(-Wl,--no-insert-timestamp)
