// SPDX-License-Identifier: GPL-3.0-or-later
// The window's icon: every size from its own file, handed to the platform only once the
// window's first frame is painted.

#include "application.h"
#include "qtcompat.h"
#include "tform1.h"

#include <QApplication>
#include <QEvent>
#include <QIcon>
#include <QImage>
#include <QPixmap>
#include <QTest>
#include <QWidget>

class TestWindowIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpApplication(*qApp); }
    void windowIconServesEveryFile_data();
    void windowIconServesEveryFile();
    void windowIconComesAfterTheFirstFrame();
};

namespace {

// Compared premultiplied, as the pixmap keeps them: turning a half-transparent pixel back
// into straight alpha rounds differently from one processor to another.
QImage Premultiplied(const QImage &image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

void TestWindowIcon::windowIconServesEveryFile_data()
{
    QTest::addColumn<int>("size");
    for (int size : {16, 24, 32, 48, 64, 128, 256})
        QTest::newRow(qPrintable(QString::number(size))) << size;
}

// The title bar and the task bar ask for their own size; each must get its drawing, not
// another size scaled.
void TestWindowIcon::windowIconServesEveryFile()
{
    QFETCH(int, size);
    TForm1 form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QTRY_VERIFY(!form.windowIcon().isNull());
    const QIcon icon = form.windowIcon();
    QCOMPARE(icon.availableSizes().size(), 7);
    QVERIFY(icon.availableSizes().contains(QSize(size, size)));

    const QPixmap shown = QtCompat::IconPixmap(icon, QSize(size, size), 1.0);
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
void TestWindowIcon::windowIconComesAfterTheFirstFrame()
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

QTEST_MAIN(TestWindowIcon)
#include "tst_windowicon.moc"
