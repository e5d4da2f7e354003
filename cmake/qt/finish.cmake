# SPDX-License-Identifier: GPL-3.0-or-later
# The last step of a static Qt's build (cmake/qt/StaticQt.cmake): the staged install is
# renamed into place with its record, and the work folder removed.
#
#   cmake -DSTAGE=<staged prefix> -DFINAL=<its folder> -DWORK=<work folder>
#         -DRECORDS=<dir|dir|...> -DDRIVER_CACHE=<the driver's CMakeCache.txt> -P finish.cmake
foreach(var IN ITEMS STAGE FINAL WORK RECORDS DRIVER_CACHE)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "finish.cmake needs -D${var}=...")
  endif()
endforeach()

if(NOT IS_DIRECTORY ${STAGE})
  if(EXISTS ${FINAL}/euclid-qt-build.txt)
    return()
  endif()
  message(FATAL_ERROR "Qt's install into ${STAGE} is missing: configure the static Qt again")
endif()

# Every licence record the Qt was to ship is in its README: a Qt that lost some on the way
# is not put in place, where every build of the program would ship it.
file(READ ${STAGE}/licences/README.txt readme)
string(REPLACE "|" ";" records "${RECORDS}")
foreach(dir IN LISTS records)
  string(FIND "${readme}" "\n  in: ${dir}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${STAGE}/licences/README.txt has no record of ${dir}")
  endif()
endforeach()

file(READ ${WORK}/euclid-qt-build.txt record)
file(READ ${WORK}/started started)
string(TIMESTAMP now "%s")
math(EXPR seconds "${now} - ${started}")
string(TIMESTAMP day "%Y-%m-%d" UTC)
file(WRITE ${STAGE}/euclid-qt-build.txt "${record}last part built in ${seconds} s on ${day}\n")
file(REMOVE_RECURSE ${FINAL})
file(RENAME ${STAGE} ${FINAL})
file(REMOVE_RECURSE ${WORK})
# The driver's next build configures again, and finds this Qt rather than build it anew
# from the work folder that is gone.
file(TOUCH ${DRIVER_CACHE})
math(EXPR minutes "${seconds} / 60")
message(STATUS "Qt built in ${minutes} min: ${FINAL}")
