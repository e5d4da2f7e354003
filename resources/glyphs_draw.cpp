// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs_draw.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

#include <cmath>

namespace {

// Every button picture is drawn on a 24-unit grid; at 48 pixels a unit is two pixels, so the
// straight edges that sit on whole units stay sharp in both files.
constexpr qreal GridUnits = 24.0;
constexpr QPointF FaceCentre(12.0, 12.0);
constexpr qreal FaceRadius = 11.0;

const QColor FaceTop(0x5A, 0x62, 0x6B);
const QColor FaceBottom(0x23, 0x27, 0x2C);
const QColor SymbolColor(Qt::white);
const QColor ClockFaceColor(0xD6, 0xD6, 0xD6);
const QColor ClockHandColor(0x2B, 0x30, 0x36);

// A pixel that the face covers by less than half becomes magenta, every other pixel takes the
// face's own colour at full strength. Blending the rim with magenta instead would leave a pink
// ring around the button on any background that is not magenta.
QImage FlattenOntoTransparentColor(const QImage &drawing)
{
    const QImage straight = StraightAlpha(drawing);
    QImage picture(straight.size(), QImage::Format_RGB888);
    for (int y = 0; y < straight.height(); ++y) {
        const auto *source = reinterpret_cast<const QRgb *>(straight.constScanLine(y));
        for (int x = 0; x < straight.width(); ++x) {
            const QRgb pixel = source[x];
            picture.setPixel(x, y, qAlpha(pixel) < 128 ? GlyphTransparentColor : qRgb(qRed(pixel), qGreen(pixel), qBlue(pixel)));
        }
    }
    return picture;
}

// Paints the face, then lets paintSymbol draw on it in grid units. The symbol is antialiased
// against the face only, never against the transparent colour.
template <typename PaintSymbol>
QImage DrawButtonPicture(int size, PaintSymbol paintSymbol)
{
    QImage drawing(size, size, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(Qt::transparent);
    {
        QPainter painter(&drawing);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / GridUnits, size / GridUnits);

        QLinearGradient shade(0.0, FaceCentre.y() - FaceRadius, 0.0, FaceCentre.y() + FaceRadius);
        shade.setColorAt(0.0, FaceTop);
        shade.setColorAt(1.0, FaceBottom);
        painter.setPen(Qt::NoPen);
        painter.setBrush(shade);
        painter.drawEllipse(FaceCentre, FaceRadius, FaceRadius);

        paintSymbol(painter);
    }
    return FlattenOntoTransparentColor(drawing);
}

} // namespace

QImage DrawStartGlyph(int size)
{
    return DrawButtonPicture(size, [](QPainter &painter) {
        // The outline pen rounds the tips; the upright edge lands on x = 9.
        const QPolygonF triangle({{9.5, 7.0}, {9.5, 17.0}, {17.5, 12.0}});
        painter.setPen(QPen(SymbolColor, 1.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(SymbolColor);
        painter.drawPolygon(triangle);
    });
}

QImage DrawNextGlyph(int size)
{
    return DrawButtonPicture(size, [](QPainter &painter) {
        const QPolygonF chevron({{10.0, 7.0}, {15.0, 12.0}, {10.0, 17.0}});
        painter.setPen(QPen(SymbolColor, 3.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPolyline(chevron);
    });
}

QImage DrawStopGlyph(int size)
{
    return DrawButtonPicture(size, [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(SymbolColor);
        painter.drawRect(QRectF(8.0, 8.0, 8.0, 8.0));
    });
}

QImage DrawAutoGlyph(int size)
{
    return DrawButtonPicture(size, [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(ClockFaceColor);
        painter.drawEllipse(FaceCentre, 8.0, 8.0);

        // Hands two units wide centred on the face, so they cover whole pixels: the minute hand
        // at twelve, the hour hand at three.
        QPainterPath hands;
        hands.moveTo(12.0, 6.0);
        hands.lineTo(12.0, 12.0);
        hands.lineTo(16.5, 12.0);
        painter.setPen(QPen(ClockHandColor, 2.0, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(hands);
    });
}

QImage DrawPauseGlyph(int size)
{
    return DrawButtonPicture(size, [](QPainter &painter) {
        painter.setPen(Qt::NoPen);
        painter.setBrush(SymbolColor);
        painter.drawRect(QRectF(8.0, 7.0, 3.0, 10.0));
        painter.drawRect(QRectF(13.0, 7.0, 3.0, 10.0));
    });
}

QImage DrawAppIcon(int size)
{
    // Laid out on a 16-unit grid. Each edge is rounded to a whole pixel, which keeps the
    // columns sharp at sizes where a unit is a fraction of a pixel (24 px: 1.5).
    const auto snap = [size](qreal units) { return std::round(units * size / 16.0); };
    const auto box = [&snap](qreal left, qreal top, qreal right, qreal bottom) {
        return QRectF(QPointF(snap(left), snap(top)), QPointF(snap(right), snap(bottom)));
    };
    const qreal corner = size / 16.0 * 0.5;

    QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
    icon.fill(Qt::transparent);
    {
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);

        QLinearGradient tileShade(0.0, 0.0, 0.0, size);
        tileShade.setColorAt(0.0, QColor(0x4A, 0x8F, 0xE0));
        tileShade.setColorAt(1.0, QColor(0x1E, 0x4F, 0x9C));
        painter.setBrush(tileShade);
        painter.drawRoundedRect(QRectF(0, 0, size, size), size * 3.0 / 16.0, size * 3.0 / 16.0);

        const QColor remainder(Qt::white);
        const QColor subtrahend(0xFF, 0xB0, 0x2E);

        // The taller column a: what stays after the step, and the part equal to b above it.
        painter.setBrush(remainder);
        painter.drawRoundedRect(box(3, 8, 7, 13), corner, corner);
        painter.setBrush(subtrahend);
        painter.drawRoundedRect(box(3, 3, 7, 7), corner, corner);
        // The shorter column b.
        painter.drawRoundedRect(box(9, 9, 13, 13), corner, corner);
    }
    return StraightAlpha(icon);
}

QImage DrawInstallerPicture()
{
    constexpr int width = InstallerPictureSize.width();
    constexpr int height = InstallerPictureSize.height();
    // From almost white at the top to the pale blue of a window's selection at the
    // bottom: the page's text stands beside it on white.
    constexpr int top[3] = {0xF4, 0xF8, 0xFD};
    constexpr int bottom[3] = {0xC6, 0xDB, 0xF5};
    constexpr int IconSize = 128;
    const QImage icon = DrawAppIcon(IconSize);
    const QPoint iconOrigin((width - IconSize) / 2, 56);

    QImage picture(width, height, QImage::Format_RGB888);
    for (int y = 0; y < height; ++y) {
        const auto shade = [y](int from, int to) { return (from * (height - 1 - y) + to * y + (height - 1) / 2) / (height - 1); };
        const QRgb background = qRgb(shade(top[0], bottom[0]), shade(top[1], bottom[1]), shade(top[2], bottom[2]));
        for (int x = 0; x < width; ++x) {
            const QPoint inIcon = QPoint(x, y) - iconOrigin;
            QRgb pixel = background;
            if (icon.rect().contains(inIcon)) {
                const QRgb over = icon.pixel(inIcon);
                const int alpha = qAlpha(over);
                const auto blend = [alpha](int front, int back) { return (front * alpha + back * (255 - alpha) + 127) / 255; };
                pixel = qRgb(blend(qRed(over), qRed(background)), blend(qGreen(over), qGreen(background)),
                             blend(qBlue(over), qBlue(background)));
            }
            picture.setPixel(x, y, pixel);
        }
    }
    return picture;
}

// Qt's own conversion divides by alpha through the processor's approximate reciprocal, whose
// last bits differ between processor makers: where the exact quotient ends in one half, one
// machine rounds up and another down, and a file written on one would not be what the other
// draws. Rounding the exact quotient here gives the same pixels on every machine.
QImage StraightAlpha(const QImage &drawing)
{
    const QImage premultiplied = drawing.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage straight(premultiplied.size(), QImage::Format_ARGB32);
    const auto unpremultiplied = [](int channel, int alpha) { return (channel * 255 + alpha / 2) / alpha; };
    for (int y = 0; y < premultiplied.height(); ++y) {
        const auto *source = reinterpret_cast<const QRgb *>(premultiplied.constScanLine(y));
        auto *target = reinterpret_cast<QRgb *>(straight.scanLine(y));
        for (int x = 0; x < premultiplied.width(); ++x) {
            const QRgb pixel = source[x];
            const int alpha = qAlpha(pixel);
            target[x] = alpha == 0 ? 0
                                   : qRgba(unpremultiplied(qRed(pixel), alpha), unpremultiplied(qGreen(pixel), alpha),
                                           unpremultiplied(qBlue(pixel), alpha), alpha);
        }
    }
    return straight;
}
