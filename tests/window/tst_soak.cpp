// SPDX-License-Identifier: GPL-3.0-or-later
// The endless loop (a = 0, b = 5) of an automatic run, played for 100,000 steps by
// delivering the timer's ticks directly: nothing may pile up, neither widgets nor objects
// nor screen lines. The resident memory before and after is printed for the record; the
// figure itself is judged by bench/soak_memory.cpp.

#include "formtest.h"
#include "procstatus.h"

#include "toolkit/oneshottimer.h"

namespace {

constexpr int kLoopSteps = 100000;
// The window repaints as often as a student would see it, roughly: every few steps.
constexpr int kStepsPerRepaint = 100;

} // namespace

class TestSoak : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    void endlessLoopHoldsSteady();
};

void TestSoak::endlessLoopHoldsSteady()
{
    TForm1 form;
    // Every tick comes from the test; a real one-second wait must never end in between.
    form.Timer1->setInterval(24 * 60 * 60 * 1000);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));

    auto tick = [&form] { Q_EMIT form.Timer1->timer(); };

    Click(form.bbAuto);
    auto seenA = AnswerNextDialog(Type(QStringLiteral("0")));
    tick();
    QVERIFY(*seenA);
    tick();
    auto seenB = AnswerNextDialog(Type(QStringLiteral("5")));
    tick();
    QVERIFY(*seenB);
    QCOMPARE(form.NextStep, 30);

    const QStringList screen{QStringLiteral("Введите A: 0"), QStringLiteral("Введите B: 5")};
    QCOMPARE(ScreenLines(form), screen);
    // Settle what the first loop steps create once (font caches, the first repaints).
    for (int i = 0; i < 300; ++i)
        tick();
    QCoreApplication::processEvents();

    const qsizetype objects = form.findChildren<QObject *>().size();
    const qsizetype widgets = form.findChildren<QWidget *>().size();
    const int blocks = form.mOut->document()->blockCount();
    const int characters = form.mOut->document()->characterCount();
    const long before = ProcStatusKb("VmRSS");

    // 30 (line 9), 10 (line 10, a > b false), 25 (line 13, b := 5 - 0), and round again.
    static constexpr int kCycle[] = {30, 10, 25};
    for (int i = 0; i < kLoopSteps; ++i) {
        const int expected = kCycle[i % 3];
        if (form.NextStep != expected || !form.Timer1->isEnabled())
            QFAIL(qPrintable(QStringLiteral("step %1: state %2, timer %3")
                                 .arg(i).arg(form.NextStep).arg(form.Timer1->isEnabled())));
        tick();
        if (i % kStepsPerRepaint == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const long after = ProcStatusKb("VmRSS");

    QCOMPARE(form.findChildren<QObject *>().size(), objects);
    QCOMPARE(form.findChildren<QWidget *>().size(), widgets);
    QCOMPARE(ScreenLines(form), screen);
    QCOMPARE(form.mOut->document()->blockCount(), blocks);
    QCOMPARE(form.mOut->document()->characterCount(), characters);
    QCOMPARE(form.z_a->caption(), QStringLiteral("0"));
    QCOMPARE(form.z_b->caption(), QStringLiteral("5"));
    QVERIFY(form.Auto);
    qInfo("%d loop steps: %lld objects, %lld widgets; VmRSS %ld kB before, %ld kB after (%+ld kB)",
          kLoopSteps, qlonglong(objects), qlonglong(widgets), before, after, after - before);

    Click(form.bbStop);
    QVERIFY(!form.Timer1->isEnabled());
}

QTEST_MAIN(TestSoak)
#include "tst_soak.moc"
