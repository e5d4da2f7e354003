# SPDX-License-Identifier: GPL-3.0-or-later
# The teacher's guide, docs/guide/guide-ru.md with the window's pictures of docs/pictures,
# made into guide-ru.pdf and a self-contained guide-ru.html by tools/guide at build time.
# EUCLID_GUIDE_FILES lists the two made files for the install rules and the Windows
# packages.
#
# The Windows build cannot run a tool it cross-builds, and the portable build's Qt has no
# PDF writer, so they take the files made by a build for this machine (scripts/windows.sh
# and scripts/portable.sh make them with the dev preset first).

set(euclid_guide_names guide-ru.pdf guide-ru.html)

if(WIN32 OR EUCLID_PORTABLE)
  set(EUCLID_GUIDE_DIR ${PROJECT_SOURCE_DIR}/build/doc CACHE PATH
      "Where the teacher's guide made by a build for this machine is taken from")
  set(EUCLID_GUIDE_FILES)
  foreach(name IN LISTS euclid_guide_names)
    if(NOT EXISTS ${EUCLID_GUIDE_DIR}/${name})
      message(FATAL_ERROR "No ${name} in EUCLID_GUIDE_DIR (${EUCLID_GUIDE_DIR}): "
                          "cmake --preset dev && cmake --build --preset dev --target euclid_guide "
                          "makes it")
    endif()
    list(APPEND EUCLID_GUIDE_FILES ${EUCLID_GUIDE_DIR}/${name})
  endforeach()
  # Nothing to make here; the install rules' documentation waits for this name.
  add_custom_target(euclid_guide)
  return()
endif()

add_subdirectory(${PROJECT_SOURCE_DIR}/tools/guide ${PROJECT_BINARY_DIR}/tools/guide)

# The guide is dated its version's day in the changelog (cmake/changelog.cmake; today's for a
# version with no entry yet) unless SOURCE_DATE_EPOCH says otherwise: the same source makes
# the same PDF on any day.
set(euclid_guide_day ${EUCLID_RELEASE_DATE})

set(euclid_guide_source ${PROJECT_SOURCE_DIR}/docs/guide/guide-ru.md)
# The pictures the guide shows, each a paragraph of its own "![...](path)" in the
# Markdown, so that the guide is made again when one changes; a missing one fails the tool.
file(STRINGS ${euclid_guide_source} euclid_guide_lines ENCODING UTF-8 REGEX "^!\\[.*\\]\\(.+\\)$")
set(euclid_guide_pictures)
foreach(line IN LISTS euclid_guide_lines)
  string(REGEX REPLACE "^.*\\((.+)\\)$" "\\1" path "${line}")
  get_filename_component(path ${PROJECT_SOURCE_DIR}/docs/guide/${path} ABSOLUTE)
  list(APPEND euclid_guide_pictures ${path})
endforeach()
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${euclid_guide_source})

set(euclid_guide_dir ${PROJECT_BINARY_DIR}/doc)
set(EUCLID_GUIDE_FILES)
foreach(name IN LISTS euclid_guide_names)
  list(APPEND EUCLID_GUIDE_FILES ${euclid_guide_dir}/${name})
endforeach()
add_custom_command(OUTPUT ${EUCLID_GUIDE_FILES}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${euclid_guide_dir}
  COMMAND euclid_guide_tool ${euclid_guide_source} ${EUCLID_GUIDE_FILES} ${euclid_guide_day}
  DEPENDS euclid_guide_tool ${euclid_guide_source} ${euclid_guide_pictures}
  COMMENT "Making the teacher's guide (PDF and HTML)"
  VERBATIM)
add_custom_target(euclid_guide ALL DEPENDS ${EUCLID_GUIDE_FILES})
