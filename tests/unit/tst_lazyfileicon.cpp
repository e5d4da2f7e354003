// SPDX-License-Identifier: GPL-3.0-or-later
// The window icon read on first use, and the picture reader that loads no image plug-in.

#include "application.h"
#include "tform1.h"
#include "toolkit/lazyfileicon.h"
#include "toolkit/picturefile.h"

#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

class TestLazyFileIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void windowIconServesEveryFile_data();
    void windowIconServesEveryFile();
    void windowIconComesAfterTheFirstFrame();
    void readerTakesTheSuffixAtItsWord_data();
    void readerTakesTheSuffixAtItsWord();
    void filesAreReadWhenFirstAskedFor();
    void iconOfMissingFilesIsNull();
};

namespace {

QImage Solid(int size, QRgb color)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Compared premultiplied, as the pixmap keeps them: turning a half-transparent pixel back
// into straight alpha rounds differently from one processor to another.
QImage Premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

void TestLazyFileIcon::windowIconServesEveryFile_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

// The title bar and the task bar ask for their own size; each must get its drawing, not
// another size scaled.
void TestLazyFileIcon::windowIconServesEveryFile()
{
    QFETCH(int, size);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(!form.windowIcon().isNull());
    const QIcon icon = form.windowIcon();
    QCOMPARE(icon.availableSizes().size(), 7);
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));

    const QPixmap shown = icon.pixmap(QSize(size, size), 1.0);
    QCOMPARE(shown.size(), QSize(size, size));
    QCOMPARE(Premultiplied(shown.toImage()),
             Premultiplied(QImage(QStringLiteral(":/icons/euclid-%1.png").arg(size))));
}

namespace {

// What the window's icon was when the window first painted.
class FirstPaintIcon : public QObject
{
public:
    explicit FirstPaintIcon(QWidget *window)
    {
        window->installEventFilter(this);
    }

    bool painted = false;
    bool hadIcon = false;

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && !painted) {
            painted = true;
            hadIcon = !static_cast<QWidget *>(watched)->windowIcon().isNull();
        }
        return false;
    }
};

} // namespace

// On X the platform decodes every size the moment a window has an icon; the window's
// first frame must not wait for that, and the icon must still come.
void TestLazyFileIcon::windowIconComesAfterTheFirstFrame()
{
    TForm1 form;
    QVERIFY(form.windowIcon().isNull());
    FirstPaintIcon probe(&form);
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(probe.painted);
    QVERIFY(!probe.hadIcon);
    QTRY_COMPARE(form.windowIcon().availableSizes().size(), 7);
    // Set once: later frames leave it alone.
    const qint64 key = form.windowIcon().cacheKey();
    form.repaint();
    QCoreApplication::processEvents();
    QCOMPARE(form.windowIcon().cacheKey(), key);
}

void TestLazyFileIcon::readerTakesTheSuffixAtItsWord_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("savedAs");
    QTest::addColumn<bool>("readable");

    QTest::newRow("bmp") << "p.bmp" << QByteArray("BMP") << true;
    QTest::newRow("png") << "p.png" << QByteArray("PNG") << true;
    QTest::newRow("upper-case suffix") << "p.BMP" << QByteArray("BMP") << true;
    QTest::newRow("png named bmp") << "p.bmp" << QByteArray("PNG") << false;
    QTest::newRow("no suffix") << "p" << QByteArray("BMP") << false;
}

void TestLazyFileIcon::readerTakesTheSuffixAtItsWord()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, savedAs);
    QFETCH(bool, readable);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString path = dir.filePath(name);
    const QImage saved = Solid(8, 0xFF3060C0);
    QVERIFY(saved.save(path, savedAs.constData()));

    const QImage read = ReadPictureFile(path);
    QCOMPARE(!read.isNull(), readable);
    if (readable)
        QCOMPARE(Premultiplied(read), Premultiplied(saved));
    QVERIFY(ReadPictureFile(dir.filePath(QStringLiteral("missing.bmp"))).isNull());
}

void TestLazyFileIcon::filesAreReadWhenFirstAskedFor()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString small = dir.filePath(QStringLiteral("16.png"));
    const QString large = dir.filePath(QStringLiteral("32.png"));
    QVERIFY(Solid(16, 0xFF0000FF).save(small));
    QVERIFY(Solid(32, 0xFF00FF00).save(large));

    const QIcon icon = LazyFileIcon({small, large});
    QVERIFY(!icon.isNull());
    // Changed after the icon was made but before anything was asked of it.
    QVERIFY(Solid(32, 0xFFFF0000).save(large));

    QCOMPARE(icon.availableSizes(), (QList<QSize>{QSize(16, 16), QSize(32, 32)}));
    QCOMPARE(icon.pixmap(QSize(32, 32), 1.0).toImage().pixel(16, 16), QRgb(0xFFFF0000));
    QCOMPARE(icon.pixmap(QSize(16, 16), 1.0).toImage().pixel(8, 8), QRgb(0xFF0000FF));
    // Read once: later changes to the files do not show.
    QVERIFY(QFile::remove(small));
    QCOMPARE(icon.pixmap(QSize(16, 16), 1.0).toImage().pixel(8, 8), QRgb(0xFF0000FF));
}

void TestLazyFileIcon::iconOfMissingFilesIsNull()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(LazyFileIcon({dir.filePath(QStringLiteral("a.png"))}).isNull());
    QVERIFY(LazyFileIcon({}).isNull());
}

QTEST_MAIN(TestLazyFileIcon)
#include "tst_lazyfileicon.moc"
