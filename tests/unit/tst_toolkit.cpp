// SPDX-License-Identifier: GPL-3.0-or-later
// The generic stand-ins the window is built from: docking, bevelled panels, labels, the
// classic text metrics, the tab control's page and the input dialog.

#include "formtest.h"

#include "faces.h"
#include "toolkit/classicstyle.h"
#include "toolkit/docklayout.h"
#include "toolkit/textmetrics.h"

#include <QImage>
#include <QLabel>
#include <QScreen>
#include <QTabBar>
#include <QTabWidget>

#include <memory>

namespace {

// One widget given to a DockLayout, and where it must end up.
struct DockCase {
    DockLayout::Dock dock;
    // The height of a widget docked at the top or bottom, the width of one docked at the left.
    // Rows that fill pass -1, since what is left over decides both.
    int size;
    // Kept free around the widget, in addition to its size, so the expected rectangle leaves them
    // out.
    QMargins margins;
    bool visible;
    QRect expected;  // ignored for a hidden widget
};

} // namespace

// QTest carries table values through Qt's meta-type system, which has to know the element type of
// the QList<DockCase> column. The macro works only at global scope, so the unnamed namespace is
// closed before it and opened again further down.
Q_DECLARE_METATYPE(DockCase)

class TestToolkit : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this once before the other slots, data slots included, so the tables that read
    // QApplication::palette() see it as the setup left it.
    void initTestCase() { SetUpTestApplication(); }

    void docking_data();
    void docking();
    void dockedWidgetShownLater();
    void dockedToTextHeight();
    void placedWidgetsKeepTheirRectangle();

    void bevelMargins_data();
    void bevelMargins();
    void cellFramePaints_data();
    void cellFramePaints();

    void labelKeepsItsColours_data();
    void labelKeepsItsColours();
    void opaqueLabelFills_data();
    void opaqueLabelFills();

    void classicTextMetrics_data();
    void classicTextMetrics();

    void pageRect_data();
    void pageRect();
    void pagesHaveThePageRect();

    void inputDialogLooks();
    void inputQuery_data();
    void inputQuery();
};

namespace {

using Dock = DockLayout::Dock;

// The margins come last so that rows without them can leave them out, although the struct holds
// them before the visibility and the rectangle.
DockCase Docked(Dock dock, int size, QRect expected, QMargins margins = {})
{
    return {dock, size, margins, true, expected};
}

// The rectangle stays empty because docking() skips hidden widgets; such a row matters through the
// places its neighbours get.
DockCase Hidden(Dock dock, int size)
{
    return {dock, size, {}, false, {}};
}

// Renders the widget off screen, so it need not have been shown. In RGB32 every pixel reads back
// with full alpha and can be compared directly with QColor::rgb() of an opaque colour.
QImage Grab(QWidget *w)
{
    return w->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Drops the alpha byte and pads to six digits, so 0xFF0012FF becomes #0012ff.
QString Hex(QRgb p)
{
    return QStringLiteral("#%1").arg(p & 0xFFFFFF, 6, 16, QLatin1Char('0'));
}

} // namespace

void TestToolkit::docking_data()
{
    QTest::addColumn<int>("parentMargin");
    QTest::addColumn<QList<DockCase>>("cases");

    // All in a 200 x 100 parent.
    QTest::newRow("top, then fill") << 0 << QList{
        Docked(Dock::Top, 10, {0, 0, 200, 10}), Docked(Dock::Fill, -1, {0, 10, 200, 90})};
    // The bottom widget comes first and takes the full width, which leaves 80 of height for the
    // left one. The top one then starts at x = 30, to the right of it, with 170 of width.
    QTest::newRow("every edge") << 0 << QList{
        Docked(Dock::Bottom, 20, {0, 80, 200, 20}), Docked(Dock::Left, 30, {0, 0, 30, 80}),
        Docked(Dock::Top, 5, {30, 0, 170, 5}), Docked(Dock::Fill, -1, {30, 5, 170, 75})};
    QTest::newRow("order decides") << 0 << QList{
        Docked(Dock::Left, 30, {0, 0, 30, 100}), Docked(Dock::Top, 10, {30, 0, 170, 10})};
    QTest::newRow("same edge stacks in order") << 0 << QList{
        Docked(Dock::Top, 10, {0, 0, 200, 10}), Docked(Dock::Top, 20, {0, 10, 200, 20}),
        Docked(Dock::Top, 30, {0, 30, 200, 30}), Docked(Dock::Fill, -1, {0, 60, 200, 40})};
    QTest::newRow("bottoms stack upwards") << 0 << QList{
        Docked(Dock::Bottom, 10, {0, 90, 200, 10}), Docked(Dock::Bottom, 20, {0, 70, 200, 20})};
    // The top widget uses 1 + 10 + 1 = 12 of height and is 200 - 3 - 1 = 196 wide. The left one
    // starts at 12 + 3 = 15, is 88 - 3 - 5 = 80 high and uses 2 + 20 + 4 = 26 of width, so the
    // fill starts at 26, 12.
    QTest::newRow("margins on top") << 0 << QList{
        Docked(Dock::Top, 10, {3, 1, 196, 10}, {3, 1, 1, 1}),
        Docked(Dock::Left, 20, {2, 15, 20, 80}, {2, 3, 4, 5}),
        Docked(Dock::Fill, -1, {26, 12, 174, 88})};
    // Measured from the far edge: 100 - 1 - 10 = 89 is the top of the bottom widget, and 88 rows
    // remain above its margin.
    QTest::newRow("margins on bottom and left") << 0 << QList{
        Docked(Dock::Bottom, 10, {3, 89, 196, 10}, {3, 1, 1, 1}),
        Docked(Dock::Left, 20, {1, 1, 20, 84}, {1, 1, 4, 3}),
        Docked(Dock::Fill, -1, {25, 0, 175, 88})};
    QTest::newRow("fill with margins") << 0 << QList{
        Docked(Dock::Fill, -1, {3, 1, 196, 98}, {3, 1, 1, 1})};
    QTest::newRow("hidden takes no space") << 0 << QList{
        Hidden(Dock::Top, 10), Docked(Dock::Top, 20, {0, 0, 200, 20}), Hidden(Dock::Left, 50),
        Docked(Dock::Fill, -1, {0, 20, 200, 80})};
    // A margin of 1 in the parent leaves 198 x 98 starting at 1, 1. After the top widget 98 - 27 =
    // 71 of height is left, from y = 28.
    QTest::newRow("inside the parent's frame") << 1 << QList{
        Docked(Dock::Top, 27, {1, 1, 198, 27}), Docked(Dock::Left, 30, {1, 28, 30, 71}),
        Docked(Dock::Fill, -1, {31, 28, 168, 71})};
}

// Docks the widgets of a row in their listed order, shows the parent at 200 x 100 and compares the
// rectangle of each visible one. The order of the addDocked calls is part of what is tested.
void TestToolkit::docking()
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
        // Set before the parent is shown: a child hidden explicitly stays hidden, while one left
        // alone would appear together with its parent.
        w->setVisible(c.visible);
        layout->addDocked(w, c.dock, c.size, c.margins);
        widgets << w;
    }
    parent.resize(200, 100);
    parent.show();
    // The geometries are read only once the window is up, since a layout places its widgets when
    // it is activated and not when they are added.
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    for (int i = 0; i < cases.size(); ++i) {
        if (cases.at(i).visible) {
            // QTest::toString hands over a new[] buffer; the message is built on every pass.
            const std::unique_ptr<char[]> got(QTest::toString(widgets.at(i)->geometry()));
            // The message argument is evaluated even when the check holds, so its text is built
            // for every visible widget.
            QVERIFY2(widgets.at(i)->geometry() == cases.at(i).expected,
                     "widget " + QByteArray::number(i) + got.get());
        }
    }
}

// A hidden widget gives up its space but keeps its place in the docking order: once shown, it
// takes its 10 rows from a fill that was added after it.
void TestToolkit::dockedWidgetShownLater()
{
    QWidget parent;
    auto *layout = new DockLayout(&parent);
    auto *top = new QWidget(&parent);
    auto *rest = new QWidget(&parent);
    top->hide();
    layout->addDocked(top, Dock::Top, 10);
    layout->addDocked(rest, Dock::Fill);
    parent.resize(200, 100);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    QCOMPARE(rest->geometry(), QRect(0, 0, 200, 100));

    top->show();
    // Showing a child only posts a request to lay out again, so the new rectangle arrives through
    // the event loop and has to be waited for. The top widget is placed in the same pass and can
    // then be compared at once.
    QTRY_COMPARE(rest->geometry(), QRect(0, 10, 200, 90));
    QCOMPARE(top->geometry(), QRect(0, 0, 200, 10));
}

// Without a size, a docked label is as high as its text in the classic metrics.
void TestToolkit::dockedToTextHeight()
{
    QWidget parent;
    auto *layout = new DockLayout(&parent);
    auto *heading = new Label(QStringLiteral("Память:"), &parent);
    heading->setFont(Faces::Font(Faces::Sans(), 19));
    auto *rest = new QWidget(&parent);
    layout->addDocked(heading, Dock::Top, -1, {3, 1, 1, 1});
    layout->addDocked(rest, Dock::Fill);
    parent.resize(398, 266);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));
    // 23 is the height classicTextMetrics_data() expects for 19 pixels. With a margin of 1 above
    // and below the heading uses 25 rows, so the rest starts at 25 and keeps 266 - 25 = 241. The
    // width is 398 - 3 - 1 = 394.
    QCOMPARE(heading->geometry(), QRect(3, 1, 394, 23));
    QCOMPARE(rest->geometry(), QRect(0, 25, 398, 241));
}

// Placed widgets get their rectangle exactly, whatever their size policy, beside widgets
// docked around them.
void TestToolkit::placedWidgetsKeepTheirRectangle()
{
    QWidget parent;
    auto *layout = new DockLayout(&parent);
    auto *top = new QWidget(&parent);
    auto *button = new QPushButton(QStringLiteral("Start"), &parent);
    auto *label = new QWidget(&parent);
    layout->addDocked(top, Dock::Top, 10);
    // Placing and docking do not affect each other: the button starts at y = 1, inside the 10 rows
    // of the top widget, yet neither is moved or cut.
    layout->addPlaced(button, QRect(0, 1, 81, 40));
    layout->addPlaced(label, QRect(628, 25, 180, 13));
    parent.resize(811, 42);
    parent.show();
    QVERIFY(QTest::qWaitForWindowExposed(&parent));

    QCOMPARE(top->geometry(), QRect(0, 0, 811, 10));
    QCOMPARE(button->geometry(), QRect(0, 1, 81, 40));
    QCOMPARE(label->geometry(), QRect(628, 25, 180, 13));
}

void TestToolkit::bevelMargins_data()
{
    // The bevel travels as an int, which QTest can store without a further meta-type declaration;
    // bevelMargins() casts it back.
    QTest::addColumn<int>("outer");  // BevelPanel::Bevel
    QTest::addColumn<int>("border");
    QTest::addColumn<bool>("sunkenEdge");
    QTest::addColumn<int>("margin");

    const int none = int(BevelPanel::Bevel::None);
    const int raised = int(BevelPanel::Bevel::Raised);
    QTest::newRow("no frame") << none << 0 << false << 0;
    QTest::newRow("raised") << raised << 0 << false << 1;
    QTest::newRow("border only") << none << 2 << false << 2;
    QTest::newRow("raised and border") << raised << 2 << false << 3;
    QTest::newRow("sunken edge only") << none << 0 << true << 2;
    QTest::newRow("sunken edge and raised") << raised << 0 << true << 3;
    // The parts add up: 2 for the sunken edge, 1 for the raised bevel and 1 for the border make 4.
    QTest::newRow("cell: sunken edge, raised, border 1") << raised << 1 << true << 4;
}

void TestToolkit::bevelMargins()
{
    QFETCH(int, outer);
    QFETCH(int, border);
    QFETCH(bool, sunkenEdge);
    QFETCH(int, margin);

    // In a window of its own, wider than the panel: Windows widens a narrower top-level
    // window to its least width.
    QWidget window;
    window.resize(300, 100);
    auto *panel = new BevelPanel(&window);
    panel->setBevelOuter(BevelPanel::Bevel(outer));
    panel->setBorderWidth(border);
    panel->setSunkenEdge(sunkenEdge);
    // The margins must already be right after the setters, before any layout or show.
    QCOMPARE(panel->contentsMargins(), QMargins(margin, margin, margin, margin));

    // Docked children stay inside the frame.
    auto *child = new QWidget(panel);
    (new DockLayout(panel))->addDocked(child, Dock::Fill);
    panel->setGeometry(0, 0, 100, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // A DockLayout works inside its parent's contents margins, so the frame width reaches the
    // children without further code. With a margin of 4 the child gets 4, 4, 92 x 42.
    QCOMPARE(child->geometry(), QRect(0, 0, 100, 50).marginsRemoved(panel->contentsMargins()));
}

void TestToolkit::cellFramePaints_data()
{
    QTest::addColumn<QColor>("colour");

    QTest::newRow("read") << QColor(0xFF, 0xC2, 0x80);
    // Taken from the palette and not written as numbers, so the row follows whatever colour the
    // application's palette holds.
    QTest::newRow("idle") << QApplication::palette().color(QPalette::ToolTipBase);
    QTest::newRow("written") << QColor(0xFF, 0xFF, 0x00);
}

// From the outside in: the sunken edge (dark over shadow at top and left, light over
// midlight at bottom and right), the raised bevel (light top-left, dark bottom-right),
// a band in the panel's colour, then the panel's surface.
void TestToolkit::cellFramePaints()
{
    // Sunken edge, raised bevel and a border of 1 together make a frame four pixels wide. The test
    // walks inwards ring by ring and compares one pixel on each side with the colour that ring
    // must have.
    QFETCH(QColor, colour);

    BevelPanel cell;
    cell.setBevelOuter(BevelPanel::Bevel::Raised);
    cell.setSunkenEdge(true);
    cell.setBorderWidth(1);
    cell.setColor(RGBToColor(colour.red(), colour.green(), colour.blue()));
    cell.resize(134, 81);
    const QImage image = Grab(&cell);

    const QPalette p = QApplication::palette();
    const QRgb surface = colour.rgb();
    struct Ring {
        QRgb topLeft;
        QRgb bottomRight;
    };
    // Index 0 is the outermost line. Index 3 is the border band and index 4 the first line inside
    // the frame; both show the panel's own colour.
    const QList<Ring> rings{
        {p.color(QPalette::Dark).rgb(), p.color(QPalette::Light).rgb()},
        {p.color(QPalette::Shadow).rgb(), p.color(QPalette::Midlight).rgb()},
        {p.color(QPalette::Light).rgb(), p.color(QPalette::Dark).rgb()},
        {surface, surface},
        {surface, surface},
    };
    const int w = image.width();
    const int h = image.height();
    for (int i = 0; i < rings.size(); ++i) {
        const QByteArray where = "ring " + QByteArray::number(i);
        // Sampling at the middle of each side keeps clear of the corners, where the light and dark
        // lines of a bevel meet.
        const QRgb top = image.pixel(w / 2, i);
        const QRgb left = image.pixel(i, h / 2);
        const QRgb bottom = image.pixel(w / 2, h - 1 - i);
        const QRgb right = image.pixel(w - 1 - i, h / 2);
        QVERIFY2(top == rings.at(i).topLeft && left == rings.at(i).topLeft,
                 where + " top " + Hex(top).toLatin1() + " left " + Hex(left).toLatin1());
        QVERIFY2(bottom == rings.at(i).bottomRight && right == rings.at(i).bottomRight,
                 where + " bottom " + Hex(bottom).toLatin1() + " right " + Hex(right).toLatin1());
    }
    // Every line of the frame stands out from the lines beside it.
    for (int i = 0; i + 1 < 4; ++i) {
        // Without this, a palette that gave two neighbouring lines the same colour would let the
        // checks above pass with a line missing or swapped. It stops at index 3, because rings 3
        // and 4 share the surface colour by design.
        QVERIFY(rings.at(i).topLeft != rings.at(i + 1).topLeft);
        QVERIFY(rings.at(i).bottomRight != rings.at(i + 1).bottomRight);
    }
}

void TestToolkit::labelKeepsItsColours_data()
{
    QTest::addColumn<QColor>("colour");
    QTest::addColumn<bool>("enabled");
    // Whether the palette's greyed text colour can only come from greying: black ink
    // blended into the face passes through it.
    QTest::addColumn<bool>("greyIsForeign");

    QTest::newRow("silver, disabled") << QColor(0xC0, 0xC0, 0xC0) << false << true;
    QTest::newRow("maroon, disabled") << QColor(0x80, 0x00, 0x00) << false << true;
    QTest::newRow("black, disabled") << QColor(0x00, 0x00, 0x00) << false << false;
    QTest::newRow("maroon, enabled") << QColor(0x80, 0x00, 0x00) << true << true;
}

// A disabled label is drawn in its own font colour, not in the palette's greyed text.
void TestToolkit::labelKeepsItsColours()
{
    QFETCH(QColor, colour);
    QFETCH(bool, enabled);
    QFETCH(bool, greyIsForeign);

    QWidget parent;
    auto *label = new Label(QStringLiteral("Экран:"), &parent);
    // Large bold letters have strokes wide enough to hold pixels of the pure font colour; smoothed
    // edges are blends and do not match it.
    label->setFont(Faces::Font(Faces::Sans(), 24, true));
    label->setFontColor(RGBToColor(colour.red(), colour.green(), colour.blue()));
    label->setEnabled(enabled);
    label->setGeometry(0, 0, 120, 30);
    parent.resize(120, 30);

    const QImage image = Grab(&parent);
    // An exact match is counted, so the threshold is low: it asks that the ink is there, not how
    // much of the label it covers.
    QVERIFY2(CountPixels(image, colour.rgb()) >= 20, qPrintable(Hex(colour.rgb())));
    const QRgb greyed = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText).rgb();
    // Black is left out because its blends into the face can hit the grey by chance, which would
    // fail a label that is drawn correctly.
    if (greyIsForeign)
        QCOMPARE(CountPixels(image, greyed), 0);
}

void TestToolkit::opaqueLabelFills_data()
{
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QColor>("painted");

    QTest::newRow("opaque") << true << RGBToColor(0xFF, 0xC2, 0x80) << QColor(0xFF, 0xC2, 0x80);
    QTest::newRow("opaque, system colour") << true << clInfoBk
                                           << QApplication::palette().color(QPalette::ToolTipBase);
    // The label still has a colour of its own here; being transparent, it must not use it, and the
    // parent's background is expected instead.
    QTest::newRow("transparent") << false << RGBToColor(0xFF, 0xC2, 0x80)
                                 << QColor(0x12, 0x34, 0x56);
}

void TestToolkit::opaqueLabelFills()
{
    QFETCH(bool, opaque);
    QFETCH(TColor, colour);
    QFETCH(QColor, painted);

    // The parent shows through a transparent label.
    QWidget parent;
    QPalette p = parent.palette();
    p.setColor(QPalette::Window, QColor(0x12, 0x34, 0x56));
    parent.setPalette(p);
    parent.setAutoFillBackground(true);
    auto *label = new Label(QStringLiteral("1"), &parent);
    label->setOpaque(opaque);
    label->setColor(colour);
    // White differs from every expected background in the table, so the letter cannot be counted
    // as fill.
    label->setFontColor(clWhite);
    label->setGeometry(0, 0, 60, 30);
    parent.resize(60, 30);

    const QImage image = Grab(&parent);
    // The bottom right corner lies away from the single character, so it shows the background
    // alone and proves that the fill reaches the edge.
    QCOMPARE(Hex(image.pixel(59, 29)), Hex(painted.rgb()));
    // For 60 x 30 that is more than 1350 of 1800 pixels, which leaves room for the character and
    // its smoothed edges.
    QVERIFY(CountPixels(image, painted.rgb()) > image.width() * image.height() * 3 / 4);
}

void TestToolkit::classicTextMetrics_data()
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

void TestToolkit::classicTextMetrics()
{
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFETCH(int, ascent);
    QFETCH(int, height);

    // The expected numbers belong to this face. Checking it first makes a different face show up
    // as such and not as a set of wrong metrics.
    QCOMPARE(Faces::Sans(), QStringLiteral("Tahoma"));
    const TextMetrics m = ClassicTextMetrics(Faces::Font(Faces::Sans(), pixelSize, bold));
    QCOMPARE(m.ascent, ascent);
    QCOMPARE(m.height(), height);
    QCOMPARE(m.descent, height - ascent);
    QFETCH(int, averageCharWidth);
    QCOMPARE(m.averageCharWidth, averageCharWidth);
}

void TestToolkit::pageRect_data()
{
    QTest::addColumn<QSize>("control");
    QTest::addColumn<QRect>("page");

    // The page keeps 4 pixels free at the left, right and bottom and 24 at the top for the tabs:
    // 819 - 8 = 811 and 541 - 28 = 513.
    QTest::newRow("the window's") << QSize(819, 541) << QRect(4, 24, 811, 513);
    QTest::newRow("small") << QSize(200, 100) << QRect(4, 24, 192, 72);
}

void TestToolkit::pageRect()
{
    QFETCH(QSize, control);
    QFETCH(QRect, page);

    QCOMPARE(ClassicStyle::tabPageRect(control), page);
}

// Checks on a live control what pageRect() checks on the bare calculation; the numbers are those
// of its first row.
void TestToolkit::pagesHaveThePageRect()
{
    // Any tab control: the application's style gives it the classic page.
    QTabWidget tabs;
    // Created without a parent: addTab() hands the page to the tab control, which deletes it.
    auto *first = new QWidget;
    auto *second = new QWidget;
    tabs.addTab(first, QStringLiteral("Демонстрация"));
    tabs.addTab(second, QStringLiteral("Скопировать текст программы"));
    tabs.resize(819, 541);
    tabs.show();
    QVERIFY(QTest::qWaitForWindowExposed(&tabs));

    for (QWidget *page : {first, second}) {
        // Each page is made current before it is measured, and pending events are handled, since
        // the control lays out the page it shows.
        tabs.setCurrentWidget(page);
        QCoreApplication::processEvents();
        // The page sits in a container inside the tab control, so its own geometry() is relative
        // to that container. mapTo() gives the position in the control, which the expected
        // rectangle uses.
        QCOMPARE(QRect(page->mapTo(&tabs, QPoint(0, 0)), page->size()), QRect(4, 24, 811, 513));
    }
    // The tabs stand above the page, whole.
    const QRect bar = tabs.tabBar()->geometry();
    // QRect::bottom() is the last row inside the rectangle, so a bar over rows 0 to 23 just fits
    // above a page that starts at 24.
    QVERIFY2(bar.top() >= 0 && bar.bottom() < 24,
             qPrintable(QStringLiteral("tab bar at %1,%2 %3 x %4")
                            .arg(bar.x()).arg(bar.y()).arg(bar.width()).arg(bar.height())));
}

void TestToolkit::inputDialogLooks()
{
    InputQueryDialog dialog(QStringLiteral("Ввод целого числа"), QStringLiteral("Введите A: "));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Ввод целого числа"));
    auto *prompt = dialog.findChild<QLabel *>();
    // Stops here if there is no label, before the pointer is used.
    QVERIFY(prompt);
    QCOMPARE(prompt->text(), QStringLiteral("Введите A: "));
    // The same limit cuts the 300 characters in inputQuery_data() down to 255.
    QCOMPARE(dialog.edit()->maxLength(), 255);
    QCOMPARE(dialog.okButton()->text(), QStringLiteral("OK"));
    QCOMPARE(dialog.cancelButton()->text(), QStringLiteral("Cancel"));
    // Return in the edit field presses the default button, which the Return row of
    // inputQuery_data() relies on.
    QVERIFY(dialog.okButton()->isDefault());
    QVERIFY(!dialog.cancelButton()->isDefault());
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(dialog.windowFlags() & Qt::WindowMaximizeButtonHint));
}

void TestToolkit::inputQuery_data()
{
    QTest::addColumn<QString>("how");     // OK, Cancel, close, Return, Escape
    QTest::addColumn<QString>("before");  // the value given to the dialog
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("result");
    QTest::addColumn<QString>("after");

    const QString long300(300, u'7');
    QTest::newRow("OK") << "OK" << "" << "12" << true << "12";
    QTest::newRow("OK keeps blanks") << "OK" << "" << " 12 " << true << " 12 ";
    QTest::newRow("OK with nothing typed") << "OK" << "" << "" << true << "";
    // Nothing typed leaves the preset as the answer, so 5 comes back as accepted.
    QTest::newRow("OK with the preset") << "OK" << "5" << "" << true << "5";
    QTest::newRow("Return") << "Return" << "" << "18" << true << "18";
    QTest::newRow("at most 255 characters")
        << "OK" << "" << long300 << true << QString(255, u'7');
    // In this row and the two after it the dialog is refused, so the caller's value must still be
    // 5 and not what was typed.
    QTest::newRow("Cancel") << "Cancel" << "5" << "12" << false << "5";
    QTest::newRow("closed") << "close" << "5" << "12" << false << "5";
    QTest::newRow("Escape") << "Escape" << "5" << "12" << false << "5";
}

// InputQuery() returns only when its dialog has been answered, so the answer is prepared and armed
// first. The callback takes its measurements while the dialog is open, and they are compared after
// the call has returned.
void TestToolkit::inputQuery()
{
    QFETCH(QString, how);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(bool, result);
    QFETCH(QString, after);

    DialogAnswer answer;
    QString shownText;
    // Starts far away, so the centring check at the end cannot pass on a value that was never
    // measured.
    QPoint offCentre(1000, 1000);
    QMargins frame;
    // Captures the locals by reference, which holds because they live until InputQuery() has
    // returned. The text is read before any key is sent, so it is the preset.
    answer.whileOpen = [&](InputQueryDialog *dialog) {
        shownText = dialog->text();
        const QRect outer = dialog->frameGeometry();
        const QRect inner = dialog->geometry();
        // The frame widths are the distances between the window's outer and inner rectangles. They
        // set the tolerance at the end: borders of 8 at left and right allow 8 + 1 = 9 pixels off
        // centre.
        frame = QMargins(inner.left() - outer.left(), inner.top() - outer.top(),
                         outer.right() - inner.right(), outer.bottom() - inner.bottom());
        offCentre = outer.center() - dialog->screen()->availableGeometry().center();
        if (how == QLatin1String("Return") || how == QLatin1String("Escape")) {
            // The keys are sent from here because in these two rows a key, and not a button, has
            // to end the dialog.
            QTest::keyClicks(dialog->edit(), typed);
            QTest::keyClick(dialog->edit(), how == QLatin1String("Return") ? Qt::Key_Return
                                                                        : Qt::Key_Escape);
        }
    };
    if (how == QLatin1String("OK")) {
        answer.kind = DialogAnswer::Ok;
        answer.text = typed;
    } else if (how == QLatin1String("Cancel")) {
        answer.kind = DialogAnswer::Cancel;
        // The earlier callback is copied into the new one before the assignment replaces it;
        // calling answer.whileOpen from inside would call itself without end. It runs before the
        // typing, so the preset is still what it reads.
        answer.whileOpen = [whileOpen = answer.whileOpen, typed](InputQueryDialog *dialog) {
            whileOpen(dialog);
            QTest::keyClicks(dialog->edit(), typed);
        };
    } else {
        // Closed by its window's close box, or already answered by a key.
        answer.kind = DialogAnswer::Close;
    }
    // Has to come before InputQuery(), which blocks until the dialog is closed: nothing after that
    // call could answer it.
    const std::shared_ptr<bool> seen = AnswerNextDialog(answer);

    // The owner stands in a corner: the dialog must still come up in the screen's centre.
    QWidget owner;
    owner.setGeometry(0, 0, 300, 200);
    owner.show();
    QVERIFY(QTest::qWaitForWindowExposed(&owner));
    // Passed by reference and compared afterwards, to see both that an accepted text is written
    // back and that a refused one leaves it alone.
    QString value = before;
    const bool accepted =
        InputQuery(&owner, QStringLiteral("Ввод целого числа"), QStringLiteral("Введите A: "), value);

    // Comes first because without a dialog shownText would still be empty, and the next check
    // would pass in every row whose preset is empty.
    QVERIFY(*seen);
    QCOMPARE(shownText, before);
    QCOMPARE(accepted, result);
    QCOMPARE(value, after);
    // Centred on the screen, to within the frame the platform adds.
    QVERIFY2(qAbs(offCentre.x()) <= (frame.left() + frame.right()) / 2 + 1
                 && qAbs(offCentre.y()) <= (frame.top() + frame.bottom()) / 2 + 1,
             qPrintable(QStringLiteral("off centre by %1, %2").arg(offCentre.x()).arg(offCentre.y())));
}

// Widgets need a QApplication, which this creates before the first slot runs.
QTEST_MAIN(TestToolkit)
#include "tst_toolkit.moc"
