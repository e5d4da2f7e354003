// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's guide (docs/guide/guide-ru.md) against the window it describes. The
// worksheet's trace of 12 and 18 and the table of what the input dialog takes are read
// from the guide itself and replayed on the real window; what the guide says in words of
// the highlighted lines, the cells' colours and the lesson's examples is stated here once
// more and checked the same way. A teacher who reads the guide sees the same on screen.

#include "formtest.h"

#include <QColor>
#include <QFile>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <functional>
#include <optional>

class TestGuideFacts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void worksheetTraceIsTheWindowsRun();
    void blankWorksheetHoldsTheSuggestedRuns_data();
    void blankWorksheetHoldsTheSuggestedRuns();
    void dialogReadsAsTheGuideSays_data();
    void dialogReadsAsTheGuideSays();
    void linesAndCellsAsTheGuideSays_data();
    void linesAndCellsAsTheGuideSays();
    void lessonExamples_data();
    void lessonExamples();

private:
    QString m_guide;
};

namespace {

using Table = QList<QStringList>;   // the header row first, then the body's rows

const QStringList kTraceHeader{QStringLiteral("Шаг"), QStringLiteral("Строка"), QStringLiteral("a"),
                               QStringLiteral("b"), QStringLiteral("Экран")};

// A cell as a reader takes it: code marks and bold gone, "␣" the blank it stands for, the
// typographic minus a minus.
QString CellText(QString cell)
{
    cell = cell.trimmed();
    cell.remove(u'`');
    cell.remove(QStringLiteral("**"));
    cell.replace(u'␣', u' ');
    cell.replace(u'\u2212', u'-');
    cell.replace(QChar::Nbsp, u' ');
    return cell;
}

// The Markdown's tables, in order; the line of dashes under each header is left out.
QList<Table> MarkdownTables(const QString &markdown)
{
    QList<Table> tables;
    bool inTable = false;
    for (const QString &rawLine : markdown.split(u'\n')) {
        const QString line = rawLine.trimmed();
        if (!line.startsWith(u'|')) {
            inTable = false;
            continue;
        }
        QStringList cells = line.mid(1, line.endsWith(u'|') ? line.size() - 2 : -1).split(u'|');
        if (std::all_of(cells.begin(), cells.end(), [](const QString &c) {
                return !c.trimmed().isEmpty() && c.trimmed().count(u'-') == c.trimmed().size();
            }))
            continue;
        for (QString &cell : cells)
            cell = CellText(cell);
        if (!inTable)
            tables << Table();
        tables.last() << cells;
        inTable = true;
    }
    return tables;
}

QList<Table> TablesWithHeader(const QString &markdown, const QStringList &header)
{
    QList<Table> found;
    for (const Table &table : MarkdownTables(markdown)) {
        if (table.first() == header)
            found << table;
    }
    return found;
}

std::optional<Table> TableStartingWith(const QString &markdown, const QString &firstHeading)
{
    for (const Table &table : MarkdownTables(markdown)) {
        if (table.first().value(0) == firstHeading)
            return table;
    }
    return std::nullopt;
}

QStringList Repeated(const QString &text, int times)
{
    QStringList list;
    for (int i = 0; i < times; ++i)
        list << text;
    return list;
}

// What a student sees of a cell: the background the guide names.
QString CellLook(const BevelPanel *cell)
{
    const QColor colour = ColorToQColor(cell->color());
    if (colour == QColor(0xFF, 0xC2, 0x80))
        return QStringLiteral("orange");
    if (colour == QColor(0xFF, 0xFF, 0x00))
        return QStringLiteral("yellow");
    if (colour == QColor(0xFF, 0xFF, 0xE1))
        return QStringLiteral("cream");
    return colour.name();
}

// One step of a run as the worksheet records it.
struct Trace {
    int line = 0;
    QString a, b;
    QStringList screen;
};

Trace Observe(const TForm1 &form)
{
    return {HighlightedLine(form), form.z_a->caption(), form.z_b->caption(), ScreenLines(form)};
}

// Starts a run with the two numbers typed into the dialogs and calls after() after each
// click on Start or Next, up to maxSteps steps or the end of the run, whichever is first.
// Returns the number of steps taken.
int RunWith(FormProbe &form, const QString &a, const QString &b, int maxSteps,
            const std::function<void(int step)> &after)
{
    DialogAnswerer answers({a, b}, 0);
    int step = 0;
    while (step < maxSteps) {
        Click(step == 0 ? form.bbStart : form.bbNext);
        after(++step);
        if (form.bbStart->isEnabled())
            break;
    }
    return step;
}

} // namespace

void TestGuideFacts::initTestCase()
{
    SetUpTestApplication();
    QFile file(QStringLiteral(EUCLID_GUIDE_SOURCE));
    QVERIFY2(file.open(QIODevice::ReadOnly), EUCLID_GUIDE_SOURCE);
    m_guide = QString::fromUtf8(file.readAll());
    QVERIFY(!m_guide.isEmpty());
}

// The worksheet's filled table, row by row, is what the window shows after Start and each
// Next with 12 and 18: the highlighted line ("—" for none), both cells' captions and the
// screen's last line when the step changed the screen, and no step more or fewer.
void TestGuideFacts::worksheetTraceIsTheWindowsRun()
{
    const QList<Table> traces = TablesWithHeader(m_guide, kTraceHeader);
    QVERIFY2(!traces.isEmpty(), "the guide has no trace table of the worksheet");
    const Table &filled = traces.first();
    QVERIFY(filled.size() > 1);

    FormProbe form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList screenBefore;
    QList<QStringList> seen;
    const int steps = RunWith(form, QStringLiteral("12"), QStringLiteral("18"), 100, [&](int step) {
        const Trace now = Observe(form);
        const QString screen = now.screen == screenBefore ? QString() : now.screen.value(now.screen.size() - 1);
        seen << QStringList{QString::number(step), now.line ? QString::number(now.line) : QStringLiteral("—"),
                            now.a, now.b, screen.trimmed()};
        screenBefore = now.screen;
    });
    QVERIFY2(form.bbStart->isEnabled(), "the run of 12 and 18 did not end");
    for (int i = 0; i < std::max<int>(steps, int(filled.size()) - 1); ++i) {
        const QStringList guide = filled.value(i + 1);
        const QStringList window = seen.value(i);
        QVERIFY2(guide == window, qPrintable(QStringLiteral("step %1: the guide says [%2], the window shows [%3]")
                                                 .arg(i + 1).arg(guide.join(u'|'), window.join(u'|'))));
    }
}

// The blank table for a student's own numbers: nothing in it but the steps' numbers, one
// row for each step of the numbers it suggests.
void TestGuideFacts::blankWorksheetHoldsTheSuggestedRuns_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("8 and 12") << QStringLiteral("8") << QStringLiteral("12");
    QTest::newRow("9 and 6") << QStringLiteral("9") << QStringLiteral("6");
}

void TestGuideFacts::blankWorksheetHoldsTheSuggestedRuns()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    const QList<Table> traces = TablesWithHeader(m_guide, kTraceHeader);
    QVERIFY2(traces.size() >= 2, "the worksheet has no blank table");
    const Table &blank = traces.at(1);
    for (int row = 1; row < blank.size(); ++row) {
        QCOMPARE(blank.at(row).value(0), QString::number(row));
        for (int column = 1; column < kTraceHeader.size(); ++column)
            QVERIFY2(blank.at(row).value(column).isEmpty(), qPrintable(blank.at(row).join(u'|')));
    }
    QVERIFY2(m_guide.contains(QStringLiteral("%1 и %2").arg(a, b)), "the worksheet suggests other numbers");

    FormProbe form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    const int steps = RunWith(form, a, b, 100, [](int) {});
    QVERIFY(form.bbStart->isEnabled());
    QVERIFY2(steps <= int(blank.size()) - 1, qPrintable(QStringLiteral("%1 steps, %2 rows").arg(steps).arg(blank.size() - 1)));
}

// The table that sets this program beside Free Pascal: its column for this program is what
// the window does with each text typed at the first prompt. A number goes into cell A and
// the screen echoes the text as typed; an error ends the run at once. The other texts the
// guide names as taken or refused, in its lists and its answer to question 7, follow.
void TestGuideFacts::dialogReadsAsTheGuideSays_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("expected");   // the number in cell A, or empty for an input error

    const std::optional<Table> table = TableStartingWith(m_guide, QStringLiteral("Что ввели"));
    QVERIFY2(table && table->size() > 1, "the guide has no table of typed texts");
    QCOMPARE(table->first().value(1), QStringLiteral("«Алгоритм Евклида»"));
    for (qsizetype row = 1; row < table->size(); ++row) {
        const QStringList cells = table->at(row);
        const QString typed = cells.value(0) == QStringLiteral("пустая строка") ? QString() : cells.value(0);
        const QString expected = cells.value(1) == QStringLiteral("ошибка ввода") ? QString() : cells.value(1);
        QTest::addRow("table: [%s]", qPrintable(typed)) << int(DialogAnswer::Ok) << typed << expected;
    }

    const auto ok = [](const char *typed, const char *expected) {
        QTest::addRow("words: [%s]", typed) << int(DialogAnswer::Ok) << QString::fromUtf8(typed)
                                            << QString::fromUtf8(expected);
    };
    ok("   18", "18");
    ok("-7", "-7");
    ok("+100", "100");
    ok("0x10", "16");
    ok("xff", "255");
    ok("-$10", "-16");
    ok("$7FFFFFFF", "2147483647");
    ok("$80000000", "-2147483648");
    ok("2147483647", "2147483647");
    ok("-2147483648", "-2147483648");
    ok(" 25", "25");
    ok("12 ", "");
    ok("1,5", "");
    ok("1 000", "");
    ok("-2147483649", "");
    ok("$100000000", "");
    ok("25 ", "");
    ok("$G", "");
    ok("3e5", "");
    QTest::newRow("words: Cancel") << int(DialogAnswer::Cancel) << QString() << QString();
    QTest::newRow("words: window closed") << int(DialogAnswer::Close) << QString() << QString();
}

void TestGuideFacts::dialogReadsAsTheGuideSays()
{
    QFETCH(int, kind);
    QFETCH(QString, typed);
    QFETCH(QString, expected);

    FormProbe form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    Click(form.bbStart);
    const std::shared_ptr<bool> seen = AnswerNextDialog({DialogAnswer::Kind(kind), typed, {}});
    Click(form.bbNext);
    QVERIFY(*seen);

    const QString prompt = QStringLiteral("Введите A: ");
    if (expected.isEmpty()) {
        QCOMPARE(ScreenLines(form), (QStringList{prompt, QStringLiteral("Ошибка ввода..."),
                                                 QStringLiteral("Программа закончена...")}));
        QCOMPARE(form.z_a->caption(), QStringLiteral("?!"));
        QCOMPARE(ButtonStates(form), QStringLiteral("EDDED"));
    } else {
        QCOMPARE(form.z_a->caption(), expected);
        QCOMPARE(ScreenLines(form), QStringList{prompt + typed});
        QCOMPARE(CellLook(form.z_a), QStringLiteral("yellow"));
    }
}

// What the guide says of the colours, step by step, for every pair of numbers it names:
// the yellow bar never on lines 1 to 4, 12 or 15; line 12 maroon with its branch all the
// same; at line 10 the condition's colour; and the cells of each line, orange where the
// line reads a variable (compares, subtracts, or on line 14 writes it out), yellow where
// it has just stored one, cream where it does not use it.
void TestGuideFacts::linesAndCellsAsTheGuideSays_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("maxSteps");
    QTest::addColumn<QString>("linesSeen");   // every line highlighted at least once

    const QString wholeLoop = QStringLiteral("5 6 7 8 9 10 11 13 14");
    QTest::newRow("12 and 18") << QStringLiteral("12") << QStringLiteral("18") << 100 << wholeLoop;
    QTest::newRow("17 and 13") << QStringLiteral("17") << QStringLiteral("13") << 100 << wholeLoop;
    QTest::newRow("7 and 7") << QStringLiteral("7") << QStringLiteral("7") << 100 << QStringLiteral("5 6 7 8 9 14");
    QTest::newRow("0 and 0") << QStringLiteral("0") << QStringLiteral("0") << 100 << QStringLiteral("5 6 7 8 9 14");
    QTest::newRow("0 and 5, endless") << QStringLiteral("0") << QStringLiteral("5") << 40
                                      << QStringLiteral("5 6 7 8 9 10 13");
    QTest::newRow("-4 and 6, endless") << QStringLiteral("-4") << QStringLiteral("6") << 40
                                       << QStringLiteral("5 6 7 8 9 10 13");
    QTest::newRow("5 and 0, endless") << QStringLiteral("5") << QStringLiteral("0") << 40
                                      << QStringLiteral("5 6 7 8 9 10 11");
}

void TestGuideFacts::linesAndCellsAsTheGuideSays()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, maxSteps);
    QFETCH(QString, linesSeen);

    // The cells A and B after each line, as the guide's table of the cells has them.
    const QHash<int, QStringList> cells{
        {5, {QStringLiteral("cream"), QStringLiteral("cream")}},
        {6, {QStringLiteral("yellow"), QStringLiteral("cream")}},
        {7, {QStringLiteral("cream"), QStringLiteral("cream")}},
        {8, {QStringLiteral("cream"), QStringLiteral("yellow")}},
        {9, {QStringLiteral("orange"), QStringLiteral("orange")}},
        {10, {QStringLiteral("orange"), QStringLiteral("orange")}},
        {11, {QStringLiteral("yellow"), QStringLiteral("orange")}},
        {13, {QStringLiteral("orange"), QStringLiteral("yellow")}},
        {14, {QStringLiteral("orange"), QStringLiteral("cream")}},
    };

    FormProbe form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QSet<int> highlighted;
    RunWith(form, a, b, maxSteps, [&](int step) {
        const int line = HighlightedLine(form);
        const QByteArray where = "step " + QByteArray::number(step) + ", line " + QByteArray::number(line);
        if (line == 0) {
            QVERIFY2(form.bbStart->isEnabled(), where + ": no line highlighted in the middle of a run");
            return;
        }
        highlighted << line;
        QVERIFY2(cells.contains(line), where + ": the guide says this line is never highlighted");
        const QStringList looks{CellLook(form.z_a), CellLook(form.z_b)};
        QVERIFY2(looks == cells.value(line), where + ": cells " + looks.join(u' ').toLatin1());
        if (line == 10) {
            const bool aAboveB = form.z_a->caption().toInt() > form.z_b->caption().toInt();
            const QString rows = RowColours(form);
            QVERIFY2(rows.mid(8, 5) == (aAboveB ? "bggmm" : "bmgmm"), where + ": rows " + rows.toLatin1());
        }
    });
    QStringList seen;
    for (int line = 1; line <= 15; ++line) {
        if (highlighted.contains(line))
            seen << QString::number(line);
    }
    QCOMPARE(seen.join(u' '), linesSeen);
}

// The section of examples for a lesson: how many times the loop body runs, the values of
// a and b after each pass, the answer; or, for the endless loops and the longest one,
// what the values do in the first passes.
void TestGuideFacts::lessonExamples_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    // -1: the run is followed for the trail's passes only, and still goes on after them
    QTest::addColumn<int>("passes");
    QTest::addColumn<QStringList>("trail");   // "a,b" after each pass, as far as given
    QTest::addColumn<QString>("answer");

    QTest::newRow("12 and 18") << QStringLiteral("12") << QStringLiteral("18") << 2
                               << QStringList{QStringLiteral("12,6"), QStringLiteral("6,6")}
                               << QStringLiteral("НОД = 6");
    QTest::newRow("7 and 7") << QStringLiteral("7") << QStringLiteral("7") << 0 << QStringList()
                             << QStringLiteral("НОД = 7");
    QTest::newRow("17 and 13") << QStringLiteral("17") << QStringLiteral("13") << 7
                               << QStringList{QStringLiteral("4,13"), QStringLiteral("4,9"), QStringLiteral("4,5"),
                                              QStringLiteral("4,1"), QStringLiteral("3,1"), QStringLiteral("2,1"),
                                              QStringLiteral("1,1")}
                               << QStringLiteral("НОД = 1");
    QTest::newRow("Fibonacci neighbours") << QStringLiteral("1836311903") << QStringLiteral("1134903170") << 44
                                          << QStringList() << QStringLiteral("НОД = 1");
    QTest::newRow("0 and 0") << QStringLiteral("0") << QStringLiteral("0") << 0 << QStringList()
                             << QStringLiteral("НОД = 0");
    QTest::newRow("0 and 5") << QStringLiteral("0") << QStringLiteral("5") << -1
                             << Repeated(QStringLiteral("0,5"), 20) << QString();
    // A million and one take 999 999 passes, each of which takes one away: what a
    // thousand and one do in full, and the million's first passes.
    QTest::newRow("1000 and 1") << QStringLiteral("1000") << QStringLiteral("1") << 999 << QStringList()
                                << QStringLiteral("НОД = 1");
    QTest::newRow("1000000 and 1")
        << QStringLiteral("1000000") << QStringLiteral("1") << -1
        << QStringList{QStringLiteral("999999,1"), QStringLiteral("999998,1"), QStringLiteral("999997,1")} << QString();
    QTest::newRow("-4 and 6") << QStringLiteral("-4") << QStringLiteral("6") << -1
                              << QStringList{QStringLiteral("-4,10"), QStringLiteral("-4,14"), QStringLiteral("-4,18")}
                              << QString();
}

void TestGuideFacts::lessonExamples()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, passes);
    QFETCH(QStringList, trail);
    QFETCH(QString, answer);

    FormProbe form;
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QStringList values;
    QString answered;
    const int endless = int(trail.size()) * 3 + 10;
    RunWith(form, a, b, passes < 0 ? endless : 10000, [&](int) {
        const int line = HighlightedLine(form);
        if (line == 11 || line == 13)
            values << form.z_a->caption() + u',' + form.z_b->caption();
        if (line == 14)
            answered = ScreenLines(form).value(2);
    });
    if (passes < 0) {
        QVERIFY2(!form.bbStart->isEnabled(), "the loop ended");
        QVERIFY(values.size() >= trail.size());
        QCOMPARE(values.mid(0, trail.size()), trail);
        return;
    }
    QVERIFY(form.bbStart->isEnabled());
    QCOMPARE(int(values.size()), passes);
    if (!trail.isEmpty())
        QCOMPARE(values, trail);
    QCOMPARE(answered, answer);
}

QTEST_MAIN(TestGuideFacts)
#include "tst_guidefacts.moc"
