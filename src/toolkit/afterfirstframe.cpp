// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/afterfirstframe.h"

#include <QEvent>
#include <QWidget>

namespace {

// Owned by the window, so it goes with the window, whatever happened before.
class FirstFrameWatch : public QObject
{
public:
    FirstFrameWatch(QWidget *window, std::function<void()> work)
        : QObject(window)
        , m_work(std::move(work))
    {
        window->installEventFilter(this);
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched == parent()) {
            // Removed at the first paint, so a second paint before the queued call runs cannot
            // queue the work again.
            watched->removeEventFilter(this);
            // With the watch as context, Qt drops the queued call if the window takes the watch
            // down first.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    m_work();
                    deleteLater();
                },
                Qt::QueuedConnection);
        }
        // False passes the paint on to the window, which has yet to draw.
        return false;
    }

private:
    std::function<void()> m_work;
};

} // namespace

void AfterFirstFrame(QWidget *window, std::function<void()> work)
{
    new FirstFrameWatch(window, std::move(work));
}
