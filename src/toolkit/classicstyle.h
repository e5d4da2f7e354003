// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>
#include <QRect>

class QStyleOptionSlider;

// The window's look, set once on the whole application over Fusion, so that it is the
// same on every desktop. Two things differ from Fusion:
//   - a tab control's pages have the classic client area: a 4-pixel border on the left,
//     right and bottom and 24 pixels above for the tabs, so a page of a W x H control is
//     (W - 8) x (H - 28) and designed positions on it hold to the pixel;
//   - scroll bars are light classic bars in flat colours, drawn without anti-aliasing and
//     with their arrows laid out in device pixels, so that they are sharp at every scale
//     and the same on every release of Qt and on every system. Where a bar's parts lie,
//     how big it is and how it reacts stay Fusion's.
class ClassicStyle : public QProxyStyle
{
public:
    static constexpr int kTabBorder = 4;
    static constexpr int kTabsHeight = 24;

    ClassicStyle();

    // Where the pages of a tab control of that size lie, in its coordinates.
    static QRect tabPageRect(QSize controlSize);

    QRect subElementRect(SubElement element, const QStyleOption *option,
                         const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;

private:
    void drawScrollBar(const QStyleOptionSlider &bar, QPainter *painter, const QWidget *widget) const;
    void drawButton(const QStyleOptionSlider &bar, SubControl button, QPainter *painter,
                    const QWidget *widget) const;
    void drawHandle(const QStyleOptionSlider &bar, QPainter *painter, const QWidget *widget) const;
};
