// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QObject>
#include <QStringList>

// Answers every input dialog the window opens, as a person would after a moment's thought:
// types the next of the given answers (round and round) and presses OK. It watches the
// whole application for a dialog being shown, so it needs no hook in the program.
class DialogAnswerer : public QObject
{
    Q_OBJECT

public:
    DialogAnswerer(const QStringList &answers, int delayMs, QObject *parent = nullptr);

    int answered() const { return m_answered; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QStringList m_answers;
    int m_delayMs;
    int m_answered = 0;
};
