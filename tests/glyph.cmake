# SPDX-License-Identifier: GPL-3.0-or-later
# tst_glyph redraws the button pictures and icons to check that the committed files are
# still what the drawing code makes.
if(TARGET tst_glyph AND TARGET glyph_drawing)
  target_link_libraries(tst_glyph PRIVATE glyph_drawing)
endif()
