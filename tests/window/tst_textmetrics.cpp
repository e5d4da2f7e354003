// SPDX-License-Identifier: GPL-3.0-or-later
// Line metrics measured the classic way, in the window's own face (Wine's Tahoma-compatible
// one, which a machine without fonts-wine lacks), and the docked label they make as high
// as its text.

#include "formtest.h"

#include "faces.h"
#include "toolkit/docklayout.h"
#include "toolkit/textmetrics.h"

class TestTextMetrics : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }

    void classicTextMetrics_data();
    void classicTextMetrics();
    void dockedToTextHeight();
};

void TestTextMetrics::classicTextMetrics_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<int>("ascent");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("averageCharWidth");

    // The heights the window's layout is designed around, and the average width the input
    // dialog is (40 of them wide, whatever the font engine's own average).
    QTest::newRow("11 px") << 11 << false << 11 << 13 << 7;
    QTest::newRow("19 px") << 19 << false << 19 << 23 << 11;
    QTest::newRow("24 px") << 24 << false << 24 << 29 << 14;
    QTest::newRow("24 px bold") << 24 << true << 24 << 29 << 14;
}

void TestTextMetrics::classicTextMetrics()
{
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(int, ascent);
    QFETCH(int, height);

    QCOMPARE(Faces::Sans(), QStringLiteral("Tahoma"));
    const TextMetrics m = ClassicTextMetrics(Faces::Font(Faces::Sans(), pixelSize, bold));
    QCOMPARE(m.ascent, ascent);
    QCOMPARE(m.height(), height);
    QCOMPARE(m.descent, height - ascent);
    QFETCH(int, averageCharWidth);
    QCOMPARE(m.averageCharWidth, averageCharWidth);
}

// Without a size, a docked label is as high as its text in the classic metrics.
void TestTextMetrics::dockedToTextHeight()
{
    QWidget parent;
    auto *layout = new DockLayout(&parent);
    auto *heading = new Label(QStringLiteral("Память:"), &parent);
    heading->setFont(Faces::Font(Faces::Sans(), 19));
    auto *rest = new QWidget(&parent);
    layout->addDocked(heading, DockLayout::Dock::Top, -1, {3, 1, 1, 1});
    layout->addDocked(rest, DockLayout::Dock::Fill);
    parent.resize(398, 266);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(heading->geometry(), QRect(3, 1, 394, 23));
    QCOMPARE(rest->geometry(), QRect(0, 25, 398, 241));
}

QTEST_MAIN(TestTextMetrics)
#include "tst_textmetrics.moc"
