// SPDX-License-Identifier: GPL-3.0-or-later
// The label: drawn in its own font colour even when disabled, and filled with its own
// colour only when opaque.

#include "formtest.h"

#include "faces.h"

class TestLabel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }

    void labelKeepsItsColours_data();
    void labelKeepsItsColours();
    void opaqueLabelFills_data();
    void opaqueLabelFills();
};

namespace {

QString Hex(QRgb p)
{
    return QColor(p).name();
}

} // namespace

void TestLabel::labelKeepsItsColours_data()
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
void TestLabel::labelKeepsItsColours()
{
    QFETCH(QColor, colour);
    QFETCH(bool, enabled);
    QFETCH(bool, greyIsForeign);

    QWidget parent;
    auto *label = new Label(QStringLiteral("Экран:"), &parent);
    label->setFont(Faces::Font(Faces::Sans(), 24, true));
    label->setFontColor(RGBToColor(colour.red(), colour.green(), colour.blue()));
    label->setEnabled(enabled);
    label->setGeometry(0, 0, 120, 30);
    parent.resize(120, 30);

    const QImage image = PictureGrab::Widget(&parent);
    QVERIFY2(CountPixels(image, colour.rgb()) >= 20, qPrintable(Hex(colour.rgb())));
    const QRgb greyed = QApplication::palette().color(QPalette::Disabled, QPalette::WindowText).rgb();
    if (greyIsForeign)
        QCOMPARE(CountPixels(image, greyed), 0);
}

void TestLabel::opaqueLabelFills_data()
{
    QTest::addColumn<bool>("opaque");
    QTest::addColumn<TColor>("colour");
    QTest::addColumn<QColor>("painted");

    QTest::newRow("opaque") << true << RGBToColor(0xFF, 0xC2, 0x80) << QColor(0xFF, 0xC2, 0x80);
    QTest::newRow("opaque, system colour") << true << clInfoBk
                                           << QApplication::palette().color(QPalette::ToolTipBase);
    QTest::newRow("transparent") << false << RGBToColor(0xFF, 0xC2, 0x80)
                                 << QColor(0x12, 0x34, 0x56);
}

void TestLabel::opaqueLabelFills()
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
    label->setFontColor(clWhite);
    label->setGeometry(0, 0, 60, 30);
    parent.resize(60, 30);

    const QImage image = PictureGrab::Widget(&parent);
    QCOMPARE(Hex(image.pixel(59, 29)), Hex(painted.rgb()));
    QVERIFY(CountPixels(image, painted.rgb()) > image.width() * image.height() * 3 / 4);
}

QTEST_MAIN(TestLabel)
#include "tst_label.moc"
