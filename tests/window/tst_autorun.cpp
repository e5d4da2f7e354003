// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic run: Auto, Pause in both directions, Stop, and the step timer. The timer's
// tick is fired directly wherever the check is not about time itself.

#include "formtest.h"

#include "toolkit/oneshottimer.h"

#include <QElapsedTimer>

class TestAutoRun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    void init();
    void cleanup();

    void runs12And18ToItsEnd();
    void pauseSwitchesBetweenAutomaticAndManual();
    void pauseDuringAManualRunContinuesByItself();
    void stopEndsTheRunAndNoTickFollows_data();
    void stopEndsTheRunAndNoTickFollows();
    void cancelInAnAutomaticRunEndsIt();
    void endlessRunGoesOnUntilPaused();
    void realTimerPlaysTheFirstStepsOneSecondApart();

private:
    // Fires the step timer's tick as if its wait had ended; it must be on.
    bool tick();
    // Whether the step timer runs a whole second counted from no earlier than since
    // started. Judged against the clock, so a slow machine cannot fail it; a wait begun
    // before since started, or not restarted, has less left.
    bool freshWaitSince(const QElapsedTimer &since) const;

    std::unique_ptr<FormProbe> form;
};

void TestAutoRun::init()
{
    form = std::make_unique<FormProbe>();
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
}

void TestAutoRun::cleanup()
{
    form.reset();
}

bool TestAutoRun::tick()
{
    if (!form->Timer1->isEnabled())
        return false;
    emit form->Timer1->timer();
    return true;
}

bool TestAutoRun::freshWaitSince(const QElapsedTimer &since) const
{
    // An automatic run takes one step per second: a wait never has more than that left.
    constexpr int kStepMs = 1000;
    const int remaining = form->Timer1->remainingTime();
    const qint64 passed = since.elapsed();
    return form->Timer1->isEnabled() && remaining <= kStepMs && remaining >= kStepMs - passed - 1;
}

void TestAutoRun::runs12And18ToItsEnd()
{
    Click(form->bbAuto);
    QVERIFY(form->Auto);
    QCOMPARE(HighlightedLine(*form), 5);
    QCOMPARE(ButtonStates(*form), QStringLiteral("DDEDE"));

    QList<int> states;
    const QHash<int, QString> answers{{1, QStringLiteral("12")}, {6, QStringLiteral("18")}};
    while (form->Timer1->isEnabled() && states.size() < 50) {
        const int state = form->NextStep;
        states << state;
        std::shared_ptr<bool> seen;
        QElapsedTimer answered;
        if (answers.contains(state)) {
            DialogAnswer answer = Type(answers.value(state));
            // The dialog holds the run: no wait is running while it is open.
            answer.whileOpen = [this, &answered](InputQueryDialog *) {
                QVERIFY(!form->Timer1->isEnabled());
                answered.start();
            };
            seen = AnswerNextDialog(answer);
        }
        QVERIFY(tick());
        if (seen) {
            QVERIFY(*seen);
            // The next step comes a full interval after the dialog closed.
            QVERIFY(freshWaitSince(answered));
        }
    }
    QCOMPARE(states, (QList<int>{1, 5, 6, 30, 10, 25, 30, 10, 20, 30, 40, 70}));
    QCOMPARE(ScreenLines(*form),
             (QStringList{QStringLiteral("Введите A: 12"), QStringLiteral("Введите B: 18"),
                          QStringLiteral("НОД = 6"), QStringLiteral("Программа закончена...")}));
    QVERIFY(!form->Auto);
    QVERIFY(!form->Timer1->isEnabled());
    QCOMPARE(ButtonStates(*form), QStringLiteral("EDDED"));
}

void TestAutoRun::pauseSwitchesBetweenAutomaticAndManual()
{
    Click(form->bbAuto);
    auto seenA = AnswerNextDialog(Type(QStringLiteral("12")));
    QVERIFY(tick());
    QVERIFY(*seenA);
    QCOMPARE(form->NextStep, 5);

    // Pause: no further step; Next steps at once, by hand.
    Click(form->bbPauseAuto);
    QVERIFY(!form->Auto);
    QVERIFY(!form->Timer1->isEnabled());
    QVERIFY(form->bbNext->isEnabled());
    QCOMPARE(form->bbPauseAuto->text(), QStringLiteral("Pause"));
    Click(form->bbNext);
    QCOMPARE(HighlightedLine(*form), 7);
    QCOMPARE(form->NextStep, 6);
    QVERIFY(!form->Timer1->isEnabled());

    // Pause again: automatic running resumes a full interval later; Next is off again.
    QElapsedTimer resumed;
    resumed.start();
    Click(form->bbPauseAuto);
    QVERIFY(form->Auto);
    QVERIFY(!form->bbNext->isEnabled());
    QVERIFY(freshWaitSince(resumed));
    QCOMPARE(form->bbPauseAuto->text(), QStringLiteral("Pause"));
    auto seenB = AnswerNextDialog(Type(QStringLiteral("18")));
    QVERIFY(tick());
    QVERIFY(*seenB);
    QCOMPARE(form->NextStep, 30);
    QVERIFY(form->Timer1->isEnabled());
    QCOMPARE(ButtonStates(*form), QStringLiteral("DDEDE"));
}

void TestAutoRun::pauseDuringAManualRunContinuesByItself()
{
    Click(form->bbStart);
    QVERIFY(form->bbPauseAuto->isEnabled());
    QElapsedTimer paused;
    paused.start();
    Click(form->bbPauseAuto);
    QVERIFY(form->Auto);
    QVERIFY(!form->bbNext->isEnabled());
    QVERIFY(freshWaitSince(paused));
    QCOMPARE(form->bbPauseAuto->text(), QStringLiteral("Pause"));

    auto seen = AnswerNextDialog(Type(QStringLiteral("3")));
    QVERIFY(tick());
    QVERIFY(*seen);
    QCOMPARE(form->NextStep, 5);
    QVERIFY(form->Timer1->isEnabled());
}

void TestAutoRun::stopEndsTheRunAndNoTickFollows_data()
{
    QTest::addColumn<bool>("paused");
    QTest::newRow("running") << false;
    QTest::newRow("paused") << true;
}

void TestAutoRun::stopEndsTheRunAndNoTickFollows()
{
    QFETCH(bool, paused);

    Click(form->bbAuto);
    if (paused)
        Click(form->bbPauseAuto);
    Click(form->bbStop);
    QVERIFY(!form->Auto);
    QVERIFY(!form->Timer1->isEnabled());
    QCOMPARE(form->NextStep, 0);
    QCOMPARE(ScreenLines(*form),
             (QStringList{QStringLiteral("Введите A: "), QStringLiteral("Программа закончена...")}));
    QCOMPARE(ButtonStates(*form), QStringLiteral("EDDED"));
}

void TestAutoRun::cancelInAnAutomaticRunEndsIt()
{
    Click(form->bbAuto);
    auto seen = AnswerNextDialog(Cancel());
    QVERIFY(tick());
    QVERIFY(*seen);
    QVERIFY(!form->Auto);
    QVERIFY(!form->Timer1->isEnabled());
    QCOMPARE(ScreenLines(*form),
             (QStringList{QStringLiteral("Введите A: "), QStringLiteral("Ошибка ввода..."),
                          QStringLiteral("Программа закончена...")}));
    QCOMPARE(ButtonStates(*form), QStringLiteral("EDDED"));
}

void TestAutoRun::endlessRunGoesOnUntilPaused()
{
    Click(form->bbAuto);
    auto seenA = AnswerNextDialog(Type(QStringLiteral("0")));
    QVERIFY(tick());
    QVERIFY(*seenA);
    QVERIFY(tick());
    auto seenB = AnswerNextDialog(Type(QStringLiteral("5")));
    QVERIFY(tick());
    QVERIFY(*seenB);

    QList<int> states;
    for (int i = 0; i < 30; ++i) {
        states << form->NextStep;
        QVERIFY(tick());
    }
    for (int i = 0; i < 30; ++i)
        QCOMPARE(states.at(i), (QList<int>{30, 10, 25}).at(i % 3));
    QCOMPARE(form->z_a->caption(), QStringLiteral("0"));
    QCOMPARE(form->z_b->caption(), QStringLiteral("5"));
    QCOMPARE(ScreenLines(*form).size(), 2);

    Click(form->bbPauseAuto);
    QVERIFY(!form->Timer1->isEnabled());
    QVERIFY(!tick());
    Click(form->bbStop);
    QVERIFY(!form->Timer1->isEnabled());
}

// The one check that lets the real timer run: Auto plays line 5 at once, then the first
// dialog one second later, then line 7 one second after the dialog closed. What is bound is
// what a student sees: never a step early, one tick per step, in order. How late a busy
// machine delivers a tick is not the program's to promise; a step a whole interval late
// (a wait too many) is still caught.
void TestAutoRun::realTimerPlaysTheFirstStepsOneSecondApart()
{
    constexpr double kStep = 1000;
    constexpr double kWaitTooMany = 2 * kStep;
    QElapsedTimer clock;
    auto now = [&clock] { return clock.nsecsElapsed() / 1e6; };
    int ticks = 0;
    connect(form->Timer1, &OneShotTimer::timer, this, [&ticks] { ++ticks; });
    double dialogAt = -1;
    double answeredAt = -1;
    int ticksAtDialog = -1;
    int stateAtDialog = -1;
    int lineAtDialog = -1;
    DialogAnswer answer = Type(QStringLiteral("4"));
    answer.whileOpen = [&](InputQueryDialog *) {
        dialogAt = now();
        ticksAtDialog = ticks;
        stateAtDialog = form->NextStep;
        lineAtDialog = HighlightedLine(*form);
        QTest::qWait(300);   // the student takes a moment to type
        answeredAt = now();
    };
    auto seen = AnswerNextDialog(answer);
    clock.start();
    Click(form->bbAuto);
    QCOMPARE(HighlightedLine(*form), 5);
    QCOMPARE(form->NextStep, 1);
    QTRY_VERIFY_WITH_TIMEOUT(form->NextStep == 6, 10000);
    const double line7At = now();
    QVERIFY(*seen);
    QCOMPARE(HighlightedLine(*form), 7);

    // The first tick opened the dialog for A (its handler was still running then), the
    // second performed line 7, and there was no other.
    QCOMPARE(ticksAtDialog, 0);
    QCOMPARE(stateAtDialog, 1);
    QCOMPARE(lineAtDialog, 6);
    QCOMPARE(ticks, 2);
    QVERIFY2(dialogAt >= kStep && dialogAt < kWaitTooMany, qPrintable(QString::number(dialogAt)));
    QVERIFY2(line7At - answeredAt >= kStep && line7At - answeredAt < kWaitTooMany,
             qPrintable(QString::number(line7At - answeredAt)));
    Click(form->bbStop);
}

QTEST_MAIN(TestAutoRun)
#include "tst_autorun.moc"
