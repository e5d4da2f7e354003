// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

class QWidget;

// Keeps the keyboard focus on a row of buttons when the focused one is disabled by its own
// click. Qt hands the focus to the next control that can take it at that very moment,
// which is often outside the row (the click usually enables the next button only a moment
// later), so a student pressing Space on Start would land in a text box. Once the event
// that disabled it is handled, the focus goes to the first enabled button after it.
class FocusRing : public QObject
{
    Q_OBJECT

public:
    FocusRing(const QList<QWidget *> &buttons, QObject *parent);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void restoreFocus();

    QList<QWidget *> m_buttons;
    QPointer<QWidget> m_origin;  // the focused button that was disabled
};
