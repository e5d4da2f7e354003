// SPDX-License-Identifier: GPL-3.0-or-later
#include "windowwait.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <QWindow>

bool ShowAndWaitExposed(QWidget *window)
{
    window->show();
    QDeadlineTimer deadline(5000);
    while (!deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        if (window->windowHandle() && window->windowHandle()->isExposed()) {
            // Let the first full paint and anything it posts run out.
            for (int i = 0; i < 10; ++i) {
                QCoreApplication::processEvents();
                QThread::msleep(5);
            }
            return true;
        }
    }
    return false;
}
