// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/oneshottimer.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

// How long before the end of a wait the event loop hands over to a plain sleep. A poll
// may end late by a thousandth of its length (the kernel's slack: a whole millisecond for
// a second's wait), and the event loop rounds every wait up to the next millisecond; a
// sleep to a moment on the monotonic clock ends within microseconds of it. Two
// milliseconds cover the poll's error, and holding up the window that long goes unseen.
constexpr int kSleepLeadMs = 2;

} // namespace

OneShotTimer::OneShotTimer(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &OneShotTimer::finishWait);
}

void OneShotTimer::setEnabled(bool enabled)
{
    if (enabled == isEnabled())
        return;
    if (enabled)
        startWait();
    else
        m_timer.stop();
}

void OneShotTimer::setInterval(int milliseconds)
{
    m_interval = milliseconds;
    // As with QTimer: a running wait starts afresh with the new length.
    if (isEnabled())
        startWait();
}

int OneShotTimer::remainingTime() const
{
    return isEnabled() ? int(m_deadline.remainingTime()) : -1;
}

void OneShotTimer::startWait()
{
    m_deadline.setRemainingTime(m_interval, Qt::PreciseTimer);
    m_timer.start(std::max(0, m_interval - kSleepLeadMs));
}

void OneShotTimer::finishWait()
{
    // Early by design, or already late on a busy machine: then there is nothing to wait.
    using std::chrono::nanoseconds;
    const nanoseconds left(m_deadline.remainingTimeNSecs());
    const nanoseconds lead = std::chrono::milliseconds(kSleepLeadMs);
    if (left.count() > 0)
        std::this_thread::sleep_for(std::min(left, lead));
    emit timer();
}
