# SPDX-License-Identifier: GPL-3.0-or-later
# The one date the files a release ships carry, so that two builds of the same sources
# give the same bytes: SOURCE_DATE_EPOCH when the build is given one, else the time of
# the last commit, which a clone has as well, else the epoch.

# euclid_source_date(<seconds variable> <time variable>): the date as seconds since the
# epoch, and as "YYYY-MM-DD hh:mm:ss" in UTC.
function(euclid_source_date seconds_var time_var)
  if(DEFINED ENV{SOURCE_DATE_EPOCH})
    set(seconds $ENV{SOURCE_DATE_EPOCH})
  else()
    find_package(Git QUIET)
    set(seconds)
    if(GIT_EXECUTABLE)
      execute_process(COMMAND ${GIT_EXECUTABLE} log -1 --format=%ct
                      WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
                      OUTPUT_VARIABLE seconds OUTPUT_STRIP_TRAILING_WHITESPACE
                      RESULT_VARIABLE git_failed ERROR_QUIET)
      if(git_failed)
        set(seconds)
      endif()
    endif()
    if(NOT seconds)
      set(seconds 0)
    endif()
  endif()
  # string(TIMESTAMP) reads SOURCE_DATE_EPOCH from the environment, which is left as it was.
  set(given "$ENV{SOURCE_DATE_EPOCH}")
  set(ENV{SOURCE_DATE_EPOCH} ${seconds})
  string(TIMESTAMP time "%Y-%m-%d %H:%M:%S" UTC)
  if(DEFINED given AND NOT given STREQUAL "")
    set(ENV{SOURCE_DATE_EPOCH} "${given}")
  else()
    unset(ENV{SOURCE_DATE_EPOCH})
  endif()
  set(${seconds_var} ${seconds} PARENT_SCOPE)
  set(${time_var} "${time}" PARENT_SCOPE)
endfunction()
