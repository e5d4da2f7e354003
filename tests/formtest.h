// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers for tests that drive the window as a person would: click its real buttons and
// answer its real modal input dialog.

#include "application.h"
#include "tform1.h"
#include "toolkit/bevelpanel.h"
#include "toolkit/inputquery.h"
#include "toolkit/label.h"
#include "toolkit/memo.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

// The window with its view and engine methods opened up for the tests.
class FormProbe : public TForm1
{
public:
    using TForm1::ColorLines;
    using TForm1::ExecuteStep;
    using TForm1::HighlightLine;
    using TForm1::MarkIdle;
    using TForm1::MarkRead;
    using TForm1::MarkWritten;
    using TForm1::SelectLines;
    using TForm1::SetCellState;
    using TForm1::ShowValue;
};

// Call once per test program, in initTestCase(): the program's own fonts, style, palette.
inline void SetUpTestApplication()
{
    static bool done = false;
    if (!done) {
        SetUpApplication(*qApp);
        done = true;
    }
}

// The demonstrated program as it must stand in the listing box and the code rows, leading
// and trailing blanks included.
inline const QStringList &ExpectedListing()
{
    static const QStringList listing{
        QStringLiteral("program Euclid;"),
        QStringLiteral("var "),
        QStringLiteral("  a, b: integer;"),
        QStringLiteral("begin"),
        QStringLiteral("  write('Введите A: ');"),
        QStringLiteral("  readln(a);"),
        QStringLiteral("  write('Введите B: ');"),
        QStringLiteral("  readln(b);"),
        QStringLiteral("  while a <> b do"),
        QStringLiteral("    if a > b then"),
        QStringLiteral("      a := a - b"),
        QStringLiteral("    else"),
        QStringLiteral("      b := b - a;"),
        QStringLiteral("  writeln('НОД = ', a);"),
        QStringLiteral("end."),
    };
    return listing;
}

// Row font colours as one letter per listing line: k black, b blue, g green, m maroon,
// w window text.
inline QString RowColours(const TForm1 &form)
{
    QString s;
    for (const Label *row : form.ACodeString) {
        switch (row->fontColor()) {
        case clBlack: s += u'k'; break;
        case clBlue: s += u'b'; break;
        case clGreen: s += u'g'; break;
        case clMaroon: s += u'm'; break;
        case clWindowText: s += u'w'; break;
        default: s += u'?'; break;
        }
    }
    return s;
}

inline int CountPixels(const QImage &image, QRgb colour)
{
    int n = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x)
            n += image.pixel(x, y) == colour;
    }
    return n;
}

// The screen's lines, top to bottom.
inline QStringList ScreenLines(const TForm1 &form)
{
    QStringList lines;
    const MemoLines &screen = form.mOut->lines();
    for (int i = 0; i < screen.count(); ++i)
        lines << screen.at(i);
    return lines;
}

// The highlighted row's line number, 0 when none is (and -1 when more than one is).
inline int HighlightedLine(const TForm1 &form)
{
    int found = 0;
    for (int i = 0; i < form.ACodeString.size(); ++i) {
        if (form.ACodeString[i]->color() == clYellow)
            found = found == 0 ? i + 1 : -1;
    }
    return found;
}

// A cell's state code as the view sets it: -1 read, 0 idle, 1 written, 99 anything else.
inline int CellState(const BevelPanel *cell)
{
    switch (cell->color()) {
    case 0x0080C2FF:
        return -1;
    case clInfoBk:
        return 0;
    case clYellow:
        return 1;
    default:
        return 99;
    }
}

// The five buttons' enabled states in bar order (Start, Next, Stop, Auto, Pause), one
// letter each: E enabled, D disabled. "EDDED" is idle, "DEEDE" a manual run, "DDEDE" an
// automatic one.
inline QString ButtonStates(const TForm1 &form)
{
    QString s;
    for (const QPushButton *b : {form.bbStart, form.bbNext, form.bbStop, form.bbAuto, form.bbPauseAuto})
        s += b->isEnabled() ? u'E' : u'D';
    return s;
}

// What the next input dialog gets once it is open.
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

// How long an armed watcher waits for its dialog. Far beyond any step on a loaded machine;
// a test whose dialog never comes fails on its own flag long before the suite's timeout.
constexpr int kDialogWaitMs = 20000;

// Arms a watcher that answers the next modal input dialog as a person would: typing the
// text into the field and clicking OK, or clicking Cancel, or closing the dialog's window.
// Returns a flag that tells afterwards whether a dialog was seen at all. The watcher
// belongs to the test that holds the flag: it stops when its dialog has been answered,
// when that test lets go of the flag, or after kDialogWaitMs, so that a dialog that never
// came is not answered in a later test in its place.
[[nodiscard]] inline std::shared_ptr<bool> AnswerNextDialog(DialogAnswer answer)
{
    auto seen = std::make_shared<bool>(false);
    auto *poll = new QTimer;
    poll->setInterval(1);
    auto deadline = std::make_shared<QDeadlineTimer>(kDialogWaitMs);
    std::weak_ptr<bool> owner = seen;
    QObject::connect(poll, &QTimer::timeout, poll, [poll, answer, owner, deadline] {
        const std::shared_ptr<bool> seen = owner.lock();
        if (!seen || deadline->hasExpired()) {
            poll->stop();
            poll->deleteLater();
            return;
        }
        auto *dialog = qobject_cast<InputQueryDialog *>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        *seen = true;
        if (answer.whileOpen)
            answer.whileOpen(dialog);
        switch (answer.kind) {
        case DialogAnswer::Ok:
            QTest::keyClicks(dialog->edit(), answer.text);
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
    });
    poll->start();
    return seen;
}

inline void Click(QPushButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}
