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

// A short interval keeps the test quick; the rules do not depend on its length.
constexpr int kInterval = 300;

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
    QTest::qWait(kInterval / 3);   // part of a running wait is used up
    const int remainingBefore = timer.remainingTime();

    timer.setEnabled(enable);
    QCOMPARE(timer.isEnabled(), enabledAfter);
    if (waitRestarted) {
        QVERIFY2(timer.remainingTime() > kInterval - 20, qPrintable(QString::number(timer.remainingTime())));
    } else if (enabledAfter) {
        QVERIFY(timer.remainingTime() <= remainingBefore);
    } else {
        QCOMPARE(timer.remainingTime(), -1);
    }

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
    QTRY_VERIFY_WITH_TIMEOUT(tickedAt >= 0, kInterval * 3);
    QVERIFY2(tickedAt >= kInterval - 1, qPrintable(QString::number(tickedAt)));
    // The tick finds the timer off: it is a one-shot, and a handler that switches it on
    // again starts a fresh wait.
    QVERIFY(!enabledInTick);
    tickedAt = -1;
    QTest::qWait(kInterval + 100);
    QCOMPARE(tickedAt, -1);
}

QTEST_GUILESS_MAIN(TestOneShotTimer)
#include "tst_timer.moc"
