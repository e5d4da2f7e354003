# SPDX-License-Identifier: GPL-3.0-or-later
# Runs the fuzzer for EUCLID_FUZZ_SECONDS (default 60) from the committed seeds, which it
# never changes: libFuzzer writes what it finds into the first corpus folder only, a new
# one each run, and reads the seeds from the second. Says how many inputs it ran.
#
#   cmake -DFUZZER=<exe> -DSEEDS=<dir> -DDICTIONARY=<file> -DWORK=<dir> -DARTIFACTS=<dir/>
#         -P run_fuzzer.cmake

cmake_minimum_required(VERSION 3.25)

set(seconds "$ENV{EUCLID_FUZZ_SECONDS}")
if(seconds STREQUAL "")
  set(seconds 60)
elseif(NOT seconds MATCHES "^[1-9][0-9]*$")
  message(FATAL_ERROR "EUCLID_FUZZ_SECONDS must be a whole number of seconds, not '${seconds}'")
endif()

file(REMOVE_RECURSE "${WORK}")
file(MAKE_DIRECTORY "${WORK}" "${ARTIFACTS}")
execute_process(
  COMMAND "${FUZZER}" -max_total_time=${seconds} -print_final_stats=1 -max_len=1024 -timeout=10
          -dict=${DICTIONARY} -artifact_prefix=${ARTIFACTS} "${WORK}" "${SEEDS}"
  ERROR_VARIABLE log
  ECHO_ERROR_VARIABLE
  RESULT_VARIABLE status)

string(REGEX MATCH "stat::number_of_executed_units: *([0-9]+)" executed "${log}")
if(NOT executed)
  set(CMAKE_MATCH_1 unknown)
endif()
message(STATUS "fuzz_texttoint: ${CMAKE_MATCH_1} executions in ${seconds} s, exit status ${status}")
if(NOT status EQUAL 0)
  message(FATAL_ERROR "The fuzzer failed; replay the input it kept in ${ARTIFACTS} with\n"
                      "  ${FUZZER} ${ARTIFACTS}crash-...")
endif()
