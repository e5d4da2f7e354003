// SPDX-License-Identifier: GPL-3.0-or-later
// The text box's scroll bar skips only the repaints that would show nothing new.

#include "application.h"
#include "toolkit/memo.h"
#include "toolkit/memoscrollbar.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWindow>

// Counts the paint events a scroll bar receives after its page step, value or text changes, and
// checks that they come exactly when the bar has something new to show. One test drives a bar on
// its own from a table of values; the other lets a text box drive its bar by growing text. Both
// show the widget and let its first paints run out before they start counting, since a late first
// paint would pass for a repaint.
class TestMemoScrollBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void repaintsOnlyWhatShows_data();
    void repaintsOnlyWhatShows();
    void shortTextGrowsWithoutRepaintingTheBar();
};

namespace {

class PaintCount : public QObject
{
public:
    explicit PaintCount(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        // False lets the event go on to the widget, so counting does not stop the painting it
        // counts.
        return false;
    }
};

QImage Picture(QWidget *widget)
{
    return widget->grab().toImage();
}

} // namespace

void TestMemoScrollBar::repaintsOnlyWhatShows_data()
{
    QTest::addColumn<int>("maximum");
    QTest::addColumn<int>("pageStepBefore");
    QTest::addColumn<int>("pageStepAfter");
    QTest::addColumn<int>("valueAfter");
    QTest::addColumn<bool>("repaints");

    //                                                 max  page before/after  value  repaints
    QTest::newRow("page step, nothing to scroll") << 0 << 2 << 5 << 0 << false;
    // The same page step change as above, but over a range of 4 the handle's share of the groove
    // follows the page step: 2 of 6 before, 5 of 9 after.
    QTest::newRow("page step, something to scroll") << 4 << 2 << 5 << 0 << true;
    QTest::newRow("value, something to scroll") << 4 << 2 << 2 << 3 << true;
}

void TestMemoScrollBar::repaintsOnlyWhatShows()
{
    QFETCH(int, maximum);
    QFETCH(int, pageStepBefore);
    QFETCH(int, pageStepAfter);
    QFETCH(int, valueAfter);
    QFETCH(bool, repaints);

    MemoScrollBar bar(Qt::Vertical);
    bar.resize(16, 200);
    bar.setRange(0, maximum);
    bar.setPageStep(pageStepBefore);
    bar.show();
    QVERIFY(QTest::qWaitForWindowExposed(&bar));
    const QImage before = Picture(&bar);
    QTest::qWait(50);   // the first paints have run out

    PaintCount paints(&bar);
    bar.setPageStep(pageStepAfter);
    bar.setValue(valueAfter);
    QTest::qWait(50);

    // The count is read before the next grab: Picture renders the bar through paint events, which
    // the filter would count too.
    QCOMPARE(paints.count > 0, repaints);
    // A skipped repaint is right only because the picture is the same.
    QCOMPARE(Picture(&bar) != before, repaints);
}

void TestMemoScrollBar::shortTextGrowsWithoutRepaintingTheBar()
{
    Memo memo;
    memo.resize(300, 120);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    QVERIFY(qobject_cast<MemoScrollBar *>(memo.verticalScrollBar()));
    QTest::qWait(50);

    PaintCount paints(memo.verticalScrollBar());
    memo.lines().append(QStringLiteral("one"));
    memo.lines().append(QStringLiteral("two"));
    QTest::qWait(50);
    QCOMPARE(paints.count, 0);

    // Past the height of the box the handle shrinks and must be drawn again.
    for (int i = 0; i < 20; ++i)
        memo.lines().append(QString::number(i));
    QTest::qWait(50);
    QVERIFY(memo.verticalScrollBar()->maximum() > 0);
    QVERIFY(paints.count > 0);
}

QTEST_MAIN(TestMemoScrollBar)
#include "tst_memoscrollbar.moc"
