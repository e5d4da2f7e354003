// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialoganswerer.h"

#include "toolkit/inputquery.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <list>

namespace {

struct Armed {
    DialogAnswer answer;
    std::weak_ptr<bool> seen;
};

std::list<Armed> &ArmedAnswers()
{
    static std::list<Armed> armed;
    return armed;
}

DialogAnswerer *g_standing = nullptr;

void InstallHook()
{
    InputQueryDialog::setShownHook(&DialogAnswerer::onShown);
}

// Types text key by key. QTest::keyClicks knows only Latin-1 keys; other characters come
// as the key events an input method sends, carrying their text.
void TypeText(QLineEdit *edit, const QString &text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x80)
            QTest::keyClick(edit, c.toLatin1());
        else
            QTest::sendKeyEvent(QTest::Click, edit, Qt::Key_unknown, QString(c), Qt::NoModifier);
    }
}

void Give(InputQueryDialog *dialog, const DialogAnswer &answer)
{
    if (answer.whileOpen)
        answer.whileOpen(dialog);
    switch (answer.kind) {
    case DialogAnswer::Ok:
        TypeText(dialog->edit(), answer.text);
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        break;
    case DialogAnswer::Cancel:
        QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
        break;
    case DialogAnswer::Close:
        dialog->close();
        break;
    case DialogAnswer::Leave:
        break;
    }
}

} // namespace

std::shared_ptr<bool> DialogAnswerer::answerNext(DialogAnswer answer)
{
    InstallHook();
    auto seen = std::make_shared<bool>(false);
    std::list<Armed> &armed = ArmedAnswers();
    armed.remove_if([](const Armed &a) { return a.seen.expired(); });
    armed.push_back({std::move(answer), seen});
    return seen;
}

DialogAnswerer::DialogAnswerer(const QStringList &answers, int delayMs)
    : m_answers(answers)
    , m_delayMs(delayMs)
{
    InstallHook();
    g_standing = this;
}

DialogAnswerer::~DialogAnswerer()
{
    if (g_standing == this)
        g_standing = nullptr;
}

void DialogAnswerer::onShown(InputQueryDialog *dialog)
{
    std::list<Armed> &armed = ArmedAnswers();
    armed.remove_if([](const Armed &a) { return a.seen.expired(); });
    if (armed.empty()) {
        if (g_standing)
            g_standing->answerLater(dialog);
        return;
    }
    Armed next = std::move(armed.front());
    armed.pop_front();
    // The hook runs while the dialog is being shown; a person answers once it is up and
    // its own event loop runs.
    QTimer::singleShot(0, dialog, [dialog, next = std::move(next)] {
        const std::shared_ptr<bool> seen = next.seen.lock();
        if (!seen)
            return;
        // Answered in any case, so that a test whose dialog is not modal fails on its
        // flag instead of hanging.
        *seen = QApplication::activeModalWidget() == dialog && dialog->isVisible();
        Give(dialog, next.answer);
    });
}

void DialogAnswerer::answerLater(InputQueryDialog *dialog)
{
    if (m_answers.isEmpty())
        return;
    const QString text = m_answers.at(m_answered++ % m_answers.size());
    QTimer::singleShot(m_delayMs, dialog, [dialog, text] { Give(dialog, Type(text)); });
}
