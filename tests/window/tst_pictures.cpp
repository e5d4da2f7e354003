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

Q_DECLARE_METATYPE(WindowState)

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void everyPictureHasItsState();
    void malformedTableIsRefused_data();
    void malformedTableIsRefused();
    void committedPictureIsCurrent_data();
    void committedPictureIsCurrent();

    void unreachedStateDrawsNothing_data();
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

// The state with the answer of its click at index from given on the click at index to.
WindowState AnswerMoved(WindowState state, qsizetype from, qsizetype to)
{
    std::swap(state.clicks[from], state.clicks[to]);
    std::swap(state.clicks[from].button, state.clicks[to].button);
    return state;
}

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
        found = m_drawn.insert(name, RenderState(WindowStateNamed(name)));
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

void TestPictures::malformedTableIsRefused_data()
{
    QTest::addColumn<QString>("table");
    QTest::addColumn<QString>("why");

    // A word the window has no button for would be skipped by a lax reader, and the
    // picture would show a state short of the one named.
    QTest::newRow("unknown button") << "run|Start Nxt=12|window|a run" << "no button Nxt";
    QTest::newRow("a field missing") << "run|Start|a run" << "3 fields, not 4";
    QTest::newRow("unknown shot") << "run|Start|page|a run" << "no shot page";
    QTest::newRow("a dialog shot with no dialog")
        << "dialog|Start Next|dialog|the dialog" << "a dialog shot whose last click opens no dialog";
    QTest::newRow("a name twice") << "idle||window|one\nidle|Start|window|two"
                                  << "line 2: a second state idle";
    QTest::newRow("only comments") << "# idle||window|one" << "no state";
}

void TestPictures::malformedTableIsRefused()
{
    QFETCH(QString, table);
    QFETCH(QString, why);
    QString error;
    QVERIFY(ParseWindowStates(table, &error).isEmpty());
    QVERIFY2(error.contains(why), qPrintable(error));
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

// A table entry whose clicks answer a dialog where the program opens none would picture
// another state; the tool and the test must get nothing instead.
void TestPictures::unreachedStateDrawsNothing_data()
{
    QTest::addColumn<WindowState>("state");
    // The answer for b on the click before, whose step writes the prompt.
    QTest::newRow("b answered a step early") << AnswerMoved(WindowStateNamed(QStringLiteral("run")), 3, 2);
    // The dialog pictured on Start, which only marks the first line.
    QTest::newRow("the dialog on Start") << AnswerMoved(WindowStateNamed(QStringLiteral("dialog")), 1, 0);
}

void TestPictures::unreachedStateDrawsNothing()
{
    QFETCH(WindowState, state);
    QVERIFY(RenderState(state).isNull());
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
        << run << RenderState(WindowStateNamed(QStringLiteral("run")));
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
