// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

class QStyleOptionSlider;

// The text boxes' scroll bar: a light classic bar in flat colours, drawn without
// anti-aliasing and with its arrows laid out in device pixels, so that it is sharp at every
// scale and the same on every release of Qt and on every system. Where the bar's parts lie,
// how big it is and how it reacts stay the application style's.
class ScrollBarStyle : public QProxyStyle
{
public:
    ScrollBarStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;

private:
    void drawButton(const QStyleOptionSlider &bar, SubControl button, QPainter *painter,
                    const QWidget *widget) const;
    void drawHandle(const QStyleOptionSlider &bar, QPainter *painter, const QWidget *widget) const;
};
