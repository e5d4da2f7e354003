// SPDX-License-Identifier: GPL-3.0-or-later
// The bevelled panel: the frame's lines from the outside in, and the margins they take,
// inside which its docked children stay.

#include "formtest.h"

#include "toolkit/docklayout.h"

class TestBevelPanel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }

    void bevelMargins_data();
    void bevelMargins();
    void cellFramePaints_data();
    void cellFramePaints();
};

namespace {

QString Hex(QRgb p)
{
    return QColor(p).name();
}

} // namespace

void TestBevelPanel::bevelMargins_data()
{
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
    QTest::newRow("cell: sunken edge, raised, border 1") << raised << 1 << true << 4;
}

void TestBevelPanel::bevelMargins()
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
    QCOMPARE(panel->contentsMargins(), QMargins(margin, margin, margin, margin));

    // Docked children stay inside the frame.
    auto *child = new QWidget(panel);
    (new DockLayout(panel))->addDocked(child, DockLayout::Dock::Fill);
    panel->setGeometry(0, 0, 100, 50);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(child->geometry(), QRect(0, 0, 100, 50).marginsRemoved(panel->contentsMargins()));
}

void TestBevelPanel::cellFramePaints_data()
{
    QTest::addColumn<QColor>("colour");

    QTest::newRow("read") << QColor(0xFF, 0xC2, 0x80);
    QTest::newRow("idle") << QApplication::palette().color(QPalette::ToolTipBase);
    QTest::newRow("written") << QColor(0xFF, 0xFF, 0x00);
}

// From the outside in: the sunken edge (dark over shadow at top and left, light over
// midlight at bottom and right), the raised bevel (light top-left, dark bottom-right),
// a band in the panel's colour, then the panel's surface.
void TestBevelPanel::cellFramePaints()
{
    QFETCH(QColor, colour);

    BevelPanel cell;
    cell.setBevelOuter(BevelPanel::Bevel::Raised);
    cell.setSunkenEdge(true);
    cell.setBorderWidth(1);
    cell.setColor(RGBToColor(colour.red(), colour.green(), colour.blue()));
    cell.resize(134, 81);
    const QImage image = PictureGrab::Widget(&cell);

    const QPalette p = QApplication::palette();
    const QRgb surface = colour.rgb();
    struct Ring {
        QRgb topLeft;
        QRgb bottomRight;
    };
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
        QVERIFY(rings.at(i).topLeft != rings.at(i + 1).topLeft);
        QVERIFY(rings.at(i).bottomRight != rings.at(i + 1).bottomRight);
    }
}

QTEST_MAIN(TestBevelPanel)
#include "tst_bevelpanel.moc"
