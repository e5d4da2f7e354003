// SPDX-License-Identifier: GPL-3.0-or-later
// The committed pictures of the window (docs/pictures/) against what the program draws
// now, state by state, and the comparison itself: it must let through what differs from
// one machine's text rendering to the next, and catch what a person would see.

#include "formtest.h"
#include "picturecomparison.h"
#include "windowstates.h"

#include <QDir>
#include <QPainter>
#include <QRandomGenerator>

#include <algorithm>

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void everyPictureHasItsState();
    void committedPictureIsCurrent_data();
    void committedPictureIsCurrent();

    void unreachedStateDrawsNothing();

    void comparisonSeesChanges_data();
    void comparisonSeesChanges();
    void comparisonAllowsRendering_data();
    void comparisonAllowsRendering();

private:
    QImage drawn(const QString &name);

    QDir m_committed;
    QHash<QString, QImage> m_drawn;
};

namespace {

const char kRegenerate[] = "cmake --build --preset dev --target euclid_pictures";

const WindowState &StateNamed(const QString &name)
{
    for (const WindowState &state : WindowStates()) {
        if (state.name == name)
            return state;
    }
    qFatal("no window state %s", qPrintable(name));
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

} // namespace

void TestPictures::initTestCase()
{
    SetUpTestApplication();
    const QByteArray folder = qgetenv("EUCLID_PICTURES_DIR");
    QVERIFY2(!folder.isEmpty(), "EUCLID_PICTURES_DIR names no folder of committed pictures");
    m_committed.setPath(QString::fromLocal8Bit(folder));
    QVERIFY2(m_committed.exists(), qPrintable(m_committed.path()));
}

QImage TestPictures::drawn(const QString &name)
{
    auto found = m_drawn.find(name);
    if (found == m_drawn.end())
        found = m_drawn.insert(name, RenderState(StateNamed(name)));
    return *found;
}

// A picture whose state left the table would never be compared again, and go stale
// wherever it is shown.
void TestPictures::everyPictureHasItsState()
{
    QStringList named;
    for (const WindowState &state : WindowStates())
        named << state.name + QStringLiteral(".png");
    named.sort();
    QStringList committed = m_committed.entryList({QStringLiteral("*.png")}, QDir::Files);
    committed.sort();
    QVERIFY2(committed == named,
             qPrintable(QStringLiteral("%1 holds %2; the states draw %3")
                            .arg(m_committed.path(), committed.join(u' '), named.join(u' '))));
}

void TestPictures::committedPictureIsCurrent_data()
{
    QTest::addColumn<QString>("name");
    for (const WindowState &state : WindowStates())
        QTest::newRow(qPrintable(state.name)) << state.name;
}

void TestPictures::committedPictureIsCurrent()
{
    QFETCH(QString, name);
    const QString file = m_committed.filePath(name + QStringLiteral(".png"));
    const QImage committed(file);
    QVERIFY2(!committed.isNull(),
             qPrintable(QStringLiteral("%1 is missing; %2 makes it").arg(file, kRegenerate)));
    // Other faces put every text elsewhere: no picture drawn with them can match.
    const QString faces = committed.text(QStringLiteral("Faces"));
    if (faces != FacesInUse()) {
        QSKIP(qPrintable(QStringLiteral("%1 was drawn in %2, this machine draws in %3")
                             .arg(file, faces, FacesInUse())));
    }

    const QImage now = drawn(name);
    QVERIFY(!now.isNull());
    const PictureComparison comparison(committed, now);
    if (!comparison.same()) {
        const QString kept = QDir::current().filePath(QStringLiteral("pictures-drawn/%1.png").arg(name));
        QDir().mkpath(QFileInfo(kept).path());
        now.save(kept);
        QFAIL(qPrintable(QStringLiteral("%1 is no longer what the program draws (%2, drawn "
                                        "now: %3): if the change is meant, %4 and commit "
                                        "the pictures")
                             .arg(file, comparison.summary(), kept, kRegenerate)));
    }
}

// A table entry whose steps stop short of its dialogs would picture another state; the
// tool and the test must get nothing instead.
void TestPictures::unreachedStateDrawsNothing()
{
    WindowState shortOfB = StateNamed(QStringLiteral("run"));
    shortOfB.steps = 3;
    QVERIFY(RenderState(shortOfB).isNull());
    WindowState dialogNeverOpen = StateNamed(QStringLiteral("dialog"));
    dialogNeverOpen.steps = 1;
    QVERIFY(RenderState(dialogNeverOpen).isNull());
}

void TestPictures::comparisonSeesChanges_data()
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

    WindowState thirteen = StateNamed(QStringLiteral("run"));
    thirteen.answers = QStringList{QStringLiteral("13"), QStringLiteral("18")};
    QTest::newRow("another number typed: 13 for 12") << run << RenderState(thirteen);
    WindowState nothingTyped = StateNamed(QStringLiteral("dialog"));
    nothingTyped.answers = QStringList{QString()};
    QTest::newRow("the dialog without its 12") << drawn(QStringLiteral("dialog"))
                                                << RenderState(nothingTyped);

    // The button bar and the cell for b, each two pixels to the right.
    QTest::newRow("the buttons moved") << run << Moved(run, QRect(4, 495, 400, 42), QPoint(2, 0));
    QTest::newRow("cell b moved") << run << Moved(run, QRect(633, 122, 134, 81), QPoint(2, 0));
    QTest::newRow("another size") << run << run.copy(0, 0, run.width() - 1, run.height());
}

void TestPictures::comparisonSeesChanges()
{
    QFETCH(QImage, expected);
    QFETCH(QImage, actual);
    QVERIFY(!expected.isNull() && !actual.isNull());
    const PictureComparison comparison(expected, actual);
    // The figures show how far from the tolerance each change lies.
    qInfo("%s", qPrintable(comparison.summary()));
    QVERIFY2(!comparison.same(), qPrintable(comparison.summary()));
}

void TestPictures::comparisonAllowsRendering_data()
{
    QTest::addColumn<QImage>("expected");
    QTest::addColumn<QImage>("actual");

    const QImage run = drawn(QStringLiteral("run"));
    QTest::newRow("the same state drawn again")
        << run << RenderState(StateNamed(QStringLiteral("run")));
    QTest::newRow("every pixel up to 3 levels off") << run << Jittered(run, 3);
    // A rasteriser that places the code's glyphs a pixel over: the rows' text, with the
    // highlight it lies on, one pixel to the right and down.
    QTest::newRow("the code a pixel over")
        << run << Moved(run, QRect(50, 52, 360, 440), QPoint(1, 1));
}

void TestPictures::comparisonAllowsRendering()
{
    QFETCH(QImage, expected);
    QFETCH(QImage, actual);
    const PictureComparison comparison(expected, actual);
    qInfo("%s", qPrintable(comparison.summary()));
    QVERIFY2(comparison.same(), qPrintable(comparison.summary()));
}

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
