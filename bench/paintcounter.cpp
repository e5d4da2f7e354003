// SPDX-License-Identifier: GPL-3.0-or-later
#include "paintcounter.h"

#include <QCoreApplication>
#include <QPaintEvent>
#include <QWidget>

// Tallies widget paint events from an application-wide filter that lets every event through, so
// counting does not stop the painting.
PaintCounter::PaintCounter(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

void PaintCounter::reset()
{
    m_paints = 0;
    m_pixels = 0;
}

bool PaintCounter::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()) {
        ++m_paints;
        // Sums the region's non-overlapping rectangles, not its larger bounding box.
        for (const QRect &r : static_cast<QPaintEvent *>(event)->region())
            m_pixels += qint64(r.width()) * r.height();
    }
    return false;
}
