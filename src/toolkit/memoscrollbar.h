// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollBar>

// The scroll bar of a multi-line text box. While there is nothing to scroll its handle
// fills the groove whatever the page step, yet QPlainTextEdit sets the page step to the
// number of lines shown: every new line of a short text would repaint a scroll bar that
// looks just as before (and, the scroll bar not being opaque, the frame behind it). This
// one skips that repaint; every other change repaints as usual.
class MemoScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit MemoScrollBar(Qt::Orientation orientation, QWidget *parent = nullptr);

protected:
    void sliderChange(SliderChange change) override;
};
