// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyphs_draw.h"
#include "qtcompat.h"
#include "toolkit/glyph.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>
#include <QSize>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

class TestGlyph : public QObject
{
    Q_OBJECT

private slots:
    void filesMatchTheDrawings_data();
    void filesMatchTheDrawings();
    void straightAlphaIsTheRoundedQuotient_data();
    void straightAlphaIsTheRoundedQuotient();
    void pictureFilesAre24BitBitmaps_data();
    void pictureFilesAre24BitBitmaps();
    void picturesShowALightSymbolOnADarkFace_data();
    void picturesShowALightSymbolOnADarkFace();
    void loadedMagentaIsTransparent_data();
    void loadedMagentaIsTransparent();
    void sharperPictureServesDevicePixelRatio2_data();
    void sharperPictureServesDevicePixelRatio2();
    void siblingIsFoundNextToThePicture_data();
    void siblingIsFoundNextToThePicture();
    void everyRatioGetsAPictureOfItsSize_data();
    void everyRatioGetsAPictureOfItsSize();
    void sharperPictureIsReadWhenFirstNeeded_data();
    void sharperPictureIsReadWhenFirstNeeded();
    void missingPictureGivesNullIcon();
    void pictureOfAnotherFormatGivesNullIcon();
};

// Qt 5.15 hands only declared types through test data.
Q_DECLARE_METATYPE(QIcon::Mode)

namespace {

constexpr QRgb Magenta = 0xFFFF00FF;
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb ClockFace = 0xFFD6D6D6;

QString GlyphPath(const char *name, int scale)
{
    return QStringLiteral(":/glyphs/%1%2.bmp").arg(QLatin1String(name), scale == 2 ? QStringLiteral("@2x") : QString());
}

// Where a picture shows its symbol at full strength, in 24-pixel coordinates.
struct Probe {
    const char *name;
    QPoint symbol;
    QRgb symbolColor;
};

constexpr Probe Probes[] = {
    {"start", {12, 12}, White},
    {"next", {13, 11}, White},
    {"stop", {12, 12}, White},
    {"auto", {8, 14}, ClockFace},
    {"pause", {9, 12}, White},
};

// Above every symbol, inside the face.
constexpr QPoint FacePoint(12, 3);

QList<QPoint> Corners(const QSize &size)
{
    return {{0, 0}, {size.width() - 1, 0}, {0, size.height() - 1}, {size.width() - 1, size.height() - 1}};
}

// A picture file as LoadGlyph should hand it out: magenta gone, everything else opaque.
// Transparent pixels are all made the same so that only what shows is compared.
QImage VisiblePixels(const QImage &image, bool magentaIsTransparent)
{
    QImage result = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < result.height(); ++y) {
        for (int x = 0; x < result.width(); ++x) {
            const QRgb pixel = result.pixel(x, y);
            if (qAlpha(pixel) == 0 || (magentaIsTransparent && pixel == Magenta))
                result.setPixel(x, y, 0);
        }
    }
    return result;
}

QImage Solid(int size, QRgb color)
{
    QImage image(size, size, QImage::Format_RGB888);
    image.fill(color);
    image.setPixel(0, 0, Magenta);
    return image;
}

} // namespace

void TestGlyph::filesMatchTheDrawings_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QImage>("drawn");

    for (const GlyphDrawing &glyph : ButtonGlyphs) {
        for (int scale : {1, 2}) {
            const QString path = GlyphPath(glyph.fileName, scale);
            QTest::newRow(qPrintable(path)) << path << glyph.draw(scale * GlyphSize);
        }
    }
    for (int size : AppIconSizes) {
        const QString path = QStringLiteral(":/icons/euclid-%1.png").arg(size);
        QTest::newRow(qPrintable(path)) << path << DrawAppIcon(size);
    }
#ifdef EUCLID_INSTALLER_PICTURE
    QTest::newRow("installer picture") << QStringLiteral(EUCLID_INSTALLER_PICTURE) << DrawInstallerPicture();
#endif
}

// A failure here means glyphs_draw.cpp changed without running make_glyphs (or the files
// were edited by hand): regenerate with the regenerate_glyphs target and commit the files.
// The comparison is exact: the drawings are made in premultiplied alpha, which Qt's raster
// engine computes in integers, and turned into the files' straight alpha by StraightAlpha,
// so every machine draws the files to the bit.
void TestGlyph::filesMatchTheDrawings()
{
    QFETCH(QString, path);
    QFETCH(QImage, drawn);

    QImage file(path);
    QVERIFY2(!file.isNull(), qPrintable(path));
    // Qt reads the ratio from an "@2x" name; only the pixels matter here.
    file.setDevicePixelRatio(1.0);
    QCOMPARE(file.convertToFormat(QImage::Format_ARGB32), drawn.convertToFormat(QImage::Format_ARGB32));
}

void TestGlyph::straightAlphaIsTheRoundedQuotient_data()
{
    QTest::addColumn<QRgb>("premultiplied");
    QTest::addColumn<QRgb>("straight");

    // The halves are where processors' reciprocals disagree: 54 * 255 / 204 = 67.5 and
    // 49 * 255 / 170 = 73.5 came out as 67 and 73 on one machine, 68 and 74 on another.
    QTest::newRow("half at alpha 204") << qRgba(54, 54, 0, 204) << qRgba(68, 68, 0, 204);
    QTest::newRow("half at alpha 170") << qRgba(49, 0, 49, 170) << qRgba(74, 0, 74, 170);
    QTest::newRow("half at alpha 2") << qRgba(1, 2, 0, 2) << qRgba(128, 255, 0, 2);
    QTest::newRow("no half") << qRgba(100, 10, 0, 201) << qRgba(127, 13, 0, 201);
    QTest::newRow("opaque") << qRgba(12, 34, 56, 255) << qRgba(12, 34, 56, 255);
    QTest::newRow("transparent") << qRgba(0, 0, 0, 0) << qRgba(0, 0, 0, 0);
}

void TestGlyph::straightAlphaIsTheRoundedQuotient()
{
    QFETCH(QRgb, premultiplied);
    QFETCH(QRgb, straight);

    QImage drawing(3, 1, QImage::Format_ARGB32_Premultiplied);
    drawing.fill(premultiplied);
    const QImage result = StraightAlpha(drawing);
    QCOMPARE(result.format(), QImage::Format_ARGB32);
    for (int x = 0; x < drawing.width(); ++x)
        QCOMPARE(QColor::fromRgba(result.pixel(x, 0)), QColor::fromRgba(straight));
}

void TestGlyph::pictureFilesAre24BitBitmaps_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QSize>("size");

    for (const GlyphDrawing &glyph : ButtonGlyphs) {
        for (int scale : {1, 2}) {
            const QString path = GlyphPath(glyph.fileName, scale);
            QTest::newRow(qPrintable(path)) << path << QSize(scale * GlyphSize, scale * GlyphSize);
        }
    }
    // NSIS shows it through Windows' own bitmap loader, at exactly this size.
#ifdef EUCLID_INSTALLER_PICTURE
    QTest::newRow("installer picture") << QStringLiteral(EUCLID_INSTALLER_PICTURE) << QSize(164, 314);
#endif
}

// Checked in the file's own header, since QImage reads any depth back as 32 bits.
void TestGlyph::pictureFilesAre24BitBitmaps()
{
    QFETCH(QString, path);
    QFETCH(QSize, size);

    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray header = file.read(54);
    QCOMPARE(header.size(), 54);
    const auto *bytes = reinterpret_cast<const uchar *>(header.constData());

    QCOMPARE(header.left(2), QByteArray("BM"));
    QCOMPARE(qFromLittleEndian<qint32>(bytes + 18), size.width());
    QCOMPARE(qFromLittleEndian<qint32>(bytes + 22), size.height());       // bottom-up
    QCOMPARE(qFromLittleEndian<quint16>(bytes + 28), quint16(24));        // bits per pixel
    QCOMPARE(qFromLittleEndian<quint32>(bytes + 30), quint32(0));         // uncompressed
}

void TestGlyph::picturesShowALightSymbolOnADarkFace_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("scale");
    QTest::addColumn<QPoint>("symbol");
    QTest::addColumn<QRgb>("symbolColor");

    for (const Probe &probe : Probes) {
        for (int scale : {1, 2}) {
            const QString path = GlyphPath(probe.name, scale);
            QTest::newRow(qPrintable(path)) << path << scale << probe.symbol << probe.symbolColor;
        }
    }
}

void TestGlyph::picturesShowALightSymbolOnADarkFace()
{
    QFETCH(QString, path);
    QFETCH(int, scale);
    QFETCH(QPoint, symbol);
    QFETCH(QRgb, symbolColor);

    const QImage picture = QImage(path).convertToFormat(QImage::Format_RGB32);
    QVERIFY2(!picture.isNull(), qPrintable(path));

    for (const QPoint &corner : Corners(picture.size()))
        QCOMPARE(picture.pixel(corner), Magenta);
    QCOMPARE(picture.pixel(symbol * scale), symbolColor);
    const QRgb face = picture.pixel(FacePoint * scale);
    QVERIFY2(qGray(face) < 110, qPrintable(QColor(face).name()));

    // The face ends in a hard edge: a pixel next to magenta must be face colour, not a blend
    // with magenta, which would show as a pink ring on a grey button.
    for (int y = 0; y < picture.height(); ++y) {
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb pixel = picture.pixel(x, y);
            if (pixel == Magenta)
                continue;
            bool besideMagenta = false;
            for (const QPoint &step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                const QPoint neighbour = QPoint(x, y) + step;
                besideMagenta |= picture.rect().contains(neighbour) && picture.pixel(neighbour) == Magenta;
            }
            if (!besideMagenta)
                continue;
            const QString where = QStringLiteral("%1,%2 is %3").arg(x).arg(y).arg(QColor(pixel).name());
            QVERIFY2(qGray(pixel) < 110, qPrintable(where));
            QVERIFY2(qRed(pixel) <= qGreen(pixel) + 8, qPrintable(where));
        }
    }
}

void TestGlyph::loadedMagentaIsTransparent_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QIcon::Mode>("mode");

    for (const GlyphDrawing &glyph : ButtonGlyphs) {
        const QString path = GlyphPath(glyph.fileName, 1);
        QTest::newRow(qPrintable(path + QStringLiteral(" normal"))) << path << QIcon::Normal;
        QTest::newRow(qPrintable(path + QStringLiteral(" disabled"))) << path << QIcon::Disabled;
    }
}

void TestGlyph::loadedMagentaIsTransparent()
{
    QFETCH(QString, path);
    QFETCH(QIcon::Mode, mode);

    const QIcon icon = LoadGlyph(path);
    const QImage shown = QtCompat::IconPixmap(icon, QSize(GlyphSize, GlyphSize), 1.0, mode).toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(shown.size(), QSize(GlyphSize, GlyphSize));

    for (const QPoint &corner : Corners(shown.size()))
        QCOMPARE(qAlpha(shown.pixel(corner)), 0);
    QCOMPARE(qAlpha(shown.pixel(FacePoint)), 255);

    const QImage file(path);
    if (mode == QIcon::Normal) {
        QCOMPARE(VisiblePixels(shown, false), VisiblePixels(file, true));
    } else {
        // Greyed: the face comes out lighter than in the file, and without colour.
        const QColor face = shown.pixelColor(FacePoint);
        QVERIFY(face.lightness() > QColor(file.pixel(FacePoint)).lightness());
        QCOMPARE(face.hsvSaturation(), 0);
    }
}

void TestGlyph::sharperPictureServesDevicePixelRatio2_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QString>("expectedFile");

    for (const GlyphDrawing &glyph : ButtonGlyphs) {
        const QString path = GlyphPath(glyph.fileName, 1);
        QTest::newRow(qPrintable(path + QStringLiteral(" at 1"))) << path << 1.0 << path;
        QTest::newRow(qPrintable(path + QStringLiteral(" at 2"))) << path << 2.0 << GlyphPath(glyph.fileName, 2);
    }
}

void TestGlyph::sharperPictureServesDevicePixelRatio2()
{
    QFETCH(QString, path);
    QFETCH(qreal, ratio);
    QFETCH(QString, expectedFile);

    const QPixmap pixmap = QtCompat::IconPixmap(LoadGlyph(path), QSize(GlyphSize, GlyphSize), ratio);
    QCOMPARE(pixmap.size(), QSize(GlyphSize, GlyphSize) * ratio);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);
    QCOMPARE(VisiblePixels(pixmap.toImage(), false), VisiblePixels(QImage(expectedFile), true));
}

void TestGlyph::siblingIsFoundNextToThePicture_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("sibling");
    QTest::addColumn<bool>("expectSharper");

    QTest::newRow("plain name") << "pic.bmp" << "pic@2x.bmp" << true;
    QTest::newRow("dots in the name") << "v1.2.bmp" << "v1.2@2x.bmp" << true;
    QTest::newRow("dots in the folder") << "set.v2/pic.bmp" << "set.v2/pic@2x.bmp" << true;
    QTest::newRow("no sibling") << "pic.bmp" << QString() << false;
    QTest::newRow("sibling of another picture") << "pic.bmp" << "other@2x.bmp" << false;
    QTest::newRow("sibling with another extension") << "pic.bmp" << "pic@2x.png" << false;
}

// The two files are filled with different colours, so the centre of the dpr-2 pixmap tells
// which one the icon used.
void TestGlyph::siblingIsFoundNextToThePicture()
{
    QFETCH(QString, picture);
    QFETCH(QString, sibling);
    QFETCH(bool, expectSharper);

    constexpr QRgb Normal = 0xFF2040A0;
    constexpr QRgb Sharper = 0xFF20A040;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(QDir(dir.path()).mkpath(QStringLiteral("set.v2")));
    QVERIFY(Solid(GlyphSize, Normal).save(dir.filePath(picture), "BMP"));
    if (!sibling.isEmpty())
        QVERIFY(Solid(2 * GlyphSize, Sharper).save(dir.filePath(sibling)));

    const QIcon icon = LoadGlyph(dir.filePath(picture));
    const QImage shown = QtCompat::IconPixmap(icon, QSize(GlyphSize, GlyphSize), 2.0).toImage();
    QCOMPARE(shown.pixel(shown.width() / 2, shown.height() / 2), expectSharper ? Sharper : Normal);
}

void TestGlyph::everyRatioGetsAPictureOfItsSize_data()
{
    QTest::addColumn<QString>("askedBy");
    QTest::newRow("pixmap") << "pixmap";
    QTest::newRow("painted") << "paint";
}

// The plain file is a solid colour and the sharper one another: what shows at each ratio
// tells which file it came from. Between the two ratios the sharper picture is resampled
// down, not the plain one blown up.
void TestGlyph::everyRatioGetsAPictureOfItsSize()
{
    QFETCH(QString, askedBy);

    constexpr QRgb Normal = 0xFF2040A0;
    constexpr QRgb Sharper = 0xFF20A040;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(Solid(GlyphSize, Normal).save(dir.filePath(QStringLiteral("pic.bmp")), "BMP"));
    QVERIFY(Solid(2 * GlyphSize, Sharper).save(dir.filePath(QStringLiteral("pic@2x.bmp")), "BMP"));

    const QIcon icon = LoadGlyph(dir.filePath(QStringLiteral("pic.bmp")));
    const QSize size(GlyphSize, GlyphSize);
    // The plain picture, the sharper one resampled for 125, 150 and 175 %, the sharper.
    QCOMPARE(icon.availableSizes(),
             (QList<QSize>{size, size * 5 / 4, size * 3 / 2, size * 7 / 4, size * 2}));
    QCOMPARE(icon.actualSize(size), size);

    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0}) {
        const QSize device(qRound(GlyphSize * ratio), qRound(GlyphSize * ratio));
        QImage shown;
        if (askedBy == QLatin1String("pixmap")) {
            shown = QtCompat::IconPixmap(icon, size, ratio).toImage();
        } else {
            shown = QImage(device, QImage::Format_ARGB32);
            shown.setDevicePixelRatio(ratio);
            shown.fill(Qt::transparent);
            QPainter painter(&shown);
            icon.paint(&painter, QRect(QPoint(0, 0), size));
        }
        const QByteArray where = "at " + QByteArray::number(ratio);
        QVERIFY2(shown.size() == device, where);
        QVERIFY2(shown.pixel(device.width() / 2, device.height() / 2) == (ratio > 1 ? Sharper : Normal),
                 where);
    }
}

void TestGlyph::sharperPictureIsReadWhenFirstNeeded_data()
{
    QTest::addColumn<QString>("askedBy");
    QTest::newRow("pixmap at ratio 2") << "pixmap";
    QTest::newRow("painted at ratio 2") << "paint";
    QTest::newRow("sizes listed") << "sizes";
}

// The sibling is rewritten after the icon was made and used at ratio 1, before anything
// needed it: the colour the sharper picture shows tells whether it was read late, or read
// up front for screens that never needed it.
void TestGlyph::sharperPictureIsReadWhenFirstNeeded()
{
    QFETCH(QString, askedBy);

    constexpr QRgb Normal = 0xFF2040A0;
    constexpr QRgb Before = 0xFF20A040;
    constexpr QRgb After = 0xFFA04020;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString sibling = dir.filePath(QStringLiteral("pic@2x.bmp"));
    QVERIFY(Solid(GlyphSize, Normal).save(dir.filePath(QStringLiteral("pic.bmp")), "BMP"));
    QVERIFY(Solid(2 * GlyphSize, Before).save(sibling, "BMP"));

    const QIcon icon = LoadGlyph(dir.filePath(QStringLiteral("pic.bmp")));
    const QSize size(GlyphSize, GlyphSize);
    QCOMPARE(QtCompat::IconPixmap(icon, size, 1.0).toImage().pixel(GlyphSize / 2, GlyphSize / 2), Normal);
    QImage plain(size, QImage::Format_ARGB32);
    plain.fill(Qt::transparent);
    {
        QPainter painter(&plain);
        icon.paint(&painter, plain.rect());
    }
    QCOMPARE(plain.pixel(GlyphSize / 2, GlyphSize / 2), Normal);
    QCOMPARE(icon.actualSize(size), size);
    // Qt 5.15 asks for a sharper screen's picture by its size in device pixels alone, so
    // there a larger size is that request, and rightly reads the sharper picture.
    if constexpr (!QtCompat::IconPixmapServesEveryRatio)
        QCOMPARE(QtCompat::IconPixmap(icon, size * 2, 1.0).size(), size);
    QVERIFY(Solid(2 * GlyphSize, After).save(sibling, "BMP"));

    QImage shown;
    if (askedBy == QLatin1String("pixmap")) {
        shown = QtCompat::IconPixmap(icon, size, 2.0).toImage();
    } else if (askedBy == QLatin1String("paint")) {
        shown = QImage(size * 2, QImage::Format_ARGB32);
        shown.setDevicePixelRatio(2.0);
        shown.fill(Qt::transparent);
        QPainter painter(&shown);
        icon.paint(&painter, QRect(QPoint(0, 0), size));
    } else {
        // The plain picture, the sharper one resampled for 125, 150 and 175 %, the sharper.
        QCOMPARE(icon.availableSizes(),
                 (QList<QSize>{size, size * 5 / 4, size * 3 / 2, size * 7 / 4, size * 2}));
        shown = QtCompat::IconPixmap(icon, size, 2.0).toImage();
    }
    QCOMPARE(shown.size(), size * 2);
    QCOMPARE(shown.pixel(GlyphSize, GlyphSize), After);
    // Read once: the picture does not change again with its file.
    QVERIFY(Solid(2 * GlyphSize, Before).save(sibling, "BMP"));
    QCOMPARE(QtCompat::IconPixmap(icon, size, 2.0).toImage().pixel(GlyphSize, GlyphSize), After);
}

void TestGlyph::missingPictureGivesNullIcon()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // Even when the sharper sibling exists: an icon that only shows on some screens would
    // hide the mistake.
    QVERIFY(Solid(2 * GlyphSize, Magenta).save(dir.filePath(QStringLiteral("gone@2x.bmp")), "BMP"));
    QVERIFY(LoadGlyph(dir.filePath(QStringLiteral("gone.bmp"))).isNull());
}

// A picture is read as the BMP its name says and as nothing else: guessing the format
// from the content would load every image plug-in before the window's first frame.
void TestGlyph::pictureOfAnotherFormatGivesNullIcon()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(QStringLiteral("pic.bmp"));
    QVERIFY(Solid(GlyphSize, 0xFF2040A0).save(path, "PNG"));
    QVERIFY(!QImage(path).isNull());
    QVERIFY(LoadGlyph(path).isNull());
}

QTEST_MAIN(TestGlyph)
#include "tst_glyph.moc"
