// SPDX-License-Identifier: GPL-3.0-or-later
// The text box's scroll bar skips only the repaints that would show nothing new.

#include "application.h"
#include "toolkit/memo.h"
#include "toolkit/memoscrollbar.h"

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWindow>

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
        return false;
    }
};

QImage Picture(QWidget *widget)
{
    return widget->grab().toImage();
}

// Repaints are asked for, not made at once: a window paints everything that is due in it
// when it handles its next update request. A probe in the same window is made due as well;
// once it has been painted, so has everything else that was due, and a widget that has
// not been painted by then was not due at all. No fixed wait, however slow the machine.
class PaintProbe : public QWidget
{
public:
    explicit PaintProbe(QWidget *window)
        : QWidget(window)
    {
        setGeometry(0, 0, 4, 4);
        show();
    }

    bool flush()
    {
        const int before = m_paints;
        update();
        return QTest::qWaitFor([&] { return m_paints > before; }, 10000);
    }

protected:
    void paintEvent(QPaintEvent *) override { ++m_paints; }

private:
    int m_paints = 0;
};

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

    // Wider than the bar: Windows widens a narrower top-level window to its least width
    // once it is shown, and that late resize would repaint the bar.
    QWidget window;
    window.resize(200, 200);
    auto *bar = new MemoScrollBar(Qt::Vertical, &window);
    bar->setGeometry(8, 0, 16, 200);
    bar->setRange(0, maximum);
    bar->setPageStep(pageStepBefore);
    PaintProbe probe(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(probe.flush());   // the first paints are done
    const QImage before = Picture(bar);

    PaintCount paints(bar);
    bar->setPageStep(pageStepAfter);
    bar->setValue(valueAfter);
    QVERIFY(probe.flush());

    QCOMPARE(paints.count > 0, repaints);
    // A skipped repaint is right only because the picture is the same.
    QCOMPARE(Picture(bar) != before, repaints);
}

void TestMemoScrollBar::shortTextGrowsWithoutRepaintingTheBar()
{
    Memo memo;
    memo.resize(300, 120);
    memo.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    memo.show();
    QVERIFY(QTest::qWaitForWindowExposed(&memo));
    QVERIFY(qobject_cast<MemoScrollBar *>(memo.verticalScrollBar()));
    PaintProbe probe(&memo);
    QVERIFY(probe.flush());   // the first paints are done

    PaintCount paints(memo.verticalScrollBar());
    memo.lines().append(QStringLiteral("one"));
    memo.lines().append(QStringLiteral("two"));
    QVERIFY(probe.flush());
    QCOMPARE(paints.count, 0);

    // Past the height of the box the handle shrinks and must be drawn again.
    for (int i = 0; i < 20; ++i)
        memo.lines().append(QString::number(i));
    QVERIFY(probe.flush());
    QVERIFY(memo.verticalScrollBar()->maximum() > 0);
    QVERIFY(paints.count > 0);
}

QTEST_MAIN(TestMemoScrollBar)
#include "tst_memoscrollbar.moc"
