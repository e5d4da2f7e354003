// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/memoscrollbar.h"

// Passes slider changes on to QScrollBar, except step changes while the range is empty and nothing
// scrolls.
MemoScrollBar::MemoScrollBar(Qt::Orientation orientation, QWidget *parent)
    : QScrollBar(orientation, parent)
{
}

void MemoScrollBar::sliderChange(SliderChange change)
{
    if (change == SliderStepsChange && minimum() == maximum())
        return;
    QScrollBar::sliderChange(change);
}
