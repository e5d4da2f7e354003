// SPDX-License-Identifier: GPL-3.0-only
// The drawing is adapted from Qt 6.4's Fusion style (qtbase/src/widgets/styles/
// qfusionstyle.cpp and qfusionstyle_p_p.h), Copyright (C) 2016 The Qt Company Ltd.,
// used under the GNU General Public License version 3 (only that version, as Qt offers
// it), which the program as a whole is distributed under too.
#include "toolkit/scrollbarstyle.h"

#include <QApplication>
#include <QPainter>
#include <QPixmap>
#include <QStyleOption>

namespace {

// Paints a scroll bar in layers: groove, handle, then the two arrow buttons, each when the option
// lists it. The helpers derive the colours from the option's palette, and the places of the parts
// come from subControlRect(). Transient bars and other controls go to the base style. The handle's
// gradients fill the buttons too, so they are built even when the handle itself is not drawn.
const QColor kInnerContrastLine(255, 255, 255, 30);

// Mixes factor percent of a with the rest of b and keeps a's alpha. Each share is truncated on its
// own, so a mix can come out one lower than expected: 101 with 101 at 40 gives 40 + 60 = 100.
QColor MergedColors(const QColor &a, const QColor &b, int factor)
{
    QColor merged = a;
    merged.setRed((a.red() * factor) / 100 + (b.red() * (100 - factor)) / 100);
    merged.setGreen((a.green() * factor) / 100 + (b.green() * (100 - factor)) / 100);
    merged.setBlue((a.blue() * factor) / 100 + (b.blue() * (100 - factor)) / 100);
    return merged;
}

// Lightens the palette's button colour, more so when it is dark, and cuts its saturation by a
// quarter. A grey value of 120 gives lighter(110); from 180 upwards the quotient is zero or
// negative, and qMax holds it at lighter(101).
QColor ButtonColor(const QPalette &palette)
{
    QColor color = palette.button().color();
    const int gray = qGray(color.rgb());
    color = color.lighter(100 + qMax(1, (180 - gray) / 6));
    color.setHsv(color.hue(), color.saturation() * 0.75, color.value());
    return color;
}

QColor Outline(const QPalette &palette)
{
    // A textured brush has no single colour to darken, so black stands in for it.
    if (palette.window().style() == Qt::TexturePattern)
        return QColor(0, 0, 0, 160);
    return palette.window().color().darker(140);
}

// The arrow is drawn into a pixmap of the button's size first: blending that pixmap gives
// other edge pixels than drawing the triangle straight onto the bar would.
void DrawArrow(Qt::ArrowType type, QPainter *painter, const QStyleOption *option,
               const QRect &rect, const QColor &color)
{
    // A pixmap of no size could not be painted on.
    if (rect.isEmpty())
        return;
    const qreal dpi = QCoreApplication::testAttribute(Qt::AA_Use96Dpi)
                          ? 96 : option->fontMetrics.fontDpi();
    // The arrow's box grows with the font's resolution: 14 x 8 at 96 dpi, 21 x 12 at 144. The
    // smaller side, limited by the button, becomes the length of the triangle's base.
    const int arrowWidth = int(14 * dpi / 96);
    const int arrowHeight = int(8 * dpi / 96);
    const int size = qMin(qMin(arrowHeight, arrowWidth), qMin(rect.height(), rect.width()));

    // The pixmap is sized in device pixels but carries the ratio, so the drawing below stays in
    // logical coordinates and is sharp on a scaled screen.
    const qreal pixelRatio = qApp->devicePixelRatio();
    QPixmap pixmap(rect.size() * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);

    // Integer division: at 96 dpi with size 8 the height is 8 * 8 / 14 = 4, giving an 8 x 4 arrow.
    // Sideways arrows swap the two.
    QRectF arrowRect(0, 0, size, arrowHeight * size / arrowWidth);
    if (type == Qt::LeftArrow || type == Qt::RightArrow)
        arrowRect = arrowRect.transposed();
    // Centred relative to the pixmap, whose origin is the button's corner, not the bar's.
    arrowRect.moveTo((rect.width() - arrowRect.width()) / 2.0,
                     (rect.height() - arrowRect.height()) / 2.0);
    QPolygonF triangle;
    switch (type) {
    case Qt::DownArrow:
        triangle << arrowRect.topLeft() << arrowRect.topRight()
                 << QPointF(arrowRect.center().x(), arrowRect.bottom());
        break;
    case Qt::RightArrow:
        triangle << arrowRect.topLeft() << arrowRect.bottomLeft()
                 << QPointF(arrowRect.right(), arrowRect.center().y());
        break;
    case Qt::LeftArrow:
        triangle << arrowRect.topRight() << arrowRect.bottomRight()
                 << QPointF(arrowRect.left(), arrowRect.center().y());
        break;
    default:
        triangle << arrowRect.bottomLeft() << arrowRect.bottomRight()
                 << QPointF(arrowRect.center().x(), arrowRect.top());
        break;
    }
    QPainter arrowPainter(&pixmap);
    arrowPainter.setPen(Qt::NoPen);
    arrowPainter.setBrush(color);
    arrowPainter.setRenderHint(QPainter::Antialiasing);
    arrowPainter.drawPolygon(triangle);
    // Painting on the pixmap has to end before the pixmap is drawn from.
    arrowPainter.end();

    painter->drawPixmap(rect, pixmap);
}

} // namespace

// Built on the application's style by name, as the page control's proxy is: the rest of
// the bar (its size, its parts' places, how it reacts) stays that style's.
ScrollBarStyle::ScrollBarStyle()
    : QProxyStyle(QApplication::style()->name())
{
}

void ScrollBarStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                        QPainter *painter, const QWidget *widget) const
{
    // Null when the option is not a slider's, which the test below relies on.
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    // A transient bar (one that fades in over the content) is not the window's classic bar.
    if (control != CC_ScrollBar || !bar || proxy()->styleHint(SH_ScrollBar_Transient, option, widget)) {
        QProxyStyle::drawComplexControl(control, option, painter, widget);
        return;
    }
    painter->save();
    const bool horizontal = bar->orientation == Qt::Horizontal;
    const bool sunken = bar->state & State_Sunken;
    // Asked through proxy(), so a style wrapped around this one can still move the parts.
    const QRect subLine = proxy()->subControlRect(control, bar, SC_ScrollBarSubLine, widget);
    const QRect addLine = proxy()->subControlRect(control, bar, SC_ScrollBarAddLine, widget);
    const QRect slider = proxy()->subControlRect(control, bar, SC_ScrollBarSlider, widget);
    const QRect groove = proxy()->subControlRect(control, bar, SC_ScrollBarGroove, widget);
    const QRect rect = option->rect;

    const QColor buttonColor = ButtonColor(option->palette);
    const QColor gradientStartColor = buttonColor.lighter(118);
    const QColor gradientStopColor = buttonColor;
    QColor alphaOutline = Outline(option->palette);
    // Replaces whatever alpha Outline() returned, that of its black included.
    alphaOutline.setAlpha(180);
    QColor arrowColor = option->palette.windowText().color();
    arrowColor.setAlpha(160);

    if (bar->subControls & SC_ScrollBarGroove) {
        // The shading runs across the bar's thickness: top to bottom on a horizontal bar, left to
        // right on a vertical one.
        QLinearGradient gradient(rect.center().x(), rect.top(), rect.center().x(), rect.bottom());
        if (!horizontal)
            gradient = QLinearGradient(rect.left(), rect.center().y(), rect.right(), rect.center().y());
        gradient.setColorAt(0, buttonColor.darker(107));
        gradient.setColorAt(0.1, buttonColor.darker(105));
        gradient.setColorAt(0.9, buttonColor.darker(105));
        gradient.setColorAt(1, buttonColor.darker(107));

        painter->save();
        painter->fillRect(rect, gradient);
        painter->setPen(alphaOutline);
        if (horizontal)
            painter->drawLine(rect.topLeft(), rect.topRight());
        else
            painter->drawLine(rect.topLeft(), rect.bottomLeft());
        QColor subtleEdge = alphaOutline;
        subtleEdge.setAlpha(40);
        painter->setPen(subtleEdge);
        painter->setBrush(Qt::NoBrush);
        // The clip leaves just the top and left lines of the frame. For a 10 x 10 groove at 0,0
        // the lines fall at x 1 and 9 and y 0 and 9, while the clip ends at x 8 and y 6.
        painter->setClipRect(groove.adjusted(1, 0, -1, -3));
        painter->drawRect(groove.adjusted(1, 0, -1, -1));
        // Also drops the clip, which would otherwise cut off the handle and the buttons.
        painter->restore();
    }

    // The handle's gradients, which the arrow buttons are filled with too, run across the
    // handle's rectangle wherever the buttons are.
    QLinearGradient gradient(slider.center().x(), slider.top(), slider.center().x(), slider.bottom());
    if (!horizontal)
        gradient = QLinearGradient(slider.left(), slider.center().y(), slider.right(), slider.center().y());
    QLinearGradient highlightedGradient = gradient;
    const QColor midColor2 = MergedColors(gradientStartColor, gradientStopColor, 40);
    gradient.setColorAt(0, buttonColor.lighter(108));
    gradient.setColorAt(1, buttonColor);
    highlightedGradient.setColorAt(0, gradientStartColor.darker(102));
    highlightedGradient.setColorAt(1, gradientStopColor.lighter(102));

    if (bar->subControls & SC_ScrollBarSlider) {
        // The state flags describe the bar as a whole; activeSubControls tells which part they
        // concern, so both are needed.
        const bool active = bar->activeSubControls & SC_ScrollBarSlider;
        painter->setPen(QPen(alphaOutline));
        // Pressed is tested before hovered, since a pressed handle is usually under the mouse as
        // well.
        if (active && (option->state & State_Sunken))
            painter->setBrush(midColor2);
        else if (active && (option->state & State_MouseOver))
            painter->setBrush(highlightedGradient);
        else
            painter->setBrush(gradient);
        // drawRect() with a pen reaches one pixel beyond the rectangle's width and height. A
        // vertical handle on rows 20 to 49 therefore gets its outline on rows 19 and 50, just
        // outside it.
        painter->drawRect(slider.adjusted(horizontal ? -1 : 0, horizontal ? 0 : -1,
                                          horizontal ? 0 : 1, horizontal ? 1 : 0));
        // Still with the handle's brush: the inner line's rectangle is filled once more.
        painter->setPen(kInnerContrastLine);
        // In the same example this line falls on rows 20 and 49, directly inside the outline.
        painter->drawRect(slider.adjusted(horizontal ? 0 : 1, horizontal ? 1 : 0, -1, -1));
    }

    // The separator lines between the buttons and the groove are drawn along the handle's
    // rectangle stretched to each button.
    QRect separator = slider;
    // Drawn after the handle: where the two touch, the handle's outline lies on the button's edge
    // row, and this fill covers it before the separator is drawn.
    if (bar->subControls & SC_ScrollBarSubLine) {
        const bool active = bar->activeSubControls & SC_ScrollBarSubLine;
        if (active && sunken)
            painter->setBrush(gradientStopColor);
        else if (active)
            painter->setBrush(highlightedGradient);
        else
            painter->setBrush(gradient);
        painter->setPen(Qt::NoPen);
        // Leaves out the bar's first row or column, where the groove's edge line runs.
        painter->drawRect(subLine.adjusted(horizontal ? 0 : 1, horizontal ? 1 : 0, 0, 0));
        painter->setPen(QPen(alphaOutline));
        // Right to left, this button sits at the right end, so its left edge is the one facing the
        // groove.
        if (horizontal && option->direction == Qt::RightToLeft) {
            separator.setLeft(subLine.left());
            painter->drawLine(separator.topLeft(), separator.bottomLeft());
        } else if (horizontal) {
            separator.setRight(subLine.right());
            painter->drawLine(separator.topRight(), separator.bottomRight());
        } else {
            separator.setBottom(subLine.bottom());
            painter->drawLine(separator.bottomLeft(), separator.bottomRight());
        }

        // Stops short of the separator: for a vertical button on rows 0 to 15 the separator is on
        // row 15 and the inner line ends on row 14.
        const QRect upRect = subLine.adjusted(horizontal ? 0 : 1, horizontal ? 1 : 0,
                                              horizontal ? -2 : -1, horizontal ? -1 : -2);
        painter->setBrush(Qt::NoBrush);
        painter->setPen(kInnerContrastLine);
        painter->drawRect(upRect);
        Qt::ArrowType arrow = Qt::UpArrow;
        if (horizontal)
            arrow = option->direction == Qt::LeftToRight ? Qt::LeftArrow : Qt::RightArrow;
        DrawArrow(arrow, painter, option, upRect, arrowColor);
    }

    if (bar->subControls & SC_ScrollBarAddLine) {
        const bool active = bar->activeSubControls & SC_ScrollBarAddLine;
        if (active && sunken)
            painter->setBrush(gradientStopColor);
        else if (active)
            painter->setBrush(midColor2);
        else
            painter->setBrush(gradient);
        painter->setPen(Qt::NoPen);
        painter->drawRect(addLine.adjusted(horizontal ? 0 : 1, horizontal ? 1 : 0, 0, 0));
        painter->setPen(QPen(alphaOutline));
        if (horizontal && option->direction == Qt::LeftToRight) {
            // The edge moved for the other button does not matter, as the line drawn here uses
            // only the edge just set.
            separator.setLeft(addLine.left());
            painter->drawLine(separator.topLeft(), separator.bottomLeft());
        } else if (horizontal) {
            separator.setRight(addLine.right());
            painter->drawLine(separator.topRight(), separator.bottomRight());
        } else {
            separator.setTop(addLine.top());
            painter->drawLine(separator.topLeft(), separator.topRight());
        }

        // Here the separator of a vertical bar is on the button's first row, so the inner line
        // starts one row below it.
        const QRect downRect = addLine.adjusted(1, 1, -1, -1);
        painter->setPen(kInnerContrastLine);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(downRect);
        Qt::ArrowType arrow = Qt::DownArrow;
        if (horizontal)
            arrow = option->direction == Qt::LeftToRight ? Qt::RightArrow : Qt::LeftArrow;
        DrawArrow(arrow, painter, option, downRect, arrowColor);
    }
    painter->restore();
}
