# SPDX-License-Identifier: GPL-3.0-or-later
# Zips the staged Windows files (cmake/windows.cmake), the same bytes from every build of
# the same sources:
#
#   cmake -DSTAGE=<folder> -DZIP=<file> -DZIP_TOOL=<Info-ZIP's zip> -P zip.cmake
#
# `cmake -E tar --format=zip` cannot do it: libarchive stores each file's access and
# change times beside its modification time, and the latter as local time. Info-ZIP's
# zip with -X stores no more than the name, the permissions and one time; that time is
# written in UTC here, for every file in the name order, so neither TZ nor the order in
# which the folders list their files changes the archive.
#
# With SOURCE_DATE_EPOCH set, every staged file is first given that time, which the
# installer, made of the same files, carries too.

foreach(var IN ITEMS STAGE ZIP ZIP_TOOL)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "zip.cmake needs -D${var}=...")
  endif()
endforeach()

file(GLOB_RECURSE entries LIST_DIRECTORIES false RELATIVE ${STAGE} ${STAGE}/*)
list(SORT entries)

if(DEFINED ENV{SOURCE_DATE_EPOCH})
  file(GLOB_RECURSE folders LIST_DIRECTORIES true RELATIVE ${STAGE} ${STAGE}/*)
  execute_process(COMMAND touch --no-dereference --date=@$ENV{SOURCE_DATE_EPOCH} -- . ${folders}
                  WORKING_DIRECTORY ${STAGE}
                  COMMAND_ERROR_IS_FATAL ANY)
endif()

file(REMOVE ${ZIP})
execute_process(COMMAND ${CMAKE_COMMAND} -E env TZ=UTC
                        ${ZIP_TOOL} -X -D -q -9 ${ZIP} -- ${entries}
                WORKING_DIRECTORY ${STAGE}
                COMMAND_ERROR_IS_FATAL ANY)
