// SPDX-License-Identifier: GPL-3.0-or-later
#include "qtcompat.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QIcon>
#include <QPixmap>
#include <QRawFont>
#include <QTextBlock>
#include <QTextDocument>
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
    void iconPixmapIsForTheAskedRatio_data();
    void iconPixmapIsForTheAskedRatio();
    void markdownCodeSpanIsTold_data();
    void markdownCodeSpanIsTold();
    void verticalHintingKeepsDesignAdvances_data();
    void verticalHintingKeepsDesignAdvances();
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
    if constexpr (QtCompat::IconPixmapServesEveryRatio)
        QSKIP("Qt 5.15's QIcon asks its engine for a window's pictures through pixmap() alone");
    QFETCH(QSize, logical);
    QFETCH(qreal, ratio);

    auto *engine = new RecordingEngine;
    const QIcon icon(engine);
    const QPixmap pixmap = QtCompat::IconPixmap(icon, logical, ratio);
    QCOMPARE(engine->askedScale, ratio);
    QCOMPARE(QtCompat::LogicalIconSize(engine->askedSize, engine->askedScale), logical);
    QCOMPARE(pixmap.size() / pixmap.devicePixelRatio(), logical);
}

void TestQtCompat::iconPixmapIsForTheAskedRatio_data()
{
    QTest::addColumn<int>("pictureSide"); // 0: an engine that draws at any size
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<qreal>("pixmapRatio");

    QTest::newRow("any size at 1") << 0 << 1.0 << QSize(24, 24) << 1.0;
    QTest::newRow("any size at 1.25") << 0 << 1.25 << QSize(30, 30) << 1.25;
    QTest::newRow("any size at 1.5") << 0 << 1.5 << QSize(36, 36) << 1.5;
    QTest::newRow("any size at 2") << 0 << 2.0 << QSize(48, 48) << 2.0;
    QTest::newRow("below 1 is 1") << 0 << 0.5 << QSize(24, 24) << 1.0;
    // A picture is never enlarged: the ratio falls with it, down to 1.
    QTest::newRow("24 px picture at 2") << 24 << 2.0 << QSize(24, 24) << 1.0;
    QTest::newRow("36 px picture at 2") << 36 << 2.0 << QSize(36, 36) << 1.5;
    QTest::newRow("48 px picture at 2") << 48 << 2.0 << QSize(48, 48) << 2.0;
    QTest::newRow("48 px picture at 1") << 48 << 1.0 << QSize(24, 24) << 1.0;
}

// A 24-pixel icon for a screen of the given ratio, whichever Qt: the picture a window of
// that ratio would be drawn with.
void TestQtCompat::iconPixmapIsForTheAskedRatio()
{
    QFETCH(int, pictureSide);
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);
    QFETCH(qreal, pixmapRatio);

    QIcon icon;
    if (pictureSide == 0) {
        icon = QIcon(new RecordingEngine);
    } else {
        QPixmap picture(pictureSide, pictureSide);
        picture.fill(Qt::red);
        icon = QIcon(picture);
    }
    const QPixmap pixmap = QtCompat::IconPixmap(icon, QSize(24, 24), ratio);
    QCOMPARE(pixmap.size(), pixels);
    QCOMPARE(pixmap.devicePixelRatio(), pixmapRatio);
}

void TestQtCompat::markdownCodeSpanIsTold_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("fragment");
    QTest::addColumn<bool>("span");

    QTest::newRow("inline code") << QStringLiteral("type `1 000` there") << QStringLiteral("1 000") << true;
    QTest::newRow("text beside it") << QStringLiteral("type `1 000` there") << QStringLiteral("type ") << false;
    QTest::newRow("code block") << QStringLiteral("Before.\n\n```\nwriteln(a)\n```\n") << QStringLiteral("writeln(a)") << false;
    QTest::newRow("indented code") << QStringLiteral("Before.\n\n    readln(b)\n") << QStringLiteral("readln(b)") << false;
    QTest::newRow("bold") << QStringLiteral("a **12 000** b") << QStringLiteral("12 000") << false;
    QTest::newRow("italic") << QStringLiteral("a *x* b") << QStringLiteral("x") << false;
    QTest::newRow("heading") << QStringLiteral("# Head 1 000") << QStringLiteral("Head 1 000") << false;
    QTest::newRow("link") << QStringLiteral("see [the guide](guide.md)") << QStringLiteral("the guide") << false;
}

// The guide keeps a code span as it is typed and sets it in its own face; a code block is
// left to the reader's own. Under either Qt a span is told from the text around it, and
// from a block.
void TestQtCompat::markdownCodeSpanIsTold()
{
#if QT_CONFIG(textmarkdownreader)
    QFETCH(QString, markdown);
    QFETCH(QString, fragment);
    QFETCH(bool, span);

    QTextDocument document;
    document.setMarkdown(markdown);
    bool found = false;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text() != fragment)
                continue;
            found = true;
            QCOMPARE(QtCompat::IsMarkdownCodeSpan(block, it.fragment().charFormat()), span);
        }
    }
    QVERIFY2(found, qPrintable(document.toPlainText()));
#else
    QSKIP("This Qt has no Markdown reader: the guide's tool, which reads Markdown, is not built with it");
#endif
}

void TestQtCompat::verticalHintingKeepsDesignAdvances_data()
{
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<bool>("bold");
    QTest::newRow("caption") << 11 << false;
    QTest::newRow("bold caption") << 11 << true;
    QTest::newRow("listing") << 24 << false;
}

// The window's tabs and buttons are as wide as their captions, laid out with the face's own
// advances because only vertical hinting is asked for. A Qt whose font engine ignores that
// wish (Qt 5.15 for Windows has DirectWrite's engine only when built with Direct2D; GDI's
// rounds every letter to whole pixels) makes each caption a few pixels wider than under
// the other Qts. Whatever face the system gives, its laid-out letters must keep the
// advances its design gives at that size.
void TestQtCompat::verticalHintingKeepsDesignAdvances()
{
    QFETCH(int, pixelSize);
    QFETCH(bool, bold);
    QFont font = QGuiApplication::font();
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferVerticalHinting);
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        QSKIP("the system's face has no outlines to take its design from");

    const QFontMetricsF metrics(font);
    const QString letters = QStringLiteral("ВыполнитьПрограмма");
    for (const QChar letter : letters) {
        const auto glyph = raw.glyphIndexesForString(QString(letter));
        QCOMPARE(glyph.size(), 1);
        const auto design =
            raw.advancesForGlyphIndexes(glyph, QRawFont::UseDesignMetrics);
        // Qt keeps advances in 64ths of a pixel.
        if (qAbs(metrics.horizontalAdvance(letter) - design.first().x()) > 1.0 / 32)
            QFAIL(qPrintable(QStringLiteral("U+%1 of %2 at %3 px: %4 laid out, %5 designed")
                                 .arg(letter.unicode(), 4, 16, QLatin1Char('0'))
                                 .arg(font.family())
                                 .arg(pixelSize)
                                 .arg(metrics.horizontalAdvance(letter))
                                 .arg(design.first().x())));
    }
}

QTEST_MAIN(TestQtCompat)
#include "tst_qtcompat.moc"
