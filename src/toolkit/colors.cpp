// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/colors.h"

#include <QGuiApplication>
#include <QPalette>

namespace {

QColor SystemColor(TColor c)
{
    const QPalette palette = QGuiApplication::palette();
    switch (c) {
    case clWindowText:
        return palette.color(QPalette::Active, QPalette::WindowText);
    case clBtnFace:
        return palette.color(QPalette::Active, QPalette::Button);
    case clInfoBk:
        return palette.color(QPalette::Active, QPalette::ToolTipBase);
    default:
        // An index this program never uses: black keeps it visible rather than hidden.
        return Qt::black;
    }
}

} // namespace

QColor ColorToQColor(TColor c)
{
    if (IsSystemColor(c))
        return SystemColor(c);
    return QColor(int(c & 0xFF), int(c >> 8 & 0xFF), int(c >> 16 & 0xFF));
}
