// SPDX-License-Identifier: GPL-3.0-or-later
// The window on a screen with twice the pixel density (QT_SCALE_FACTOR=2, set by
// tests/hidpi.cmake): the same logical layout, text drawn at the full resolution, and
// button pictures drawn from their 48 x 48 versions rather than blown up from 24 x 24.

#include "formtest.h"

#include <QImage>
#include <QPixmap>

class TestHighDpi : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void layoutStaysLogical_data();
    void layoutStaysLogical();
    void grabHasTheFullResolution();
    void textIsSharp_data();
    void textIsSharp();
    void picturesComeFromTheSharperFiles_data();
    void picturesComeFromTheSharperFiles();

private:
    QImage grab() const;
    QRect deviceRect(QWidget *widget) const;

    FormProbe *m_form = nullptr;
};

namespace {

constexpr QRgb Magenta = 0xFFFF00FF;

// Share of the 2 x 2 pixel blocks with ink in them that are not of one colour. Text drawn at
// twice the resolution has detail inside such blocks along every stroke; a picture drawn
// at the base resolution and doubled has none, each of its pixels becoming a uniform block.
double FineDetail(const QImage &image, const QRect &area)
{
    const QRgb background = image.pixel(area.topLeft());
    int ink = 0;
    int fine = 0;
    for (int y = area.top() & ~1; y + 1 <= area.bottom(); y += 2) {
        for (int x = area.left() & ~1; x + 1 <= area.right(); x += 2) {
            const QRgb block[] = {image.pixel(x, y), image.pixel(x + 1, y),
                                  image.pixel(x, y + 1), image.pixel(x + 1, y + 1)};
            bool allBackground = true;
            bool uniform = true;
            for (QRgb p : block) {
                allBackground = allBackground && p == background;
                uniform = uniform && p == block[0];
            }
            if (allBackground)
                continue;
            ++ink;
            fine += uniform ? 0 : 1;
        }
    }
    return ink == 0 ? 0.0 : double(fine) / ink;
}

// Where the picture's visible pixels (all but magenta) match the image exactly, searched
// over the area; a null point when nowhere.
QPoint FindPicture(const QImage &image, const QImage &picture, const QRect &area)
{
    for (int y = area.top(); y + picture.height() <= area.bottom() + 1; ++y) {
        for (int x = area.left(); x + picture.width() <= area.right() + 1; ++x) {
            bool match = true;
            for (int py = 0; match && py < picture.height(); ++py) {
                for (int px = 0; match && px < picture.width(); ++px) {
                    const QRgb p = picture.pixel(px, py);
                    if (p != Magenta && image.pixel(x + px, y + py) != p)
                        match = false;
                }
            }
            if (match)
                return {x, y};
        }
    }
    return {};
}

QImage Picture(const QString &name, bool sharper)
{
    const QString path = QStringLiteral(":/glyphs/%1%2.bmp")
                             .arg(name, sharper ? QStringLiteral("@2x") : QString());
    return QImage(path).convertToFormat(QImage::Format_RGB32);
}

} // namespace

void TestHighDpi::initTestCase()
{
    SetUpTestApplication();
    QCOMPARE(qApp->devicePixelRatio(), 2.0);
}

void TestHighDpi::init()
{
    m_form = new FormProbe;
    m_form->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_form));
}

void TestHighDpi::cleanup()
{
    delete m_form;
    m_form = nullptr;
}

QImage TestHighDpi::grab() const
{
    return m_form->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRect TestHighDpi::deviceRect(QWidget *widget) const
{
    const QRect logical(widget->mapTo(m_form, QPoint(0, 0)), widget->size());
    return QRect(logical.topLeft() * 2, logical.size() * 2);
}

// Window coordinates of the controls, the same numbers as on a screen of ratio 1.
void TestHighDpi::layoutStaysLogical_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("rect");

    QTest::newRow("window") << "Form1" << QRect(0, 0, 819, 541);
    QTest::newRow("task bar") << "Panel7" << QRect(4, 24, 811, 27);
    QTest::newRow("Start") << "bbStart" << QRect(4, 496, 81, 40);
    QTest::newRow("Pause") << "bbPauseAuto" << QRect(334, 496, 81, 40);
    QTest::newRow("Label9") << "Label9" << QRect(632, 520, 180, 13);
    QTest::newRow("code rows") << "CodePanel" << QRect(50, 52, 364, 442);
    QTest::newRow("cell a") << "z_a" << QRect(493, 122, 134, 81);
    QTest::newRow("cell b") << "z_b" << QRect(633, 122, 134, 81);
    QTest::newRow("screen") << "mOut" << QRect(416, 253, 398, 241);
}

void TestHighDpi::layoutStaysLogical()
{
    QFETCH(QString, name);
    QFETCH(QRect, rect);
    QWidget *widget = name == QLatin1String("Form1") ? m_form
                                                      : m_form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(QRect(widget->mapTo(m_form, QPoint(0, 0)), widget->size()), rect);
}

void TestHighDpi::grabHasTheFullResolution()
{
    const QPixmap shot = m_form->grab();
    QCOMPARE(shot.devicePixelRatio(), 2.0);
    QCOMPARE(shot.size(), QSize(1638, 1082));
    QCOMPARE(m_form->devicePixelRatio(), 2.0);
}

void TestHighDpi::textIsSharp_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("task") << "Label4";
    QTest::newRow("first code row") << "row1";
    QTest::newRow("cell caption") << "z_a";
    QTest::newRow("button caption") << "bbStart";
    QTest::newRow("screen") << "mOut";
    QTest::newRow("heading") << "Label3";
}

void TestHighDpi::textIsSharp()
{
    QFETCH(QString, name);
    Click(m_form->bbStart); // something on the screen: "Введите A: "
    QWidget *widget = name == QLatin1String("row1") ? m_form->ACodeString.first()
                                                      : m_form->findChild<QWidget *>(name);
    QVERIFY(widget);
    // Inside the control's frame, where its text is.
    const QRect area = deviceRect(widget).adjusted(8, 8, -8, -8);
    const QImage shot = grab();

    const double detail = FineDetail(shot, area);
    QVERIFY2(detail > 0.15, qPrintable(QString::number(detail)));
}

void TestHighDpi::picturesComeFromTheSharperFiles_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("picture");
    QTest::newRow("Start") << "bbStart" << "start";
    QTest::newRow("Next") << "bbNext" << "next";
    QTest::newRow("Stop") << "bbStop" << "stop";
    QTest::newRow("Auto") << "bbAuto" << "auto";
    QTest::newRow("Pause") << "bbPauseAuto" << "pause";
}

void TestHighDpi::picturesComeFromTheSharperFiles()
{
    QFETCH(QString, button);
    QFETCH(QString, picture);
    auto *target = m_form->findChild<QPushButton *>(button);
    QVERIFY(target);
    // A disabled button greys its picture; compare the picture as drawn when enabled.
    target->setEnabled(true);

    const QImage sharper = Picture(picture, true);
    QCOMPARE(sharper.size(), QSize(48, 48));
    const QImage blownUp = Picture(picture, false).scaled(48, 48);
    QVERIFY2(sharper != blownUp, "the sharper file is only the small one doubled");

    const QImage shot = grab();
    const QRect area = deviceRect(target);
    const QPoint at = FindPicture(shot, sharper, area);
    QVERIFY2(!at.isNull(), "the 48 x 48 picture is not drawn pixel for pixel");
    QVERIFY(FindPicture(shot, blownUp, area).isNull());
    // Drawn on whole logical pixels, left of the caption.
    QCOMPARE(at.x() % 2, 0);
    QCOMPARE(at.y() % 2, 0);
    QVERIFY(at.x() < area.center().x());
}

QTEST_MAIN(TestHighDpi)
#include "hidpi_window.moc"
