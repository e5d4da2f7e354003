// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDeadlineTimer>
#include <QObject>
#include <QTimer>

// A timer that is switched on and off rather than started: switching a disabled timer on
// starts a fresh wait of interval() milliseconds; switching on a timer that is already on
// changes nothing (the running wait is not restarted, unlike QTimer::start()); switching
// it off cancels the wait. When the wait ends the timer switches itself off, then emits
// timer(), so each wait gives exactly one tick.
class OneShotTimer : public QObject
{
    Q_OBJECT

public:
    explicit OneShotTimer(QObject *parent = nullptr);

    bool isEnabled() const { return m_timer.isActive(); }
    void setEnabled(bool enabled);

    int interval() const { return m_interval; }
    void setInterval(int milliseconds);

    // Milliseconds left of the running wait, or -1 when the timer is off. The program does
    // not ask; it lets the rules above be checked without timing the ticks.
    int remainingTime() const;

signals:
    void timer();

private:
    void startWait();
    void finishWait();

    int m_interval = 1000;
    // When the running wait ends. The tick comes at that moment, not merely after it:
    // a student would notice an uneven rhythm.
    QDeadlineTimer m_deadline;
    // Carries the wait up to just before the deadline. A precise timer: the coarse
    // default may fire several percent early or late.
    QTimer m_timer;
};
