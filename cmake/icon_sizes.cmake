# SPDX-License-Identifier: GPL-3.0-or-later
# The sizes the application icon is drawn in (resources/icons/euclid-<size>.png): compiled
# into the program, installed into the hicolor theme, packed into the Windows .ico, and
# checked by the install and package tests, which include this file too. The drawing code
# has them as AppIconSizes (resources/glyphs_draw.h); resources/resources.cmake stops the
# configure when the two lists differ.
set(euclid_icon_sizes 16 24 32 48 64 128 256)
