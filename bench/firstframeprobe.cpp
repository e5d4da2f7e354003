#include "firstframeprobe.h"

#include "monoclock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QWindow>

#include <cstdio>

namespace {

// The kernel's high-water mark of the resident set, in kB.
long PeakResidentKb()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    // Files under /proc report no size, so QFile::atEnd() cannot be asked line by line.
    const QList<QByteArray> lines = status.readAll().split('\n');
    for (const QByteArray &line : lines) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    }
    return -1;
}

} // namespace

FirstFrameProbe::FirstFrameProbe(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool FirstFrameProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (m_seen || event->type() != QEvent::Expose)
        return false;
    auto *window = qobject_cast<QWindow *>(watched);
    if (!window || !window->isExposed() || window->transientParent())
        return false;
    m_seen = true;
    // Painted and flushed once the window has handled its exposure.
    static_cast<QObject *>(window)->event(event);
    const std::int64_t now = MonotonicNs();
    std::printf("first_frame_ns %lld\nvmhwm_kb %ld\n", static_cast<long long>(now),
                PeakResidentKb());
    std::fflush(stdout);
    QCoreApplication::quit();
    return true;
}
