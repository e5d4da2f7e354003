// SPDX-License-Identifier: GPL-3.0-or-later
// The text box's scroll bar as the student sees it: at rest while the text fits, whatever
// the text box does with its page step, with a handle once the text no longer fits.

#include "application.h"
#include "picturegrab.h"
#include "toolkit/memo.h"

#include <QApplication>
#include <QImage>
#include <QScrollBar>
#include <QTest>

class TestMemo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void barShowsOnlyWhatChanged_data();
    void barShowsOnlyWhatChanged();
    void shortTextLeavesTheBarAtRest();
};

void TestMemo::barShowsOnlyWhatChanged_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("pageStepBefore");
    QTest::addColumn<int>("pageStepAfter");
    QTest::addColumn<int>("valueAfter");
    QTest::addColumn<bool>("changes");

    //                                                 max  page before/after  value  changes
    QTest::newRow("page step, nothing to scroll") << 0 << 2 << 5 << 0 << false;
    QTest::newRow("page step, something to scroll") << 4 << 2 << 5 << 0 << true;
    QTest::newRow("value, something to scroll") << 4 << 2 << 2 << 3 << true;
}

// A text box's own bar, in the application's style.
void TestMemo::barShowsOnlyWhatChanged()
{
    QFETCH(int, maximum);
    QFETCH(int, pageStepBefore);
    QFETCH(int, pageStepAfter);
    QFETCH(int, valueAfter);
    QFETCH(bool, changes);

    // In a window of its own, wider than the text box: Windows widens a narrower top-level
    // window to its least width.
    QWidget window;
    window.resize(400, 250);
    auto *memo = new Memo(&window);
    memo->resize(300, 200);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QScrollBar *bar = memo->verticalScrollBar();
    // The text box sets the range and page step from its text; here they are set directly.
    bar->setRange(0, maximum);
    bar->setPageStep(pageStepBefore);
    const QImage before = PictureGrab::Widget(bar);

    bar->setPageStep(pageStepAfter);
    bar->setValue(valueAfter);
    QCOMPARE(PictureGrab::Widget(bar) != before, changes);
}

void TestMemo::shortTextLeavesTheBarAtRest()
{
    // In a window of its own, wider than the text box: Windows widens a narrower top-level
    // window to its least width.
    QWidget window;
    window.resize(400, 200);
    auto *memo = new Memo(&window);
    memo->resize(300, 120);
    memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QScrollBar *bar = memo->verticalScrollBar();
    const QImage empty = PictureGrab::Widget(bar);

    memo->lines().append(QStringLiteral("one"));
    memo->lines().append(QStringLiteral("two"));
    QCoreApplication::processEvents();
    QCOMPARE(bar->maximum(), 0);
    QCOMPARE(PictureGrab::Widget(bar), empty);

    // Past the height of the box the handle appears.
    for (int i = 0; i < 20; ++i)
        memo->lines().append(QString::number(i));
    QTRY_VERIFY(bar->maximum() > 0);
    QVERIFY(PictureGrab::Widget(bar) != empty);
}

QTEST_MAIN(TestMemo)
#include "tst_memo.moc"
