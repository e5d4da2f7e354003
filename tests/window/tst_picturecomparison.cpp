// SPDX-License-Identifier: GPL-3.0-or-later
// The comparison of pictures, on the window's own renderings. Tolerant: it must let through
// what differs from one machine's text rendering to the next, and catch what a person
// would see. Exact: any pixel that differs at all, alpha included, and nothing else.

#include "formtest.h"
#include "picturecomparison.h"
#include "windowstates.h"

#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>

class TestPictureComparison : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }

    void comparisonSeesChanges_data();
    void comparisonSeesChanges();
    void comparisonAllowsRendering_data();
    void comparisonAllowsRendering();
    void exactComparison_data();
    void exactComparison();

private:
    QImage drawn(const QString &name);

    QHash<QString, QImage> m_drawn;
};

namespace {

// The state with the answer of its click at index typed as text.
WindowState Answered(WindowState state, qsizetype click, const QString &text)
{
    state.clicks[click].answer = text;
    return state;
}

// Every pixel of one colour painted in another.
QImage Recoloured(QImage image, QRgb from, QRgb to)
{
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == from)
                image.setPixel(x, y, to);
        }
    }
    return image;
}

// The part of the picture inside area moved by offset, its old place filled with what
// lies beside it, as a control placed elsewhere would be drawn.
QImage Moved(QImage image, const QRect &area, const QPoint &offset)
{
    const QImage part = image.copy(area);
    QPainter painter(&image);
    painter.drawImage(area.topLeft() + offset, part);
    return image;
}

// Every pixel a few levels lighter or darker at random, as another rasteriser's
// anti-aliasing shades glyphs' edges.
QImage Jittered(QImage image, int levels)
{
    QRandomGenerator random(26);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            const int d = random.bounded(-levels, levels + 1);
            image.setPixel(x, y, qRgb(std::clamp(qRed(p) + d, 0, 255),
                                      std::clamp(qGreen(p) + d, 0, 255),
                                      std::clamp(qBlue(p) + d, 0, 255)));
        }
    }
    return image;
}

// The picture with the pixels at the points given another colour.
QImage Painted(QImage image, const QList<QPoint> &points, QRgb colour)
{
    for (const QPoint &p : points)
        image.setPixel(p, colour);
    return image;
}

// A small picture with an alpha channel, every pixel of one colour.
QImage Filled(QRgb colour)
{
    QImage image(8, 8, QImage::Format_ARGB32);
    image.fill(QColor::fromRgba(colour));
    return image;
}

} // namespace

QImage TestPictureComparison::drawn(const QString &name)
{
    auto found = m_drawn.find(name);
    if (found == m_drawn.end())
        found = m_drawn.insert(name, RenderState(WindowStateNamed(name)));
    return *found;
}

void TestPictureComparison::comparisonSeesChanges_data()
{
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<QImage>("actual");

    const QImage run = drawn(QStringLiteral("run"));
    const QRgb read = ColorToQColor(CellColours::program().read).rgb();
    const QRgb maroon = ColorToQColor(clMaroon).rgb();

    QTest::newRow("the highlight a line further, b written")
        << run << drawn(QStringLiteral("written"));
    QTest::newRow("the condition's colour") << run << drawn(QStringLiteral("branch-then"));
    QTest::newRow("the read cells a shade darker")
        << run << Recoloured(run, read, qRgb(qRed(read) - 12, qGreen(read) - 12, qBlue(read) - 12));
    QTest::newRow("the captions' maroon a brown")
        << run << Recoloured(run, maroon, qRgb(0x80, 0x40, 0x00));

    QTest::newRow("another number typed: 13 for 12")
        << run << RenderState(Answered(WindowStateNamed(QStringLiteral("run")), 1, QStringLiteral("13")));
    QTest::newRow("the dialog without its 12")
        << drawn(QStringLiteral("dialog"))
        << RenderState(Answered(WindowStateNamed(QStringLiteral("dialog")), 1, QString()));

    // The button bar and the cell for b, each two pixels to the right.
    QTest::newRow("the buttons moved") << run << Moved(run, QRect(4, 495, 400, 42), QPoint(2, 0));
    QTest::newRow("cell b moved") << run << Moved(run, QRect(633, 122, 134, 81), QPoint(2, 0));
    QTest::newRow("another size") << run << run.copy(0, 0, run.width() - 1, run.height());
}

void TestPictureComparison::comparisonSeesChanges()
{
    QFETCH(QImage, expected);
    QFETCH(QImage, actual);
    QVERIFY(!expected.isNull() && !actual.isNull());
    const PictureComparison comparison(expected, actual);
    // The figures show how far from the tolerance each change lies.
    qInfo("%s", qPrintable(comparison.summary()));
    QVERIFY2(!comparison.same(), qPrintable(comparison.summary()));
}

void TestPictureComparison::comparisonAllowsRendering_data()
{
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<QImage>("actual");

    const QImage run = drawn(QStringLiteral("run"));
    QTest::newRow("the same state drawn again")
        << run << RenderState(WindowStateNamed(QStringLiteral("run")));
    QTest::newRow("every pixel up to 3 levels off") << run << Jittered(run, 3);
    // A rasteriser that places the code's glyphs a pixel over: the rows' text, with the
    // highlight it lies on, one pixel to the right and down.
    QTest::newRow("the code a pixel over")
        << run << Moved(run, QRect(50, 52, 360, 440), QPoint(1, 1));
}

void TestPictureComparison::comparisonAllowsRendering()
{
    QFETCH(QImage, expected);
    QFETCH(QImage, actual);
    const PictureComparison comparison(expected, actual);
    qInfo("%s", qPrintable(comparison.summary()));
    QVERIFY2(comparison.same(), qPrintable(comparison.summary()));
}

void TestPictureComparison::exactComparison_data()
{
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<QImage>("actual");
    QTest::addColumn<int>("differing");
    QTest::addColumn<QRect>("area");

    const QImage run = drawn(QStringLiteral("run"));
    const QRgb p = run.pixel(100, 100);
    const QRgb oneLevel = qRgb(qRed(p), qGreen(p), qBlue(p) ^ 1);
    QTest::newRow("the same state drawn again")
        << run << RenderState(WindowStateNamed(QStringLiteral("run"))) << 0 << QRect();
    // What the tolerant comparison lets through as rendering.
    QTest::newRow("one pixel one level off")
        << run << Painted(run, {{100, 100}}, oneLevel) << 1 << QRect(100, 100, 1, 1);
    QTest::newRow("two pixels far apart")
        << run << Painted(run, {{10, 20}, {700, 500}}, qRgb(0xFF, 0x00, 0xFF)) << 2
        << QRect(10, 20, 691, 481);
    QTest::newRow("only the alpha differs")
        << Filled(qRgba(0x80, 0x00, 0x00, 0xFF)) << Filled(qRgba(0x80, 0x00, 0x00, 0xFE)) << 64
        << QRect(0, 0, 8, 8);
    // Nothing of a fully transparent pixel is seen, whatever colour it was left with.
    QTest::newRow("transparent in two colours")
        << Filled(qRgba(0xFF, 0x00, 0x00, 0x00)) << Filled(qRgba(0x00, 0x00, 0xFF, 0x00)) << 0
        << QRect();
}

void TestPictureComparison::exactComparison()
{
    QFETCH(QImage, expected);
    QFETCH(QImage, actual);
    QFETCH(int, differing);
    QFETCH(QRect, area);
    QVERIFY(!expected.isNull() && !actual.isNull());
    const PictureComparison comparison(expected, actual, PictureComparison::Mode::Exact);
    QCOMPARE(comparison.same(), differing == 0);
    QCOMPARE(comparison.differingPixels(), differing);
    QCOMPARE(comparison.differingArea(), area);
}

QTEST_MAIN(TestPictureComparison)
#include "tst_picturecomparison.moc"
