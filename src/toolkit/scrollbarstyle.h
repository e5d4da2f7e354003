// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QProxyStyle>

// The scroll bar as Qt 6.4's Fusion draws it, over whichever release of Qt the program runs
// on. Later releases draw Fusion's scroll bar with other arrows, an inner line along the
// groove and other edge colours, and the window is designed to the pixel: this draws the
// same bar on every release. Everything else is left to the application's style.
class ScrollBarStyle : public QProxyStyle
{
public:
    ScrollBarStyle();

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                            QPainter *painter, const QWidget *widget = nullptr) const override;
};
