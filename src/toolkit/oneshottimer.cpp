#include "toolkit/oneshottimer.h"

OneShotTimer::OneShotTimer(QObject *parent)
    : QObject(parent)
{
    m_timer.setTimerType(Qt::PreciseTimer);
    m_timer.setSingleShot(true);
    m_timer.setInterval(1000);
    connect(&m_timer, &QTimer::timeout, this, &OneShotTimer::timer);
}

void OneShotTimer::setEnabled(bool enabled)
{
    if (enabled == m_timer.isActive())
        return;
    if (enabled)
        m_timer.start();
    else
        m_timer.stop();
}

void OneShotTimer::setInterval(int milliseconds)
{
    m_timer.setInterval(milliseconds);
}
