// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>

// Line metrics as the classic desktop measures them: from the face's Windows ascent and
// descent, each rounded to whole pixels. A label "as high as its text" is ascent + descent
// high and writes its text on the baseline ascent pixels below its top. Qt may measure
// the same face by its typographic metrics instead, which are smaller for some faces
// (Tahoma among them), so designed layouts would not fit.
//
// The average character width is the face's own figure too, the one classic dialogs are
// laid out in: Qt's differs between its font engines.
struct TextMetrics {
    int ascent = 0;
    int descent = 0;
    int averageCharWidth = 0;
    int height() const { return ascent + descent; }
};

TextMetrics ClassicTextMetrics(const QFont &font);
