# SPDX-License-Identifier: GPL-3.0-or-later
# Packs the staged portable program (cmake/portable.cmake) into its tarball, the same bytes
# from every build of the same sources:
#
#   cmake -DSTAGE=<folder> -DNAME=<top folder in it> -DTARBALL=<file> -DDATE=<seconds> -P tarball.cmake
#
# GNU tar with the entries in name order, every file dated DATE (the source's date,
# cmake/modules/SourceDate.cmake), owned by root, and its permissions those of the file's
# kind rather than of the umask it was staged under; gzip without a name or time of its own.

foreach(var IN ITEMS STAGE NAME TARBALL DATE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "tarball.cmake needs -D${var}=...")
  endif()
endforeach()

find_program(TAR tar REQUIRED)
find_program(GZIP gzip REQUIRED)
file(REMOVE ${TARBALL} ${TARBALL}.tar)
execute_process(COMMAND ${CMAKE_COMMAND} -E env LC_ALL=C TZ=UTC
                        ${TAR} --create --file=${TARBALL}.tar --format=gnu --sort=name
                        --mtime=@${DATE} --owner=0 --group=0 --numeric-owner
                        --mode=u=rwX,go=rX -- ${NAME}
                WORKING_DIRECTORY ${STAGE}
                COMMAND_ERROR_IS_FATAL ANY)
execute_process(COMMAND ${GZIP} -9 --no-name
                INPUT_FILE ${TARBALL}.tar
                OUTPUT_FILE ${TARBALL}
                COMMAND_ERROR_IS_FATAL ANY)
file(REMOVE ${TARBALL}.tar)
