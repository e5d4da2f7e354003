// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/classicstyle.h"

#include <QPainter>
#include <QStyleOption>
#include <QTabWidget>

#include <algorithm>
#include <cmath>

namespace {

// Flat colours only: a bar drawn without gradients and anti-aliasing comes out to the same
// pixels wherever it is drawn.
const QColor kGroove(0xE3, 0xE3, 0xE3);
const QColor kFace(0xF0, 0xF0, 0xF0);
const QColor kFaceHovered(0xFF, 0xFF, 0xFF);
const QColor kFacePressed(0xD0, 0xD0, 0xD0);
const QColor kEdge(0xBC, 0xBC, 0xBC);
const QColor kArrow(0x50, 0x50, 0x50);
const QColor kArrowDisabled(0xBE, 0xBE, 0xBE);

// The arrow's width at scale 1, in pixels; its height is half its width, rounded up.
constexpr int kArrowWidth = 7;

bool CanScroll(const QStyleOptionSlider &bar)
{
    return (bar.state & QStyle::State_Enabled) && bar.minimum != bar.maximum;
}

QColor FaceColor(const QStyleOptionSlider &bar, QStyle::SubControl part)
{
    if (!CanScroll(bar) || !(bar.activeSubControls & part))
        return kFace;
    if (bar.state & QStyle::State_Sunken)
        return kFacePressed;
    if (bar.state & QStyle::State_MouseOver)
        return kFaceHovered;
    return kFace;
}

// How many device pixels one of the painter's pixels covers.
qreal DeviceScale(const QPainter *painter)
{
    const qreal scale = painter->deviceTransform().m11();
    return scale > 0 ? scale : 1.0;
}

// A filled triangle centred in area, pointing its way, built row by row of whole device
// pixels: an odd width keeps the tip on one pixel and both flanks in even steps.
void DrawArrow(QPainter *painter, const QRectF &area, Qt::ArrowType direction, const QColor &color)
{
    const qreal scale = DeviceScale(painter);
    int width = int(std::lround(kArrowWidth * scale));
    if (width % 2 == 0)
        --width;
    const int height = (width + 1) / 2;
    const bool upright = direction == Qt::UpArrow || direction == Qt::DownArrow;
    const QPointF centre = area.center() * scale;
    // The arrow's bounding box in device pixels, across and along the direction it points.
    const qreal across = std::round((upright ? centre.x() : centre.y()) - width / 2.0);
    const qreal along = std::round((upright ? centre.y() : centre.x()) - height / 2.0);
    const bool tipFirst = direction == Qt::UpArrow || direction == Qt::LeftArrow;
    for (int row = 0; row < height; ++row) {
        // Row 0 is the tip: one pixel; each row further out is one pixel wider on each side.
        const int step = tipFirst ? row : height - 1 - row;
        const qreal start = across + (height - 1 - step);
        const qreal length = 2 * step + 1;
        const QRectF strip = upright ? QRectF(start, along + row, length, 1)
                                     : QRectF(along + row, start, 1, length);
        painter->fillRect(QRectF(strip.topLeft() / scale, strip.size() / scale), color);
    }
}

} // namespace

// Fusion by name: left without a base, the proxy would draw in the style the desktop names
// (QT_STYLE_OVERRIDE or the platform's own).
ClassicStyle::ClassicStyle()
    : QProxyStyle(QStringLiteral("Fusion"))
{
}

QRect ClassicStyle::tabPageRect(QSize controlSize)
{
    return QRect(kTabBorder, kTabsHeight, controlSize.width() - 2 * kTabBorder,
                 controlSize.height() - kTabsHeight - kTabBorder);
}

// The page rectangle is chosen by the style, so the classic one is imposed here.
QRect ClassicStyle::subElementRect(SubElement element, const QStyleOption *option,
                                   const QWidget *widget) const
{
    if (qobject_cast<const QTabWidget *>(widget) && option) {
        const QRect page = tabPageRect(option->rect.size());
        if (element == SE_TabWidgetTabContents)
            return page;
        if (element == SE_TabWidgetTabPane) {
            const QRect tabs = QProxyStyle::subElementRect(SE_TabWidgetTabBar, option, widget);
            QRect pane = page.adjusted(-2, -2, 2, 2);
            pane.setTop(std::min(pane.top(), tabs.bottom() - 1));
            return pane;
        }
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

// The tabs fill the strip above the page, one pixel of it left for the pane's edge,
// whatever the line height of the face the system draws them in.
QSize ClassicStyle::sizeFromContents(ContentsType type, const QStyleOption *option,
                                     const QSize &size, const QWidget *widget) const
{
    QSize result = QProxyStyle::sizeFromContents(type, option, size, widget);
    if (type == CT_TabBarTab && widget && qobject_cast<const QTabWidget *>(widget->parentWidget()))
        result.setHeight(kTabsHeight - 1);
    return result;
}

void ClassicStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                      QPainter *painter, const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (control == CC_ScrollBar && bar)
        drawScrollBar(*bar, painter, widget);
    else
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

void ClassicStyle::drawScrollBar(const QStyleOptionSlider &bar, QPainter *painter,
                                 const QWidget *widget) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, false);
    const QRect rect = bar.rect;
    painter->fillRect(rect, kGroove);
    // The line along the side that faces the text.
    if (bar.orientation == Qt::Horizontal)
        painter->fillRect(QRect(rect.left(), rect.top(), rect.width(), 1), kEdge);
    else
        painter->fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), kEdge);

    if (CanScroll(bar) && (bar.subControls & SC_ScrollBarSlider))
        drawHandle(bar, painter, widget);
    if (bar.subControls & SC_ScrollBarSubLine)
        drawButton(bar, SC_ScrollBarSubLine, painter, widget);
    if (bar.subControls & SC_ScrollBarAddLine)
        drawButton(bar, SC_ScrollBarAddLine, painter, widget);
    painter->restore();
}

// An arrow button: its face, inside the bar's edge line, and a line where it meets the
// groove. The arrow points away from the groove, whichever end of the bar the button is at.
void ClassicStyle::drawButton(const QStyleOptionSlider &bar, SubControl button, QPainter *painter,
                              const QWidget *widget) const
{
    const QRect box = proxy()->subControlRect(CC_ScrollBar, &bar, button, widget);
    if (box.isEmpty())
        return;
    const QPoint middle = bar.rect.center();
    QRect face = box;
    QRect line = box;
    Qt::ArrowType arrow;
    if (bar.orientation == Qt::Horizontal) {
        face.setTop(box.top() + 1);
        const bool atStart = box.center().x() < middle.x();
        if (atStart) {
            face.setRight(box.right() - 1);
            line.setLeft(box.right());
        } else {
            face.setLeft(box.left() + 1);
            line.setRight(box.left());
        }
        arrow = atStart ? Qt::LeftArrow : Qt::RightArrow;
    } else {
        face.setLeft(box.left() + 1);
        const bool atStart = box.center().y() < middle.y();
        if (atStart) {
            face.setBottom(box.bottom() - 1);
            line.setTop(box.bottom());
        } else {
            face.setTop(box.top() + 1);
            line.setBottom(box.top());
        }
        arrow = atStart ? Qt::UpArrow : Qt::DownArrow;
    }
    painter->fillRect(face, FaceColor(bar, button));
    painter->fillRect(line, kEdge);
    DrawArrow(painter, face, arrow, CanScroll(bar) ? kArrow : kArrowDisabled);
}

// The handle: a face framed by a line, its long side on the bar's edge line. The frame's
// ends reach one pixel past the handle, so that where the handle meets a button the two
// share one line.
void ClassicStyle::drawHandle(const QStyleOptionSlider &bar, QPainter *painter, const QWidget *widget) const
{
    const QRect box = proxy()->subControlRect(CC_ScrollBar, &bar, SC_ScrollBarSlider, widget);
    if (box.isEmpty())
        return;
    const bool horizontal = bar.orientation == Qt::Horizontal;
    const QRect frame = horizontal ? box.adjusted(-1, 0, 1, 0) : box.adjusted(0, -1, 0, 1);
    const QRect face = horizontal ? box.adjusted(0, 1, 0, -1) : box.adjusted(1, 0, -1, 0);
    painter->fillRect(frame & bar.rect, kEdge);
    painter->fillRect(face, FaceColor(bar, SC_ScrollBarSlider));
}
