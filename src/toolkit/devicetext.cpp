// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/devicetext.h"

#include <QPaintDevice>
#include <QPainter>

namespace {

qreal Ratio(const QPainter &painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

// The painter's font at ratio times its size; the point size is what carries a fraction of
// a pixel, converted back at the device's resolution.
QFont DeviceFont(const QPainter &painter, qreal ratio)
{
    QFont font = painter.font();
    const qreal pixels = font.pixelSize() > 0
                             ? font.pixelSize()
                             : font.pointSizeF() * painter.device()->logicalDpiY() / 72.0;
    font.setPointSizeF(pixels * ratio * 72.0 / painter.device()->logicalDpiY());
    if (font.letterSpacingType() == QFont::AbsoluteSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() * ratio);
    font.setWordSpacing(font.wordSpacing() * ratio);
    return font;
}

} // namespace

void DrawDeviceText(QPainter &painter, const QPointF &baseline, const QString &text)
{
    const qreal ratio = Ratio(painter);
    if (ratio == 1.0) {
        painter.drawText(baseline, text);
        return;
    }
    painter.save();
    painter.setFont(DeviceFont(painter, ratio));
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawText(baseline * ratio, text);
    painter.restore();
}

void DrawDeviceText(QPainter &painter, const QRectF &rect, int flags, const QString &text)
{
    const qreal ratio = Ratio(painter);
    if (ratio == 1.0) {
        painter.drawText(rect, flags, text);
        return;
    }
    painter.save();
    painter.setFont(DeviceFont(painter, ratio));
    painter.scale(1 / ratio, 1 / ratio);
    painter.drawText(QRectF(rect.topLeft() * ratio, rect.size() * ratio), flags, text);
    painter.restore();
}
