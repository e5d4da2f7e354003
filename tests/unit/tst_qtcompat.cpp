// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtcompat.h"

#include <QIcon>
#include <QPixmap>
#include <QtTest>

namespace {

// Answers with what it was asked, so that a test sees which of its functions the icon
// machinery reached, and with what.
class RecordingEngine : public QtCompat::IconEngine
{
public:
    QSize askedSize;
    qreal askedScale = 0;
    bool nullAsked = false;
    bool sizesAsked = false;

    void paint(QPainter *, const QRect &, QIcon::Mode, QIcon::State) override {}

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode, QIcon::State, qreal scale) override
    {
        askedSize = size;
        askedScale = scale;
        QPixmap pixmap(QtCompat::LogicalIconSize(size, scale) * scale);
        pixmap.setDevicePixelRatio(scale);
        pixmap.fill(Qt::green);
        return pixmap;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        sizesAsked = true;
        return {QSize(24, 24), QSize(48, 48)};
    }

    bool isNull() override
    {
        nullAsked = true;
        return false;
    }

    QIconEngine *clone() const override { return new RecordingEngine(*this); }
};

} // namespace

class TestQtCompat : public QObject
{
    Q_OBJECT

private slots:
    void iconEngineIsReachedByQtsOwnCalls();
    void logicalIconSizeIsWhatWasAskedFor_data();
    void logicalIconSizeIsWhatWasAskedFor();
};

// Qt 5.15 reaches these three through virtual_hook() and a const availableSizes(), Qt 6
// through virtual functions: either way the engine's own answer must come back.
void TestQtCompat::iconEngineIsReachedByQtsOwnCalls()
{
    RecordingEngine engine;
    QIconEngine &asQt = engine;

    QCOMPARE(asQt.availableSizes(QIcon::Normal, QIcon::Off),
             (QList<QSize>{QSize(24, 24), QSize(48, 48)}));
    QVERIFY(engine.sizesAsked);

    QVERIFY(!asQt.isNull());
    QVERIFY(engine.nullAsked);

    const QPixmap pixmap = asQt.scaledPixmap(QSize(36, 36), QIcon::Normal, QIcon::Off, 1.5);
    QCOMPARE(engine.askedSize, QSize(36, 36));
    QCOMPARE(engine.askedScale, 1.5);
    QVERIFY(!pixmap.isNull());
}

void TestQtCompat::logicalIconSizeIsWhatWasAskedFor_data()
{
    QTest::addColumn<QSize>("logical");
    QTest::addColumn<qreal>("ratio");

    QTest::newRow("24 at 1.25") << QSize(24, 24) << 1.25;
    QTest::newRow("24 at 1.5") << QSize(24, 24) << 1.5;
    QTest::newRow("24 at 2") << QSize(24, 24) << 2.0;
    QTest::newRow("16 x 32 at 2") << QSize(16, 32) << 2.0;
}

// The unit of the size an engine is asked for changed in Qt 6.8; whatever this Qt's unit,
// the engine recovers the size the caller asked a QIcon for. (At a ratio of 1 Qt asks
// pixmap() instead, in device pixels, which are then the same.)
void TestQtCompat::logicalIconSizeIsWhatWasAskedFor()
{
    QFETCH(QSize, logical);
    QFETCH(qreal, ratio);

#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    auto *engine = new RecordingEngine;
    const QIcon icon(engine);
    const QPixmap pixmap = icon.pixmap(logical, ratio);
    QCOMPARE(engine->askedScale, ratio);
    QCOMPARE(QtCompat::LogicalIconSize(engine->askedSize, engine->askedScale), logical);
    QCOMPARE(pixmap.deviceIndependentSize().toSize(), logical);
#else
    QSKIP("Qt 5.15's QIcon asks its engine for a window's pictures through pixmap() alone");
#endif
}

QTEST_MAIN(TestQtCompat)
#include "tst_qtcompat.moc"
