// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/devicetext.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QRawFont>
#include <QtEndian>

namespace {

// Offset of usWeightClass in the OpenType OS/2 table, and its semi-bold: OpenType's scale
// of 100 to 900, which Qt 6's QFont::Weight shares and Qt 5's (0 to 99) does not.
constexpr qsizetype kWeightClassOffset = 4;
constexpr quint16 kSemiBoldWeightClass = 600;
// Qt draws glyphs from this many device pixels up as outlines (QT_MAX_CACHED_GLYPH_SIZE).
constexpr int kLargestRasterisedGlyph = 64;

qreal Ratio(const QPainter &painter)
{
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

qreal PixelSize(const QFont &font, const QPaintDevice &device)
{
    return font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF() * device.logicalDpiY() / 72.0;
}

// The painter's font at ratio times its size; the point size is what carries a fraction of
// a pixel, converted back at the device's resolution.
QFont DeviceFont(const QPainter &painter, qreal ratio)
{
    QFont font = painter.font();
    font.setPointSizeF(PixelSize(font, *painter.device()) * ratio * 72.0
                       / painter.device()->logicalDpiY());
    if (font.letterSpacingType() == QFont::AbsoluteSpacing)
        font.setLetterSpacing(QFont::AbsoluteSpacing, font.letterSpacing() * ratio);
    font.setWordSpacing(font.wordSpacing() * ratio);
    return font;
}

// Bold asked of a face whose file is not bold: FreeType emboldens its glyphs as it
// rasterises them, but the outlines Qt draws large glyphs from are not emboldened.
bool EmboldenedOutlines(const QFont &font, qreal devicePixels)
{
    const int largest = qEnvironmentVariableIntValue("QT_MAX_CACHED_GLYPH_SIZE");
    if (!font.bold() || devicePixels < (largest > 0 ? largest : kLargestRasterisedGlyph))
        return false;
    const QByteArray os2 = QRawFont::fromFont(font).fontTable("OS/2");
    if (os2.size() < kWeightClassOffset + 2)
        return false;
    const auto weight = qFromBigEndian<quint16>(os2.constData() + kWeightClassOffset);
    return weight < kSemiBoldWeightClass;
}

// The text's outline, thickened as FreeType thickens a glyph: each stroke a twenty-fourth
// of the character height wider.
void DrawEmboldened(QPainter &painter, const QPointF &baseline, const QString &text,
                    qreal devicePixels)
{
    QPainterPath path;
    path.addText(baseline, painter.font(), text);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(painter.pen().color(), devicePixels / 24.0, Qt::SolidLine,
                        Qt::FlatCap, Qt::MiterJoin));
    painter.setBrush(painter.pen().color());
    painter.drawPath(path);
}

// Draws at the device's own pixels: the painter's transform is undone by the caller.
void DrawAtDevice(QPainter &painter, const QPointF &baseline, const QString &text)
{
    const qreal pixels = PixelSize(painter.font(), *painter.device());
    if (EmboldenedOutlines(painter.font(), pixels))
        DrawEmboldened(painter, baseline, text, pixels);
    else
        painter.drawText(baseline, text);
}

} // namespace

void DrawDeviceText(QPainter &painter, const QPointF &baseline, const QString &text)
{
    const qreal ratio = Ratio(painter);
    painter.save();
    if (ratio != 1.0) {
        painter.setFont(DeviceFont(painter, ratio));
        painter.scale(1 / ratio, 1 / ratio);
    }
    DrawAtDevice(painter, baseline * ratio, text);
    painter.restore();
}

void DrawDeviceText(QPainter &painter, const QRectF &rect, int flags, const QString &text)
{
    const qreal ratio = Ratio(painter);
    painter.save();
    if (ratio != 1.0) {
        painter.setFont(DeviceFont(painter, ratio));
        painter.scale(1 / ratio, 1 / ratio);
    }
    // One line, placed as drawText places it.
    const QRectF area(rect.topLeft() * ratio, rect.size() * ratio);
    const QRectF placed = painter.boundingRect(area, flags, text);
    const QFontMetricsF metrics(painter.font(), painter.device());
    DrawAtDevice(painter, QPointF(placed.left(), placed.top() + metrics.ascent()), text);
    painter.restore();
}
