// SPDX-License-Identifier: GPL-3.0-or-later
// The step timer's rules: switching on starts a fresh wait, switching on again does not
// restart it, switching off cancels it; each wait gives one tick.

#include "toolkit/oneshottimer.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTest>

class TestOneShotTimer : public QObject
{
    Q_OBJECT

private slots:
    void rules_data();
    void rules();
    void tickComesAfterTheIntervalAndOnlyOnce();
};

namespace {

// A short interval keeps the test quick; the rules do not depend on its length. Long
// enough that a machine slowed down by other work still sees a wait part-way through.
constexpr int kInterval = 500;
// How much of a running wait is used up before it is switched again.
constexpr int kUsedUp = 50;
// How long a tick that is due may take to arrive on a loaded machine before the check gives
// up; only a failing check waits that long.
constexpr int kTickDue = 10 * kInterval;

} // namespace

void TestOneShotTimer::rules_data()
{
    QTest::addColumn<bool>("enabledBefore");
    QTest::addColumn<bool>("enable");
    QTest::addColumn<bool>("enabledAfter");
    QTest::addColumn<bool>("waitRestarted");

    //                                        before  switch  after  fresh wait
    QTest::newRow("on when off: fresh wait") << false << true << true << true;
    QTest::newRow("on when on: unchanged") << true << true << true << false;
    QTest::newRow("off when on: cancelled") << true << false << false << false;
    QTest::newRow("off when off: nothing") << false << false << false << false;
}

void TestOneShotTimer::rules()
{
    QFETCH(bool, enabledBefore);
    QFETCH(bool, enable);
    QFETCH(bool, enabledAfter);
    QFETCH(bool, waitRestarted);

    OneShotTimer timer;
    timer.setInterval(kInterval);
    QSignalSpy ticks(&timer, &OneShotTimer::timer);
    timer.setEnabled(enabledBefore);
    if (enabledBefore) {
        // Part of the running wait is used up, not all of it.
        QTRY_VERIFY(timer.remainingTime() <= kInterval - kUsedUp);
        QCOMPARE(ticks.count(), 0);
    }
    const int remainingBefore = timer.remainingTime();

    QElapsedTimer sinceSwitch;
    sinceSwitch.start();
    timer.setEnabled(enable);
    QCOMPARE(timer.isEnabled(), enabledAfter);
    if (waitRestarted) {
        // A whole interval from the switch on, however long this check itself took.
        const int remaining = timer.remainingTime();
        const qint64 passed = sinceSwitch.elapsed();
        QVERIFY2(remaining >= kInterval - passed - 1,
                 qPrintable(QStringLiteral("%1 ms left %2 ms after the switch").arg(remaining).arg(passed)));
    } else if (enabledAfter) {
        QVERIFY(timer.remainingTime() <= remainingBefore);
    } else {
        QCOMPARE(timer.remainingTime(), -1);
    }

    if (enabledAfter)
        QTRY_COMPARE_WITH_TIMEOUT(ticks.count(), 1, kTickDue);
    // Nothing more: a second tick, or one from a cancelled wait, would have come by now.
    QTest::qWait(kInterval + 100);
    QCOMPARE(ticks.count(), enabledAfter ? 1 : 0);
    QVERIFY(!timer.isEnabled());
}

void TestOneShotTimer::tickComesAfterTheIntervalAndOnlyOnce()
{
    OneShotTimer timer;
    timer.setInterval(kInterval);
    QElapsedTimer clock;
    qint64 tickedAt = -1;
    bool enabledInTick = true;
    connect(&timer, &OneShotTimer::timer, this, [&] {
        tickedAt = clock.elapsed();
        enabledInTick = timer.isEnabled();
    });
    clock.start();
    timer.setEnabled(true);
    QTRY_VERIFY_WITH_TIMEOUT(tickedAt >= 0, kTickDue);
    // Never early. How late a busy machine lets it be is not the timer's to promise.
    QVERIFY2(tickedAt >= kInterval - 1, qPrintable(QString::number(tickedAt)));
    // The tick finds the timer off: it is a one-shot, and a handler that switches it on
    // again starts a fresh wait.
    QVERIFY(!enabledInTick);
    tickedAt = -1;
    QTest::qWait(kInterval + 100);   // a second tick would have come by now
    QCOMPARE(tickedAt, -1);
}

QTEST_GUILESS_MAIN(TestOneShotTimer)
#include "tst_oneshottimer.moc"
