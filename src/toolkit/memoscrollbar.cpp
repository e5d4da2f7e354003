// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/memoscrollbar.h"

#include "toolkit/scrollbarstyle.h"

MemoScrollBar::MemoScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
    auto *style = new ScrollBarStyle;
    style->setParent(this);
    setStyle(style);
}

void MemoScrollBar::sliderChange(SliderChange change)
{
    if (change == SliderStepsChange && minimum() == maximum())
        return;
    QScrollBar::sliderChange(change);
}
