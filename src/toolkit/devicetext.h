// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QPainter;
class QPointF;
class QRectF;

// Text drawn with a font made for the device's own pixels. On a scaled screen Qt draws a
// font of the logical size through a scaling transform, and FreeType then emboldens a face
// without a bold of its own by the amount that suits the logical size: at 150 % such bold
// text reads as regular. A font of the scaled size drawn without the transform is
// emboldened, like the rest of it, as on a screen of that size. Glyphs too large for Qt to
// rasterise them through FreeType are drawn from outlines thickened the same way. At a
// ratio of 1 and a common size this is plain drawText.
void DrawDeviceText(QPainter &painter, const QPointF &baseline, const QString &text);
void DrawDeviceText(QPainter &painter, const QRectF &rect, int flags, const QString &text);
