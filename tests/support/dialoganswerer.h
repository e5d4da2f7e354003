// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class InputQueryDialog;

// What a dialog gets once it is open.
struct DialogAnswer {
    // Leave: the dialog stays open, for whatever else the test does to the program.
    enum Kind { Ok, Cancel, Close, Leave } kind = Ok;
    QString text;
    // Runs while the dialog is open, before it is answered.
    std::function<void(InputQueryDialog *)> whileOpen;
};

inline DialogAnswer Type(const QString &text)
{
    return {DialogAnswer::Ok, text, {}};
}

inline DialogAnswer Cancel()
{
    return {DialogAnswer::Cancel, {}, {}};
}

// Answers the window's input dialogs as a person would, from inside the dialog's own event
// loop: types the text key by key into its field and clicks OK, or clicks Cancel, or closes
// its window. The real dialog tells it when it is up (InputQueryDialog's shown hook), so
// nothing polls the application for a modal window.
//
// Tests arm one answer per dialog they expect with answerNext(). A benchmark that lets the
// run go on by itself keeps a DialogAnswerer alive, which answers every dialog that no
// armed answer claims.
class DialogAnswerer
{
public:
    // The next dialog shown gets answer. The flag tells afterwards whether it came, and
    // came as the application's active modal window. The answer belongs to the holder of
    // the flag: once it lets go, a dialog that never came is not answered in its place.
    [[nodiscard]] static std::shared_ptr<bool> answerNext(DialogAnswer answer);

    // Types the next of answers (round and round) and presses OK, delayMs after each
    // dialog opened; as long as this object lives.
    DialogAnswerer(const QStringList &answers, int delayMs);
    ~DialogAnswerer();
    DialogAnswerer(const DialogAnswerer &) = delete;
    DialogAnswerer &operator=(const DialogAnswerer &) = delete;

    int answered() const { return m_answered; }

    // The hook the dialogs call; public for the hook's sake only.
    static void onShown(InputQueryDialog *dialog);

private:
    void answerLater(InputQueryDialog *dialog);

    QStringList m_answers;
    int m_delayMs;
    int m_answered = 0;
};

[[nodiscard]] inline std::shared_ptr<bool> AnswerNextDialog(DialogAnswer answer)
{
    return DialogAnswerer::answerNext(std::move(answer));
}
