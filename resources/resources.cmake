# SPDX-License-Identifier: GPL-3.0-or-later
# Button pictures and application icons, compiled into euclid_app as Qt resources and read
# as ":/glyphs/<name>.bmp" and ":/icons/euclid-<size>.png"; and the picture of the Windows
# installer's first and last pages, windows/installer-picture.bmp, which makensis reads.
#
# The image files are generated and committed. After changing glyphs_draw.cpp, rebuild them
# with
#   cmake --build <build> --target regenerate_glyphs
# or by hand
#   cmake --build <build> --target make_glyphs && <build>/resources/make_glyphs <outdir>
# and commit the result; tst_glyph fails while the files and the drawing code disagree.

set(euclid_resources_dir ${PROJECT_SOURCE_DIR}/resources)

set(euclid_glyph_names start next stop auto pause)
# euclid_icon_sizes comes from cmake/icon_sizes.cmake. The drawing code keeps its own copy
# for make_glyphs and tst_glyph: a configure that finds the two apart stops here, before a
# size is drawn that nothing installs, or installed that nothing draws.
file(STRINGS ${euclid_resources_dir}/glyphs_draw.h euclid_drawn_sizes REGEX "AppIconSizes = {")
string(REGEX MATCH "{([0-9, ]*)}" euclid_drawn_sizes "${euclid_drawn_sizes}")
string(REGEX REPLACE "[ {}]" "" euclid_drawn_sizes "${euclid_drawn_sizes}")
string(REPLACE "," ";" euclid_drawn_sizes "${euclid_drawn_sizes}")
if(NOT euclid_drawn_sizes STREQUAL euclid_icon_sizes)
  message(FATAL_ERROR "AppIconSizes in resources/glyphs_draw.h (${euclid_drawn_sizes}) differs "
                      "from euclid_icon_sizes in cmake/icon_sizes.cmake (${euclid_icon_sizes})")
endif()

set(euclid_resource_files)
foreach(name IN LISTS euclid_glyph_names)
  list(APPEND euclid_resource_files
       ${euclid_resources_dir}/glyphs/${name}.bmp
       ${euclid_resources_dir}/glyphs/${name}@2x.bmp)
endforeach()
foreach(size IN LISTS euclid_icon_sizes)
  list(APPEND euclid_resource_files ${euclid_resources_dir}/icons/euclid-${size}.png)
endforeach()

# The resource list as rcc reads it, each file under its name below resources/. It is
# written only when it changes, so a configure alone rebuilds nothing.
set(euclid_qrc_entries)
foreach(file IN LISTS euclid_resource_files)
  file(RELATIVE_PATH name ${euclid_resources_dir} ${file})
  string(APPEND euclid_qrc_entries "    <file alias=\"${name}\">${file}</file>\n")
endforeach()
set(euclid_qrc ${CMAKE_CURRENT_BINARY_DIR}/euclid_resources.qrc)
file(CONFIGURE OUTPUT ${euclid_qrc}
     CONTENT "<RCC>\n  <qresource prefix=\"/\">\n${euclid_qrc_entries}  </qresource>\n</RCC>\n"
     @ONLY)
# The form of qt_add_resources that Qt 5.15 and Qt 6 share. Its compiled resources register
# themselves from a static initialiser that nothing calls by name, which the linker would
# drop from a static library; as an object library's objects, linked into every executable
# that links euclid_app, they are always kept.
qt_add_resources(euclid_resource_sources ${euclid_qrc})
add_library(euclid_resources OBJECT ${euclid_resource_sources})
target_link_libraries(euclid_resources PRIVATE Qt::Core)
target_link_libraries(euclid_app INTERFACE "$<TARGET_OBJECTS:euclid_resources>")
add_dependencies(euclid_app euclid_resources)

# The drawing code, shared by the generator and by tst_glyph.
add_library(glyph_drawing STATIC EXCLUDE_FROM_ALL
  ${euclid_resources_dir}/glyphs_draw.cpp
  ${euclid_resources_dir}/glyphs_draw.h)
target_include_directories(glyph_drawing PUBLIC ${euclid_resources_dir})
target_link_libraries(glyph_drawing PUBLIC Qt::Gui)

add_executable(make_glyphs EXCLUDE_FROM_ALL ${euclid_resources_dir}/make_glyphs.cpp)
target_link_libraries(make_glyphs PRIVATE glyph_drawing)
set_target_properties(make_glyphs PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/resources)

add_custom_target(regenerate_glyphs
  COMMAND make_glyphs ${euclid_resources_dir}
  COMMENT "Redrawing the button pictures and icons in ${euclid_resources_dir}"
  VERBATIM)
