// SPDX-License-Identifier: GPL-3.0-or-later
// The window on screens of other pixel densities (QT_SCALE_FACTOR, one test per scale in
// tests/window/CMakeLists.txt): the same logical layout, text drawn at the full
// resolution, bold text as bold as the scale makes it, no text clipped, and button
// pictures drawn from their 48 x 48 versions rather than blown up from 24 x 24. The same
// checks run once more with the faces a machine without Wine's fonts falls back to.

#include "formtest.h"

#include "faces.h"
#include "qtcompat.h"

#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QtMath>

#include <algorithm>

class TestHighDpi : public QObject
{
    Q_OBJECT

public:
    // Before the application object, as the program sets itself up for high DPI.
    static void initMain() { QtCompat::PrepareHighDpi(); }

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
    void boldStaysBold_data();
    void boldStaysBold();
    void noTextIsClipped_data();
    void noTextIsClipped();

private:
    QImage grab() const;
    QRect deviceRect(QWidget *widget) const;

    FormProbe *m_form = nullptr;
    qreal m_ratio = 1;
};

namespace {

constexpr QRgb Magenta = 0xFFFF00FF;

// A figure measured on each system, where each draws text with a rasteriser of its own.
constexpr double OnThisSystem(double onLinux, double onWindows)
{
#ifdef Q_OS_WIN
    Q_UNUSED(onLinux);
    return onWindows;
#else
    Q_UNUSED(onWindows);
    return onLinux;
#endif
}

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


// The picture resampled to size x size pixels, its magenta kept where it was.
QImage Scaled(const QImage &picture, int size)
{
    return picture.scaled(size, size, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// The smallest mean difference, over the positions in the area, between the image and the
// picture's visible (not magenta-tinged) pixels, in grey levels.
double BestMatch(const QImage &image, const QImage &picture, const QRect &area)
{
    double best = 255;
    for (int y = area.top(); y + picture.height() <= area.bottom() + 1; ++y) {
        for (int x = area.left(); x + picture.width() <= area.right() + 1; ++x) {
            double sum = 0;
            int n = 0;
            for (int py = 0; py < picture.height(); ++py) {
                for (int px = 0; px < picture.width(); ++px) {
                    const QRgb p = picture.pixel(px, py);
                    if (qRed(p) > 0x80 && qBlue(p) > 0x80 && qGreen(p) < 0x80)
                        continue;
                    sum += qAbs(qGray(p) - qGray(image.pixel(x + px, y + py)));
                    ++n;
                }
            }
            if (n > 0)
                best = std::min(best, sum / n);
        }
    }
    return best;
}

// How far a pixel is from the background, from 0 (background) to 1 (black on white).
double Ink(QRgb pixel, QRgb background)
{
    return qAbs(qGray(background) - qGray(pixel)) / 255.0;
}

// The width in device pixels of the first vertical stroke from the left of the area: in
// each pixel row, the ink summed across the first run of clearly inked pixels and the
// partly inked pixels at its two ends; the median over the rows that have ink, so that the
// rows where the stroke meets a bar or a bowl count for little.
double StemWidth(const QImage &image, const QRect &area, QRgb background)
{
    QList<double> widths;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        int x = area.left();
        while (x <= area.right() && Ink(image.pixel(x, y), background) < 0.5)
            ++x;
        if (x > area.right())
            continue;
        double width = x > area.left() ? Ink(image.pixel(x - 1, y), background) : 0.0;
        while (x <= area.right() && Ink(image.pixel(x, y), background) >= 0.5)
            width += Ink(image.pixel(x++, y), background);
        if (x <= area.right())
            width += Ink(image.pixel(x, y), background);
        widths << width;
    }
    if (widths.isEmpty())
        return 0;
    std::sort(widths.begin(), widths.end());
    return widths.at(widths.size() / 2);
}

// The most frequent colour of the pixels of the image inside the area but outside the
// inner rectangle.
QRgb RingColour(const QImage &image, const QRect &area, const QRect &inner)
{
    QHash<QRgb, int> counts;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (!inner.contains(x, y))
                ++counts[image.pixel(x, y)];
        }
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            best = it.key();
            most = it.value();
        }
    }
    return best;
}

} // namespace

void TestHighDpi::initTestCase()
{
    SetUpTestApplication();
    m_ratio = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
    QCOMPARE(qApp->devicePixelRatio(), m_ratio);
    // The run without Wine's face must really be without it.
    const QString face = qEnvironmentVariable("EUCLID_TEST_SANS");
    if (!face.isEmpty())
        QCOMPARE(Faces::Sans(), face);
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
    return PictureGrab::Widget(m_form);
}

// The device pixels wholly inside the widget.
QRect TestHighDpi::deviceRect(QWidget *widget) const
{
    const QRectF logical(widget->mapTo(m_form, QPoint(0, 0)), widget->size());
    const QPoint topLeft(qCeil(logical.left() * m_ratio), qCeil(logical.top() * m_ratio));
    const QPoint end(qFloor(logical.right() * m_ratio), qFloor(logical.bottom() * m_ratio));
    return QRect(topLeft, end - QPoint(1, 1));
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
    // The screen starts below its heading, which is as high as its face writes it.
    if (name == QLatin1String("mOut") && !qEnvironmentVariableIsEmpty("EUCLID_TEST_SANS"))
        QSKIP("the heading above it is as high as the fallback face's text");
    QWidget *widget = name == QLatin1String("Form1") ? m_form
                                                      : m_form->findChild<QWidget *>(name);
    QVERIFY(widget);
    QCOMPARE(QRect(widget->mapTo(m_form, QPoint(0, 0)), widget->size()), rect);
}

void TestHighDpi::grabHasTheFullResolution()
{
    const QPixmap shot = m_form->grab();
    QCOMPARE(shot.devicePixelRatio(), m_ratio);
    QCOMPARE(shot.size(), (QSizeF(819, 541) * m_ratio).toSize());
    QCOMPARE(m_form->devicePixelRatioF(), m_ratio);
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
    if (m_ratio != 2)
        QSKIP("the measure compares blocks of 2 x 2 device pixels");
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
    if (m_ratio != 1 && m_ratio != 2) {
        // Between the two files' ratios the picture is resampled; it must come from the
        // sharper file, not from the small one blown up.
        const int size = qRound(24 * m_ratio);
        const double fromSharper = BestMatch(shot, Scaled(sharper, size), area);
        const double fromSmall = BestMatch(shot, Scaled(Picture(picture, false), size), area);
        qInfo("ratio %.2f: %.1f from the 48 x 48 file, %.1f from the 24 x 24 one", m_ratio,
              fromSharper, fromSmall);
        QVERIFY2(fromSharper < 0.5 * fromSmall, "the picture is the small one blown up");
        return;
    }
    const QImage expected = m_ratio == 2 ? sharper : Picture(picture, false);
    const QPoint at = FindPicture(shot, expected, area);
    QVERIFY2(!at.isNull(), "the picture is not drawn pixel for pixel from its file");
    if (m_ratio == 2)
        QVERIFY(FindPicture(shot, blownUp, area).isNull());
    // Drawn on whole logical pixels, left of the caption.
    QCOMPARE(at.x() % int(m_ratio), 0);
    QCOMPARE(at.y() % int(m_ratio), 0);
    QVERIFY(at.x() < area.center().x());
}

// Bold text drawn in the emboldened regular face (Tahoma has no usable bold of its own) is
// as bold on a scaled screen as on a plain one: its strokes are as wide, in logical pixels,
// as at a ratio of 1, and clearly wider than the regular face's, measured on a letter with
// a vertical stem at the left of each bold text of the window.
void TestHighDpi::boldStaysBold_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // Stem widths at a ratio of 1 with Wine's face, in logical pixels, as measured: drawn by
    // Qt's FreeType engine on Linux, by the system's rasteriser on Windows (under Wine).
    QTest::addColumn<double>("boldAtOne");

    //                                                   Linux  Windows
    QTest::newRow("code row") << "row4" << "begin" << OnThisSystem(3.48, 3.40);
    QTest::newRow("heading") << "Label1" << "B:" << OnThisSystem(3.16, 2.93);
    QTest::newRow("cell") << "z_a" << "1" << OnThisSystem(4.49, 4.24);
}

void TestHighDpi::boldStaysBold()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(double, boldAtOne);

    QWidget *widget = name.startsWith(QLatin1String("row"))
                          ? m_form->ACodeString.at(name.mid(3).toInt() - 1)
                          : m_form->findChild<QWidget *>(name);
    QVERIFY(widget);
    if (auto *cell = qobject_cast<BevelPanel *>(widget))
        m_form->ShowValue(cell, text, false);
    else
        QCOMPARE(static_cast<Label *>(widget)->text(), text);
    QVERIFY(widget->font().bold());

    const auto stem = [&] {
        // Inside the cell's frame; the whole label.
        const int frame = qobject_cast<BevelPanel *>(widget) ? qCeil(6 * m_ratio) : 0;
        const QRect area = deviceRect(widget).adjusted(frame, frame, -frame, -frame);
        const QImage shot = grab();
        return StemWidth(shot, area, shot.pixel(area.topLeft())) / m_ratio;
    };
    const double bold = stem();
    QFont regular = widget->font();
    regular.setBold(false);
    regular.setLetterSpacing(QFont::PercentageSpacing, 100);
    const QFont designed = widget->font();
    widget->setFont(regular);
    const double light = stem();
    widget->setFont(designed);

    qInfo("ratio %.2f: stem %.2f device pixels bold, %.2f regular (%.2f and %.2f logical)",
          m_ratio, bold * m_ratio, light * m_ratio, bold, light);
    // Drawn through a scaling transform, the emboldened face comes out at 2.8 to 3 logical
    // pixels in the code rows at 150 and 200 %, 1.3 times the regular face: it reads as
    // regular. Drawn for the device's pixels it stays within a few hundredths of its width
    // at 100 %, about 1.5 times the regular face.
    QVERIFY2(bold > 1.35 * light, qPrintable(QStringLiteral("bold %1, regular %2").arg(bold).arg(light)));
    if (qEnvironmentVariableIsEmpty("EUCLID_TEST_SANS"))
        QVERIFY2(bold > 0.93 * boldAtOne, qPrintable(QStringLiteral("bold %1 logical pixels").arg(bold)));
}

// Every text of the window fits its control: grown by a margin on the sides its text does
// not hang from, the control shows no ink in the margin, so none of its text was cut off.
void TestHighDpi::noTextIsClipped_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");  // what the control shows for the test; empty: as is

    QTest::newRow("longest code row") << "widest row" << QString();
    QTest::newRow("line number 15") << "number15" << QString();
    QTest::newRow("line number 10") << "number10" << QString();
    QTest::newRow("cell idle") << "z_a" << QString();
    QTest::newRow("cell four digits") << "z_b" << "8888";
    QTest::newRow("cell negative") << "z_b" << "-8888";
    QTest::newRow("task") << "Label4" << QString();
    QTest::newRow("heading memory") << "Label3" << QString();
    QTest::newRow("heading screen") << "Label8" << QString();
    QTest::newRow("heading A") << "Label2" << QString();
    QTest::newRow("heading B") << "Label1" << QString();
    QTest::newRow("Start") << "bbStart" << QString();
    QTest::newRow("Next") << "bbNext" << QString();
    QTest::newRow("Stop") << "bbStop" << QString();
    QTest::newRow("Auto") << "bbAuto" << QString();
    QTest::newRow("Pause") << "bbPauseAuto" << QString();
    QTest::newRow("Label9") << "Label9" << QString();
}

void TestHighDpi::noTextIsClipped()
{
    QFETCH(QString, name);
    QFETCH(QString, text);

    QWidget *widget = nullptr;
    if (name == QLatin1String("widest row")) {
        int widest = -1;
        for (Label *row : m_form->ACodeString) {
            const int width = row->fontMetrics().horizontalAdvance(row->text());
            if (width > widest) {
                widest = width;
                widget = row;
            }
        }
    } else if (name.startsWith(QLatin1String("number"))) {
        for (auto *number : m_form->NPanel->findChildren<Label *>()) {
            if (number->text() == name.mid(6))
                widget = number;
        }
    } else {
        widget = m_form->findChild<QWidget *>(name);
    }
    QVERIFY(widget);
    if (!text.isEmpty())
        m_form->ShowValue(qobject_cast<BevelPanel *>(widget), text, false);

    // The sides the text hangs from stay where they are; the others move out.
    Qt::Alignment align = Qt::AlignCenter;
    int frame = 3;  // a button's bevel
    if (auto *label = qobject_cast<Label *>(widget)) {
        align = label->alignment();
        frame = 0;
    } else if (auto *panel = qobject_cast<BevelPanel *>(widget)) {
        frame = panel->contentsMargins().left();
    }
    constexpr int margin = 12;
    const int left = align & Qt::AlignLeft ? 0 : align & Qt::AlignRight ? 2 * margin : margin;
    const int top = align & Qt::AlignTop ? 0 : align & Qt::AlignBottom ? 2 * margin : margin;
    const QRect designed = widget->geometry();
    widget->setGeometry(designed.adjusted(-left, -top, 2 * margin - left, 2 * margin - top));
    const QImage shot = PictureGrab::Widget(widget);
    widget->setGeometry(designed);

    // In device pixels: where the text may be (the designed control's inside, with a pixel
    // for rounding), and the inside of the grown control around it.
    const auto device = [this](const QRect &r) {
        return QRect(QPoint(qFloor(r.left() * m_ratio), qFloor(r.top() * m_ratio)),
                     QPoint(qCeil((r.right() + 1) * m_ratio) - 1, qCeil((r.bottom() + 1) * m_ratio) - 1));
    };
    const QRect allowed = device(QRect(left + frame, top + frame, designed.width() - 2 * frame,
                                       designed.height() - 2 * frame))
                              .adjusted(-1, -1, 1, 1);
    // Only whole device pixels: at a fractional ratio the grab's last row and column are
    // partly outside the control.
    const QSize grownSize = designed.size() + QSize(2 * margin, 2 * margin);
    const QRect grown(QPoint(qCeil(frame * m_ratio), qCeil(frame * m_ratio)),
                      QPoint(qFloor((grownSize.width() - frame) * m_ratio) - 1,
                             qFloor((grownSize.height() - frame) * m_ratio) - 1));
    const QRgb background = RingColour(shot, grown, allowed);

    QRect outside;
    for (int y = grown.top(); y <= grown.bottom(); ++y) {
        for (int x = grown.left(); x <= grown.right(); ++x) {
            if (!allowed.contains(x, y) && Ink(shot.pixel(x, y), background) > 0.25)
                outside |= QRect(x, y, 1, 1);
        }
    }
    if (!outside.isNull()) {
        // Beside the executable, in the build tree.
        const QString file = QCoreApplication::applicationDirPath()
                             + QStringLiteral("/clipped-%1-%2.png").arg(m_ratio).arg(QTest::currentDataTag());
        shot.save(file);
        QFAIL(qPrintable(QStringLiteral("ink outside the control at %1,%2 %3x%4 (device pixels, inside %5,%6 %7x%8); see %9")
                             .arg(outside.x()).arg(outside.y()).arg(outside.width()).arg(outside.height())
                             .arg(allowed.x()).arg(allowed.y()).arg(allowed.width()).arg(allowed.height())
                             .arg(file)));
    }
}

QTEST_MAIN(TestHighDpi)
#include "hidpi_window.moc"
