// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/focusring.h"

#include <QEvent>
#include <QTimer>
#include <QWidget>

FocusRing::FocusRing(const QList<QWidget *> &buttons, QObject *parent)
    : QObject(parent)
    , m_buttons(buttons)
{
    for (QWidget *button : buttons)
        button->installEventFilter(this);
}

bool FocusRing::eventFilter(QObject *watched, QEvent *event)
{
    // A button losing the focus while it is disabled is losing it because it was disabled.
    // Only the first such button within one event counts: the focus may pass along several
    // buttons that the same click disables.
    auto *button = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::FocusOut && !button->isEnabled() && !m_origin) {
        m_origin = button;
        QTimer::singleShot(0, this, &FocusRing::restoreFocus);
    }
    return false;
}

void FocusRing::restoreFocus()
{
    QWidget *origin = m_origin;
    m_origin = nullptr;
    if (!origin || !origin->isActiveWindow())
        return;
    const qsizetype start = m_buttons.indexOf(origin);
    for (qsizetype i = 1; i <= m_buttons.size(); ++i) {
        QWidget *candidate = m_buttons.at((start + i) % m_buttons.size());
        if (candidate->isEnabled() && candidate->isVisible()) {
            candidate->setFocus(Qt::TabFocusReason);
            return;
        }
    }
}
