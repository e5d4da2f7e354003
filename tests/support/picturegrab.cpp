// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturegrab.h"

#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace PictureGrab {

QImage Widget(QWidget *widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QImage ShownFrame(QWindow *window)
{
    QScreen *screen = window->screen();
    if (!screen)
        return {};
    // A grab the platform cannot give is a null pixmap, which stays a null image through both
    // conversions, so a caller meets the same failure value.
    return screen->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace PictureGrab
