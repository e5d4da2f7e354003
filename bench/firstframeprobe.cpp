// SPDX-License-Identifier: GPL-3.0-or-later
#include "firstframeprobe.h"

#include "monoclock.h"
#include "procstatus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWindow>

#include <cstdio>

namespace {

// The probe made before the application object exists, waiting for it.
FirstFrameProbe *g_waiting = nullptr;

void InstallWaitingProbe()
{
    if (g_waiting)
        QCoreApplication::instance()->installEventFilter(g_waiting);
    g_waiting = nullptr;
}

} // namespace

FirstFrameProbe::FirstFrameProbe(QObject *parent)
    : FirstFrameProbe(FrameHandler(), parent)
{
}

FirstFrameProbe::FirstFrameProbe(FrameHandler onFrame, QObject *parent)
    : QObject(parent)
    , m_onFrame(std::move(onFrame))
{
    if (QCoreApplication::instance()) {
        QCoreApplication::instance()->installEventFilter(this);
        return;
    }
    // Qt calls its pre-routines from the application object's constructor.
    g_waiting = this;
    qAddPreRoutine(InstallWaitingProbe);
}

FirstFrameProbe::~FirstFrameProbe()
{
    if (g_waiting == this)
        g_waiting = nullptr;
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
                ProcStatusKb("VmHWM"));
    std::fflush(stdout);
    if (m_onFrame)
        m_onFrame(window);
    QCoreApplication::quit();
    return true;
}
