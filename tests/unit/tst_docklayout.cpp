// SPDX-License-Identifier: GPL-3.0-or-later
// Docking: each widget takes its edge of what the ones before it left, in order, inside
// the parent's frame and its own margins; placed widgets keep their rectangle.

#include "formtest.h"

#include "toolkit/docklayout.h"

#include <memory>

namespace {

// One widget given to a DockLayout, and where it must end up.
struct DockCase {
    DockLayout::Dock dock;
    // Thickness across the docked edge: a height for Top and Bottom, a width for Left. Fill rows
    // pass -1, as both their dimensions come from the space left over.
    int size;
    // Left, top, right, bottom, kept free outside the widget's size: a Top of 10 with margins of 1
    // above and below uses up 12 rows.
    QMargins margins;
    bool visible;
    QRect expected;  // ignored for a hidden widget
};

} // namespace

// Lets a list of cases travel through a test data column and QFETCH. The macro specializes a Qt
// template, so it has to stand outside the unnamed namespace and after the complete type.
Q_DECLARE_METATYPE(DockCase)

class TestDockLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }

    void docking_data();
    void docking();
    void dockedWidgetShownLater();
    void placedWidgetsKeepTheirRectangle();
};

namespace {

using Dock = DockLayout::Dock;

// The margins come last here, unlike in the struct, so that rows without any can leave them out.
DockCase Docked(Dock dock, int size, QRect expected, QMargins margins = {})
{
    return {dock, size, margins, true, expected};
}

DockCase Hidden(Dock dock, int size)
{
    return {dock, size, {}, false, {}};
}

} // namespace

void TestDockLayout::docking_data()
{
    QTest::addColumn<int>("parentMargin");
    QTest::addColumn<QList<DockCase>>("cases");

    // All in a 200 x 100 parent.
    QTest::newRow("top, then fill") << 0 << QList{
        Docked(Dock::Top, 10, {0, 0, 200, 10}), Docked(Dock::Fill, -1, {0, 10, 200, 90})};
    // Bottom leaves 200 x 80, so Left is 80 high; Top then starts at x 30 with a width of 170, and
    // Fill gets the remaining 80 - 5 = 75 rows.
    QTest::newRow("every edge") << 0 << QList{
        Docked(Dock::Bottom, 20, {0, 80, 200, 20}), Docked(Dock::Left, 30, {0, 0, 30, 80}),
        Docked(Dock::Top, 5, {30, 0, 170, 5}), Docked(Dock::Fill, -1, {30, 5, 170, 75})};
    // Left comes first and keeps the full height of 100; Top only gets the width beside it.
    QTest::newRow("order decides") << 0 << QList{
        Docked(Dock::Left, 30, {0, 0, 30, 100}), Docked(Dock::Top, 10, {30, 0, 170, 10})};
    QTest::newRow("same edge stacks in order") << 0 << QList{
        Docked(Dock::Top, 10, {0, 0, 200, 10}), Docked(Dock::Top, 20, {0, 10, 200, 20}),
        Docked(Dock::Top, 30, {0, 30, 200, 30}), Docked(Dock::Fill, -1, {0, 60, 200, 40})};
    QTest::newRow("bottoms stack upwards") << 0 << QList{
        Docked(Dock::Bottom, 10, {0, 90, 200, 10}), Docked(Dock::Bottom, 20, {0, 70, 200, 20})};
    // Top is 200 - 3 - 1 = 196 wide and uses 1 + 10 + 1 = 12 rows. Left then starts at y 12 + 3 =
    // 15, is 88 - 3 - 5 = 80 high and uses 2 + 20 + 4 = 26 columns, which is where Fill begins.
    QTest::newRow("margins on top") << 0 << QList{
        Docked(Dock::Top, 10, {3, 1, 196, 10}, {3, 1, 1, 1}),
        Docked(Dock::Left, 20, {2, 15, 20, 80}, {2, 3, 4, 5}),
        Docked(Dock::Fill, -1, {26, 12, 174, 88})};
    // Bottom sits at y 100 - 1 - 10 = 89 and leaves 88 rows; Left is 88 - 1 - 3 = 84 high and uses
    // 1 + 20 + 4 = 25 columns.
    QTest::newRow("margins on bottom and left") << 0 << QList{
        Docked(Dock::Bottom, 10, {3, 89, 196, 10}, {3, 1, 1, 1}),
        Docked(Dock::Left, 20, {1, 1, 20, 84}, {1, 1, 4, 3}),
        Docked(Dock::Fill, -1, {25, 0, 175, 88})};
    QTest::newRow("fill with margins") << 0 << QList{
        Docked(Dock::Fill, -1, {3, 1, 196, 98}, {3, 1, 1, 1})};
    QTest::newRow("hidden takes no space") << 0 << QList{
        Hidden(Dock::Top, 10), Docked(Dock::Top, 20, {0, 0, 200, 20}), Hidden(Dock::Left, 50),
        Docked(Dock::Fill, -1, {0, 20, 200, 80})};
    // A margin of 1 leaves 198 x 98 starting at 1,1. Top ends at y 28, leaving 71 rows, and Left
    // ends at x 31, leaving 168 columns.
    QTest::newRow("inside the parent's frame") << 1 << QList{
        Docked(Dock::Top, 27, {1, 1, 198, 27}), Docked(Dock::Left, 30, {1, 28, 30, 71}),
        Docked(Dock::Fill, -1, {31, 28, 168, 71})};
}

void TestDockLayout::docking()
{
    QFETCH(int, parentMargin);
    QFETCH(QList<DockCase>, cases);

    QWidget parent;
    parent.setContentsMargins(parentMargin, parentMargin, parentMargin, parentMargin);
    auto *layout = new DockLayout(&parent);
    QList<QWidget *> widgets;
    for (const DockCase &c : cases) {
        auto *w = new QWidget(&parent);
        // A push button's height does not grow: it must still get its rectangle exactly.
        w->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
        // An explicit hide outlasts the parent's show(), while the other children appear together
        // with the parent.
        w->setVisible(c.visible);
        // The order of these calls is the docking order the rows rely on.
        layout->addDocked(w, c.dock, c.size, c.margins);
        widgets << w;
    }
    parent.resize(200, 100);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    for (int i = 0; i < cases.size(); ++i) {
        if (cases.at(i).visible) {
            // QTest::toString hands over a new[] buffer; the message is built on every pass.
            const std::unique_ptr<char[]> got(QTest::toString(widgets.at(i)->geometry()));
            QVERIFY2(widgets.at(i)->geometry() == cases.at(i).expected,
                     "widget " + QByteArray::number(i) + QByteArray(got.get()));
        }
    }
}

void TestDockLayout::dockedWidgetShownLater()
{
    QWidget parent;
    auto *layout = new DockLayout(&parent);
    auto *top = new QWidget(&parent);
    auto *rest = new QWidget(&parent);
    // Hidden explicitly, or showing the parent would show it too.
    top->hide();
    layout->addDocked(top, Dock::Top, 10);
    layout->addDocked(rest, Dock::Fill);
    parent.resize(200, 100);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(rest->geometry(), QRect(0, 0, 200, 100));

    top->show();
    // Showing a child only posts a layout request, so the new geometry arrives once events are
    // processed; hence the retrying comparison. The same pass places the top widget, which can
    // then be compared directly.
    QTRY_COMPARE(rest->geometry(), QRect(0, 10, 200, 90));
    QCOMPARE(top->geometry(), QRect(0, 0, 200, 10));
}

// Placed widgets get their rectangle exactly, whatever their size policy, beside widgets
// docked around them.
void TestDockLayout::placedWidgetsKeepTheirRectangle()
{
    QWidget parent;
    auto *layout = new DockLayout(&parent);
    auto *top = new QWidget(&parent);
    auto *button = new QPushButton(QStringLiteral("Start"), &parent);
    auto *label = new QWidget(&parent);
    layout->addDocked(top, Dock::Top, 10);
    // Overlaps the docked strip, which covers y 0 to 9, on purpose of the check below: the strip
    // keeps its full width of 811 and the button its own rectangle.
    layout->addPlaced(button, QRect(0, 1, 81, 40));
    layout->addPlaced(label, QRect(628, 25, 180, 13));
    parent.resize(811, 42);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QCOMPARE(top->geometry(), QRect(0, 0, 811, 10));
    QCOMPARE(button->geometry(), QRect(0, 1, 81, 40));
    QCOMPARE(label->geometry(), QRect(628, 25, 180, 13));
}

QTEST_MAIN(TestDockLayout)
#include "tst_docklayout.moc"
