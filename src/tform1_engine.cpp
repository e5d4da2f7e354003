// SPDX-License-Identifier: GPL-3.0-or-later
// The step engine: a plain state machine that plays the listing one line per step, the
// manual controls Start, Next and Stop, and the finish routine that ends every run.

#include "tform1.h"
#include "toolkit/bevelpanel.h"
#include "toolkit/inputquery.h"
#include "toolkit/memo.h"
#include "toolkit/oneshottimer.h"
#include "toolkit/texttoint.h"

#include <QPushButton>
#include <QScopeGuard>

namespace {

const LineSet kNoLines;
const LineSet kLoop{9, 10, 11, 12, 13};
const LineSet kCondition{10};
const LineSet kThenBranch{11};
const LineSet kElseBranch{12, 13};

// Subtraction in the demonstrated program wraps around modulo 2^32, as a 32-bit integer
// does; done on unsigned values so that C++ has no overflow to object to.
std::int32_t WrappingSubtract(std::int32_t a, std::int32_t b)
{
    return std::int32_t(std::uint32_t(a) - std::uint32_t(b));
}

} // namespace

void TForm1::FormCreate(QObject *)
{
    BuildCodeView();
    NextStep = 0;
    bbStart->setEnabled(true);
    bbNext->setEnabled(false);
    bbStop->setEnabled(false);
    bbPauseAuto->setEnabled(false);
}

void TForm1::bbStartClick(QObject *)
{
    // Stop ends a run at once, even while its step waits in the input dialog, and an
    // assistive tool can press Start then although the dialog keeps the mouse away. A run
    // started inside the old step would lose its first step; until that step has ended,
    // Start is refused, as the mouse is.
    if (m_stepping)
        return;
    bbStart->setEnabled(false);
    bbNext->setEnabled(true);
    bbStop->setEnabled(true);
    bbAuto->setEnabled(false);
    bbPauseAuto->setEnabled(true);
    HighlightLine(0);
    Auto = false;
    NextStep = 0;
    ExecuteStep();
}

void TForm1::bbNextClick(QObject *)
{
    ExecuteStep();
}

// The finish routine: Stop, the end of the program and an input error all come here.
void TForm1::bbStopClick(QObject *)
{
    Timer1->setEnabled(false);
    Auto = false;
    NextStep = 0;
    HighlightLine(0);
    bbStart->setEnabled(true);
    bbNext->setEnabled(false);
    bbStop->setEnabled(false);
    bbAuto->setEnabled(true);
    bbPauseAuto->setEnabled(false);
    ShowValue(z_a, QStringLiteral("?!"), false);
    ShowValue(z_b, QStringLiteral("?!"), false);
    MarkIdle(z_a);
    MarkIdle(z_b);
    SelectLines(kNoLines);
    mOut->lines().append(QStringLiteral("Программа закончена..."));
    ++m_finishes;
}

void TForm1::ExecuteStep()
{
    // A step's input dialog runs a nested event loop; nothing that arrives through it may
    // start a second step on top of the first.
    if (m_stepping)
        return;
    m_stepping = true;
    const auto done = qScopeGuard([this] { m_stepping = false; });

    MemoLines &screen = mOut->lines();
    QString typed;
    switch (NextStep) {
    case 0:
        HighlightLine(5);
        screen.clear();
        screen.append(QStringLiteral("Введите A: "));
        NextStep = 1;
        break;
    case 1:
        HighlightLine(6);
        if (!ReadNumber(QStringLiteral("Введите A: "), x_a, typed))
            return;
        ShowValue(z_a, QString::number(x_a), true);
        ExtendLastScreenLine(typed);
        NextStep = 5;
        break;
    case 5:
        HighlightLine(7);
        MarkIdle(z_a);
        screen.append(QStringLiteral("Введите B: "));
        NextStep = 6;
        break;
    case 6:
        HighlightLine(8);
        if (!ReadNumber(QStringLiteral("Введите B: "), x_b, typed))
            return;
        ShowValue(z_b, QString::number(x_b), true);
        ExtendLastScreenLine(typed);
        NextStep = 30;
        break;
    case 30:
        HighlightLine(9);
        SelectLines(kLoop);
        MarkRead(z_a);
        MarkRead(z_b);
        NextStep = x_a == x_b ? 40 : 10;
        break;
    case 10:
        HighlightLine(10);
        MarkRead(z_a);
        MarkRead(z_b);
        if (x_a > x_b) {
            NextStep = 20;
            ColorLines(kCondition, clGreen);
        } else {
            NextStep = 25;
            ColorLines(kCondition, clMaroon);
        }
        ColorLines(kThenBranch, clGreen);
        ColorLines(kElseBranch, clMaroon);
        break;
    case 20:
        HighlightLine(11);
        MarkRead(z_b);
        x_a = WrappingSubtract(x_a, x_b);
        ShowValue(z_a, QString::number(x_a), true);
        NextStep = 30;
        break;
    case 25:
        HighlightLine(13);
        MarkRead(z_a);
        x_b = WrappingSubtract(x_b, x_a);
        ShowValue(z_b, QString::number(x_b), true);
        NextStep = 30;
        break;
    case 40:
        HighlightLine(14);
        SelectLines(kNoLines);
        MarkIdle(z_b);
        MarkRead(z_a);
        screen.append(QStringLiteral("НОД = %1").arg(x_a));
        NextStep = 70;
        break;
    case 70:
        bbStopClick(nullptr);
        return;
    default:
        // Not a state of the listing: nothing happens at all.
        return;
    }

    // Auto-advance: in an automatic run the next step follows one timer wait later.
    if (Auto)
        Timer1->setEnabled(true);
}

// Asks for a number. On success the value is stored, typed holds the text exactly as the
// user typed it, and the step goes on. Otherwise the step ends here: on bad text (Cancel
// and a closed dialog count as empty text) the input error is reported and the run
// finished; the conversion's own verdict is never shown.
bool TForm1::ReadNumber(const QString &prompt, std::int32_t &variable, QString &typed)
{
    const std::uint64_t finishesBefore = m_finishes;
    QString text;
    if (!InputQuery(this, QStringLiteral("Ввод целого числа"), prompt, text))
        text.clear();
    // The modal dialog keeps the mouse from the window, but an assistive tool can still
    // press Stop while it is open. That run is over: its step must not write into the
    // screen or the cells of the finished one.
    if (m_finishes != finishesBefore)
        return false;
    const std::optional<std::int32_t> value = TextToInt32(text);
    if (!value) {
        InputError();
        return false;
    }
    variable = *value;
    typed = text;
    return true;
}

// The screen echoes what the user typed after the prompt, exactly as typed.
void TForm1::ExtendLastScreenLine(const QString &text)
{
    MemoLines &screen = mOut->lines();
    const int last = screen.count() - 1;
    screen.replace(last, screen.at(last) + text);
}

void TForm1::InputError()
{
    mOut->lines().append(QStringLiteral("Ошибка ввода..."));
    bbStopClick(nullptr);
}
