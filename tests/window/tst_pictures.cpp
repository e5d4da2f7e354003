// SPDX-License-Identifier: GPL-3.0-or-later
// The committed pictures of the window (docs/pictures/) against what the program draws
// now, state by state, and the table of states they are drawn in
// (tests/support/windowstates.txt).

#include "formtest.h"
#include "picturecomparison.h"
#include "windowstates.h"

#include <QDir>

#include <utility>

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

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
