// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialoganswerer.h"

#include "toolkit/inputquery.h"

#include <QCoreApplication>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

// Answers input dialogs through an application-wide event filter, so the application object must
// exist before construction; each matching show event uses up one answer and schedules a delayed
// reply.
DialogAnswerer::DialogAnswerer(const QStringList &answers, int delayMs, QObject *parent)
    : QObject(parent)
    , m_answers(answers)
    , m_delayMs(delayMs)
{
    QCoreApplication::instance()->installEventFilter(this);
}

bool DialogAnswerer::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::Show || m_answers.isEmpty())
        return false;
    auto *dialog = qobject_cast<InputQueryDialog *>(watched);
    if (!dialog)
        return false;
    // With answers 0 and 5, the third dialog gets 0 again; the emptiness check above keeps this
    // modulo from dividing by zero.
    const QString answer = m_answers.at(m_answered++ % m_answers.size());
    // Answered from inside the dialog's own event loop, once it runs.
    QTimer::singleShot(m_delayMs, dialog, [dialog, answer] {
        dialog->edit()->setText(answer);
        dialog->okButton()->click();
    });
    return false;
}
