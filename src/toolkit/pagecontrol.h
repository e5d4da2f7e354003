// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTabWidget>

// A tab control whose pages have the classic client area: a 4-pixel border on the left,
// right and bottom and 24 pixels above for the tabs, so a page of a W x H control is
// (W - 8) x (H - 28) and designed positions on it hold to the pixel.
class PageControl : public QTabWidget
{
    Q_OBJECT

public:
    static constexpr int kBorder = 4;
    static constexpr int kTabsHeight = 24;

    explicit PageControl(QWidget *parent = nullptr);

    static QRect pageRect(QSize controlSize);
};
