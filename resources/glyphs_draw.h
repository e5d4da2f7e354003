// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QSize>

#include <array>

// Drawings of the button pictures and the application icon. The committed image files are
// made from these functions by make_glyphs, and tst_glyph redraws them to notice when the
// files and the code have drifted apart.

// Button pictures: a dark round face with a light symbol, on magenta (#FF00FF), which the
// buttons treat as transparent. They come out as 24-bit images, so a pixel is either fully
// magenta or fully opaque; size is the edge in pixels (24, or 48 for the "@2x" file).
QImage DrawStartGlyph(int size);
QImage DrawNextGlyph(int size);
QImage DrawStopGlyph(int size);
QImage DrawAutoGlyph(int size);
QImage DrawPauseGlyph(int size);

// The colour that stands for "transparent" in a button picture.
inline constexpr QRgb GlyphTransparentColor = 0xFFFF00FF;

struct GlyphDrawing {
    const char *fileName;  // base name of the file in resources/glyphs, without ".bmp"
    QImage (*draw)(int size);
};

inline constexpr std::array<GlyphDrawing, 5> ButtonGlyphs = {{
    {"start", DrawStartGlyph},
    {"next", DrawNextGlyph},
    {"stop", DrawStopGlyph},
    {"auto", DrawAutoGlyph},
    {"pause", DrawPauseGlyph},
}};

inline constexpr int GlyphSize = 24;

// The application icon: two columns of unequal height, the top of the taller one marked as
// the part the shorter one takes away (one subtraction step of Euclid's algorithm).
// ARGB32 with a real alpha channel; edges are snapped to whole pixels at every size.
QImage DrawAppIcon(int size);

// A premultiplied drawing in straight alpha, the same on every machine, as the image files
// keep it; fully transparent pixels come out as 0.
QImage StraightAlpha(const QImage &drawing);

// The picture on the left of the Windows installer's first and last pages (NSIS wants
// 164 x 314): the application icon at 128 pixels on a pale blue shade. The blending is
// done in integers here rather than by QPainter, so that the committed file is the same
// on every machine; it is opaque, 24 bits.
inline constexpr QSize InstallerPictureSize(164, 314);
QImage DrawInstallerPicture();

inline constexpr std::array<int, 7> AppIconSizes = {16, 24, 32, 48, 64, 128, 256};
