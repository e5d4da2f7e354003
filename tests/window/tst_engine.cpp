// SPDX-License-Identifier: GPL-3.0-or-later
// The step engine beyond the 12-and-18 road: equal numbers, endless loops, wrap-around,
// the input-error path, Stop, restarting, and states that are not states.

#include "formtest.h"

#include "toolkit/oneshottimer.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSignalSpy>

class TestEngine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    void init();
    void cleanup();

    void runsToTheEnd_data();
    void runsToTheEnd();
    void loopsOnForAsLongAsTheUserGoesOn_data();
    void loopsOnForAsLongAsTheUserGoesOn();
    void inputErrorEndsTheRun_data();
    void inputErrorEndsTheRun();
    void acceptedInputIsEchoedAsTyped_data();
    void acceptedInputIsEchoedAsTyped();
    void stopInTheMiddleFinishes();
    void startAfterAFinishedRunClearsTheScreen();
    void unknownStatesDoNothing_data();
    void unknownStatesDoNothing();
    void autoAdvanceEnablesTheTimerOnlyWhileAuto();
    void noSecondStepWhileTheDialogIsOpen();
    void stopPressedPastTheDialogEndsTheRunForGood_data();
    void stopPressedPastTheDialogEndsTheRunForGood();
    void pausePressedPastTheDialogTakesHoldAfterTheStep_data();
    void pausePressedPastTheDialogTakesHoldAfterTheStep();

private:
    // Start, then answer A and B; leaves the run at state 30 (the loop test). The caller
    // checks QTest::currentTestFailed() after it: a run left at a read would open a dialog
    // with nobody to answer it.
    void startWith(const QString &a, const QString &b);
    // Next until the run finishes or the click budget runs out; returns the states met.
    QList<int> nextUntilIdle(int budget);

    std::unique_ptr<FormProbe> form;
};

void TestEngine::init()
{
    form = std::make_unique<FormProbe>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestEngine::cleanup()
{
    form.reset();
}

void TestEngine::startWith(const QString &a, const QString &b)
{
    Click(form->bbStart);
    auto seenA = AnswerNextDialog(Type(a));
    Click(form->bbNext);
    QVERIFY(*seenA);
    Click(form->bbNext);
    auto seenB = AnswerNextDialog(Type(b));
    Click(form->bbNext);
    QVERIFY(*seenB);
    QCOMPARE(form->NextStep, 30);
}

QList<int> TestEngine::nextUntilIdle(int budget)
{
    QList<int> states;
    while (budget-- > 0 && form->bbNext->isEnabled()) {
        states << form->NextStep;
        Click(form->bbNext);
    }
    return states;
}

void TestEngine::runsToTheEnd_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QList<int>>("states");
    QTest::addColumn<QString>("result");

    const QList<int> equal{30, 40, 70};
    QTest::newRow("7 and 7") << "7" << "7" << equal << "НОД = 7";
    QTest::newRow("0 and 0") << "0" << "0" << equal << "НОД = 0";
    QTest::newRow("two equal negatives") << "-4" << "-4" << equal << "НОД = -4";
    QTest::newRow("12 and 18") << "12" << "18"
                               << QList<int>{30, 10, 25, 30, 10, 20, 30, 40, 70} << "НОД = 6";
    QTest::newRow("18 and 12") << "18" << "12"
                               << QList<int>{30, 10, 20, 30, 10, 25, 30, 40, 70} << "НОД = 6";
    QTest::newRow("coprime 9 and 4") << "9" << "4"
                                     << QList<int>{30, 10, 20, 30, 10, 20, 30, 10, 25, 30,
                                                   10, 25, 30, 10, 25, 30, 40, 70}
                                     << "НОД = 1";
}

void TestEngine::runsToTheEnd()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QList<int>, states);
    QFETCH(QString, result);

    startWith(a, b);
    if (QTest::currentTestFailed())
        return;
    QList<int> highlighted;
    QList<int> met;
    while (form->bbNext->isEnabled() && met.size() < 100) {
        met << form->NextStep;
        Click(form->bbNext);
        highlighted << HighlightedLine(*form);
    }
    QCOMPARE(met, states);
    if (states == QList<int>{30, 40, 70}) {
        // Equal numbers never enter the loop body.
        QCOMPARE(highlighted, (QList<int>{9, 14, 0}));
    }
    const QStringList screen = ScreenLines(*form);
    QCOMPARE(screen.size(), 4);
    QCOMPARE(screen.at(0), QStringLiteral("Введите A: ") + a);
    QCOMPARE(screen.at(1), QStringLiteral("Введите B: ") + b);
    QCOMPARE(screen.at(2), result);
    QCOMPARE(screen.at(3), QStringLiteral("Программа закончена..."));
    QCOMPARE(form->z_a->caption(), QStringLiteral("?!"));
    QCOMPARE(CellState(form->z_a), 0);
    QCOMPARE(ButtonStates(*form), QStringLiteral("EDDED"));
}

void TestEngine::loopsOnForAsLongAsTheUserGoesOn_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("bodyState");
    QTest::addColumn<int>("bodyLine");
    QTest::addColumn<QList<int>>("aValues");   // after each pass of the body
    QTest::addColumn<QList<int>>("bValues");

    QTest::newRow("0 and 5") << "0" << "5" << 25 << 13
                             << QList<int>{0, 0, 0} << QList<int>{5, 5, 5};
    QTest::newRow("5 and 0") << "5" << "0" << 20 << 11
                             << QList<int>{5, 5, 5} << QList<int>{0, 0, 0};
    QTest::newRow("-3 and 5 grows") << "-3" << "5" << 25 << 13
                                    << QList<int>{-3, -3, -3} << QList<int>{8, 11, 14};
    // The growing value wraps past 2147483647 to negative, as a 32-bit integer does.
    QTest::newRow("b wraps around") << "-1" << "2147483647" << 25 << 13
                                    << QList<int>{-1} << QList<int>{-2147483647 - 1};
    QTest::newRow("a wraps around") << "2147483647" << "-1" << 20 << 11
                                    << QList<int>{-2147483647 - 1} << QList<int>{-1};
}

void TestEngine::loopsOnForAsLongAsTheUserGoesOn()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, bodyState);
    QFETCH(int, bodyLine);
    QFETCH(QList<int>, aValues);
    QFETCH(QList<int>, bValues);

    startWith(a, b);
    if (QTest::currentTestFailed())
        return;
    for (int pass = 0; pass < aValues.size(); ++pass) {
        for (int state : {30, 10, bodyState}) {
            QCOMPARE(form->NextStep, state);
            Click(form->bbNext);
        }
        QCOMPARE(HighlightedLine(*form), bodyLine);
        QCOMPARE(form->x_a, aValues.at(pass));
        QCOMPARE(form->x_b, bValues.at(pass));
        QCOMPARE(form->z_a->caption(), QString::number(aValues.at(pass)));
        QCOMPARE(form->z_b->caption(), QString::number(bValues.at(pass)));
    }
    QCOMPARE(ScreenLines(*form).size(), 2);
    QVERIFY(form->bbNext->isEnabled());
}

void TestEngine::inputErrorEndsTheRun_data()
{
    QTest::addColumn<int>("dialog");          // 1: the dialog for A, 2: for B
    QTest::addColumn<int>("kind");            // DialogAnswer::Kind
    QTest::addColumn<QString>("text");

    QTest::newRow("Cancel for A") << 1 << int(DialogAnswer::Cancel) << QString();
    QTest::newRow("closing the dialog for A") << 1 << int(DialogAnswer::Close) << QString();
    QTest::newRow("OK on an empty field") << 1 << int(DialogAnswer::Ok) << QString();
    QTest::newRow("letters for A") << 1 << int(DialogAnswer::Ok) << "abc";
    QTest::newRow("decimal point") << 1 << int(DialogAnswer::Ok) << "1.5";
    QTest::newRow("trailing blank") << 1 << int(DialogAnswer::Ok) << "12 ";
    QTest::newRow("out of range") << 1 << int(DialogAnswer::Ok) << "2147483648";
    QTest::newRow("Cancel for B") << 2 << int(DialogAnswer::Cancel) << QString();
    QTest::newRow("bad text for B") << 2 << int(DialogAnswer::Ok) << "x";
    QTest::newRow("too small for B") << 2 << int(DialogAnswer::Ok) << "-2147483649";
}

void TestEngine::inputErrorEndsTheRun()
{
    QFETCH(int, dialog);
    QFETCH(int, kind);
    QFETCH(QString, text);

    form->x_a = 111;
    form->x_b = 222;
    Click(form->bbStart);
    QStringList expected{QStringLiteral("Введите A: ")};
    if (dialog == 2) {
        auto seen = AnswerNextDialog(Type(QStringLiteral("12")));
        Click(form->bbNext);
        QVERIFY(*seen);
        Click(form->bbNext);
        expected = QStringList{QStringLiteral("Введите A: 12"), QStringLiteral("Введите B: ")};
    }
    auto seen = AnswerNextDialog({DialogAnswer::Kind(kind), text, {}});
    Click(form->bbNext);
    QVERIFY(*seen);

    expected << QStringLiteral("Ошибка ввода...") << QStringLiteral("Программа закончена...");
    QCOMPARE(ScreenLines(*form), expected);
    QCOMPARE(form->x_a, dialog == 1 ? 111 : 12);
    QCOMPARE(form->x_b, 222);
    QCOMPARE(form->z_a->caption(), QStringLiteral("?!"));
    QCOMPARE(form->z_b->caption(), QStringLiteral("?!"));
    QCOMPARE(CellState(form->z_a), 0);
    QCOMPARE(CellState(form->z_b), 0);
    QCOMPARE(HighlightedLine(*form), 0);
    QCOMPARE(form->NextStep, 0);
    QCOMPARE(ButtonStates(*form), QStringLiteral("EDDED"));
    QVERIFY(!form->Timer1->isEnabled());
}

void TestEngine::acceptedInputIsEchoedAsTyped_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("cell");

    QTest::newRow("leading blank and zero") << " 012" << "12";
    QTest::newRow("negative after blanks") << "   -5" << "-5";
    QTest::newRow("plus sign") << "+7" << "7";
    QTest::newRow("dollar hex") << "$1F" << "31";
    QTest::newRow("0x hex") << "0x1F" << "31";
    QTest::newRow("bit pattern") << "$FFFFFFFF" << "-1";
}

void TestEngine::acceptedInputIsEchoedAsTyped()
{
    QFETCH(QString, typed);
    QFETCH(QString, cell);

    Click(form->bbStart);
    auto seen = AnswerNextDialog(Type(typed));
    Click(form->bbNext);
    QVERIFY(*seen);
    QCOMPARE(form->z_a->caption(), cell);
    QCOMPARE(CellState(form->z_a), 1);
    QCOMPARE(QString::number(form->x_a), cell);
    QCOMPARE(ScreenLines(*form), QStringList{QStringLiteral("Введите A: ") + typed});
    QCOMPARE(form->NextStep, 5);
}

void TestEngine::stopInTheMiddleFinishes()
{
    startWith(QStringLiteral("12"), QStringLiteral("18"));
    if (QTest::currentTestFailed())
        return;
    Click(form->bbNext);   // line 9: loop rows blue, both cells read
    Click(form->bbNext);   // line 10
    Click(form->bbStop);

    QCOMPARE(HighlightedLine(*form), 0);
    for (const Label *row : std::as_const(form->ACodeString))
        QCOMPARE(row->fontColor(), clBlack);
    QCOMPARE(form->z_a->caption(), QStringLiteral("?!"));
    QCOMPARE(form->z_b->caption(), QStringLiteral("?!"));
    QCOMPARE(CellState(form->z_a), 0);
    QCOMPARE(CellState(form->z_b), 0);
    QCOMPARE(ScreenLines(*form).last(), QStringLiteral("Программа закончена..."));
    QCOMPARE(ScreenLines(*form).size(), 3);
    QCOMPARE(ButtonStates(*form), QStringLiteral("EDDED"));
    QCOMPARE(form->NextStep, 0);
}

void TestEngine::startAfterAFinishedRunClearsTheScreen()
{
    startWith(QStringLiteral("7"), QStringLiteral("7"));
    if (QTest::currentTestFailed())
        return;
    nextUntilIdle(10);
    QCOMPARE(ScreenLines(*form).last(), QStringLiteral("Программа закончена..."));

    Click(form->bbStart);
    QCOMPARE(ScreenLines(*form), QStringList{QStringLiteral("Введите A: ")});
    QCOMPARE(form->z_a->caption(), QStringLiteral("?!"));
    QCOMPARE(form->z_b->caption(), QStringLiteral("?!"));
    QCOMPARE(HighlightedLine(*form), 5);
    QCOMPARE(form->NextStep, 1);
}

void TestEngine::unknownStatesDoNothing_data()
{
    QTest::addColumn<int>("state");
    for (int state : {2, 3, 4, 7, 8, 9, 11, 50, 69, 71, -1, 2147483647, -2147483647 - 1})
        QTest::newRow(qPrintable(QString::number(state))) << state;
}

// No user action leads to such a state, so the test puts the engine there. Whatever then
// asks for a step, Next or the automatic run's tick, the window stays as it was and no
// further step is scheduled; Stop still ends the run as usual.
void TestEngine::unknownStatesDoNothing()
{
    QFETCH(int, state);

    Click(form->bbStart);
    const QString buttons = ButtonStates(*form);
    form->NextStep = state;
    auto unchanged = [&](const char *after) {
        const QByteArray where = QByteArray("after ") + after;
        QVERIFY2(form->NextStep == state, where);
        QVERIFY2(HighlightedLine(*form) == 5, where);
        QVERIFY2(ScreenLines(*form) == QStringList{QStringLiteral("Введите A: ")}, where);
        QVERIFY2(form->z_a->caption() == QStringLiteral("?!") && CellState(form->z_a) == 0, where);
        QVERIFY2(form->z_b->caption() == QStringLiteral("?!") && CellState(form->z_b) == 0, where);
        QVERIFY2(RowColours(*form) == QString(15, u'w'), where);
        QVERIFY2(ButtonStates(*form) == buttons, where);
        QVERIFY2(!form->Timer1->isEnabled(), where);
    };

    Click(form->bbNext);
    unchanged("Next");
    if (QTest::currentTestFailed())
        return;
    // In an automatic run not even the auto-advance may happen.
    form->Auto = true;
    emit form->Timer1->timer();
    unchanged("a tick");
    if (QTest::currentTestFailed())
        return;

    Click(form->bbStop);
    QCOMPARE(ScreenLines(*form).last(), QStringLiteral("Программа закончена..."));
    QCOMPARE(ButtonStates(*form), QStringLiteral("EDDED"));
    QCOMPARE(form->NextStep, 0);
    QVERIFY(!form->Auto);
}

void TestEngine::autoAdvanceEnablesTheTimerOnlyWhileAuto()
{
    Click(form->bbStart);
    QVERIFY(!form->Timer1->isEnabled());   // a manual step leaves it off

    // A step in an automatic run switches it on at its end...
    form->NextStep = 5;
    form->Auto = true;
    form->ExecuteStep();
    QVERIFY(form->Timer1->isEnabled());

    // ...but the step that ends the run leaves it off.
    form->Timer1->setEnabled(false);
    form->NextStep = 70;
    form->ExecuteStep();
    QVERIFY(!form->Timer1->isEnabled());
    QVERIFY(!form->Auto);
}

void TestEngine::noSecondStepWhileTheDialogIsOpen()
{
    Click(form->bbStart);
    DialogAnswer answer = Type(QStringLiteral("12"));
    answer.whileOpen = [this](InputQueryDialog *) {
        // Whatever reaches the engine while the dialog's nested loop runs (a timer tick,
        // a click delivered around the modal block) must not start another step.
        form->ExecuteStep();
        form->Timer1Timer(form->Timer1);
        form->bbNextClick(form->bbNext);
        QCOMPARE(form->NextStep, 1);
        QCOMPARE(HighlightedLine(*form), 6);
        QCOMPARE(ScreenLines(*form), QStringList{QStringLiteral("Введите A: ")});
    };
    auto seen = AnswerNextDialog(answer);
    Click(form->bbNext);
    QVERIFY(*seen);
    QCOMPARE(form->NextStep, 5);
    QCOMPARE(ScreenLines(*form), QStringList{QStringLiteral("Введите A: 12")});
}

void TestEngine::stopPressedPastTheDialogEndsTheRunForGood_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<QString>("then");   // a button pressed after Stop, dialog still open

    QTest::newRow("manual run") << false << QString();
    QTest::newRow("automatic run") << true << QString();
    // Stop makes Start and Auto available again while the old step still waits for its
    // answer. A new run cannot begin inside a step that has not ended.
    QTest::newRow("manual run, then Start") << false << "bbStart";
    QTest::newRow("manual run, then Auto") << false << "bbAuto";
    QTest::newRow("automatic run, then Start") << true << "bbStart";
    QTest::newRow("automatic run, then Auto") << true << "bbAuto";
}

namespace {

// Presses a button as a screen reader does, through its accessible action, and waits for
// the click: the press is animated and lands a moment later.
void PressThroughAccessibility(QPushButton *button)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
    QVERIFY(iface && iface->actionInterface());
    QSignalSpy clicked(button, &QPushButton::clicked);
    iface->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    QTRY_COMPARE(clicked.count(), 1);
}

// The next step of a run, as the run takes it: the timer's tick in an automatic run, the
// Next button in a manual one.
void TakeStep(FormProbe &form, bool automatic)
{
    if (automatic)
        emit form.Timer1->timer();
    else
        Click(form.bbNext);
}

} // namespace

// The modal dialog keeps the mouse off the window, but a screen reader can still press Stop
// through the button's accessible action. The answer given afterwards belongs to no run.
void TestEngine::stopPressedPastTheDialogEndsTheRunForGood()
{
    QFETCH(bool, automatic);
    QFETCH(QString, then);

    form->x_a = 111;
    Click(automatic ? form->bbAuto : form->bbStart);
    DialogAnswer answer = Type(QStringLiteral("12"));
    answer.whileOpen = [this, then](InputQueryDialog *) {
        PressThroughAccessibility(form->bbStop);
        QVERIFY(!form->bbStop->isEnabled());
        if (then.isEmpty())
            return;
        PressThroughAccessibility(form->findChild<QPushButton *>(then));
        // The tick a switched-on timer gives while the answer is still being typed.
        if (form->Timer1->isEnabled())
            emit form->Timer1->timer();
    };
    auto seen = AnswerNextDialog(answer);
    TakeStep(*form, automatic);
    QVERIFY(*seen);

    QCOMPARE(ScreenLines(*form),
             (QStringList{QStringLiteral("Введите A: "), QStringLiteral("Программа закончена...")}));
    QCOMPARE(form->x_a, 111);
    QCOMPARE(form->z_a->caption(), QStringLiteral("?!"));
    QCOMPARE(CellState(form->z_a), 0);
    QCOMPARE(HighlightedLine(*form), 0);
    QCOMPARE(form->NextStep, 0);
    QCOMPARE(ButtonStates(*form), QStringLiteral("EDDED"));
    QVERIFY(!form->Timer1->isEnabled());
    QVERIFY(!form->Auto);

    // Idle for real: Auto now starts a run that goes on by itself.
    Click(form->bbAuto);
    QCOMPARE(HighlightedLine(*form), 5);
    QCOMPARE(form->NextStep, 1);
    QCOMPARE(ButtonStates(*form), QStringLiteral("DDEDE"));
    QVERIFY(form->Timer1->isEnabled());
    Click(form->bbStop);
}

void TestEngine::pausePressedPastTheDialogTakesHoldAfterTheStep_data()
{
    QTest::addColumn<bool>("automatic");
    QTest::addColumn<int>("pauses");
    QTest::addColumn<bool>("autoAfter");   // how the run goes on once the answer is in

    QTest::newRow("automatic run paused") << true << 1 << false;
    QTest::newRow("automatic run paused and resumed") << true << 2 << true;
    QTest::newRow("manual run switched to automatic") << false << 1 << true;
}

// Pause needs no step of its own, so a press behind the dialog is kept; a tick that its
// timer gives while the step still runs is dropped, and the step's end brings the next one.
void TestEngine::pausePressedPastTheDialogTakesHoldAfterTheStep()
{
    QFETCH(bool, automatic);
    QFETCH(int, pauses);
    QFETCH(bool, autoAfter);

    Click(automatic ? form->bbAuto : form->bbStart);
    DialogAnswer answer = Type(QStringLiteral("12"));
    answer.whileOpen = [this, pauses](InputQueryDialog *) {
        for (int i = 0; i < pauses; ++i)
            PressThroughAccessibility(form->bbPauseAuto);
        if (form->Timer1->isEnabled())
            emit form->Timer1->timer();
        QCOMPARE(form->NextStep, 1);
    };
    auto seen = AnswerNextDialog(answer);
    TakeStep(*form, automatic);
    QVERIFY(*seen);

    QCOMPARE(ScreenLines(*form), QStringList{QStringLiteral("Введите A: 12")});
    QCOMPARE(form->NextStep, 5);
    QCOMPARE(form->Auto, autoAfter);
    // Either the timer brings the next step or Next does: the run never waits for nothing.
    QCOMPARE(form->Timer1->isEnabled(), autoAfter);
    QCOMPARE(ButtonStates(*form), autoAfter ? QStringLiteral("DDEDE") : QStringLiteral("DEEDE"));
}

QTEST_MAIN(TestEngine)
#include "tst_engine.moc"
