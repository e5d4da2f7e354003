// SPDX-License-Identifier: GPL-3.0-or-later
// The screen's line list: the text's own lines, whatever word wrap shows, with an empty box
// holding no lines and the newest line always in view.

#include "formtest.h"

#include "faces.h"

#include <QScrollBar>
#include <QTextBlock>
#include <QTextLayout>

#include <memory>

// Drives the line list of a shown Memo and compares it with the widget's own document, layout and
// scroll bar. QtTest runs init before each test function and data row and cleanup after it, so
// each starts with a new, empty box in m_memo. Tests change the text through m_memo->lines(), and
// the helper lines() copies the list out to be compared whole. The wrapping and scrolling tests
// also depend on the size, font and scroll bar policies that init sets.
class TestMemoLines : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    void init();
    void cleanup();

    void emptyBox();
    void append_data();
    void append();
    void clear();
    void replace_data();
    void replace();
    void longLineIsOneLine();
    void lastLineStaysInView_data();
    void lastLineStaysInView();

private:
    QStringList lines() const;

    std::unique_ptr<Memo> m_memo;
};

void TestMemoLines::init()
{
    // A box like the screen: its size, face and scroll bar.
    m_memo = std::make_unique<Memo>();
    m_memo->resize(398, 241);
    m_memo->setFont(Faces::Font(Faces::Monospace(), 27, true));
    // A bar that is always there keeps the viewport's width the same as text is added, so lines do
    // not wrap anew when scrolling becomes possible.
    m_memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_memo->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_memo->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_memo.get()));
}

void TestMemoLines::cleanup()
{
    m_memo.reset();
}

// Reads through count and at, so comparing its result also checks that the two agree.
QStringList TestMemoLines::lines() const
{
    QStringList all;
    const MemoLines &list = m_memo->lines();
    for (int i = 0; i < list.count(); ++i)
        all << list.at(i);
    return all;
}

void TestMemoLines::emptyBox()
{
    const MemoLines &list = m_memo->lines();
    // The document underneath always has one block; the box has no line.
    QCOMPARE(m_memo->document()->blockCount(), 1);
    QCOMPARE(list.count(), 0);
    // An index outside the list gives an empty string, the same as an empty line does, so count is
    // what tells the two apart.
    QCOMPARE(list.at(0), QString());
    QCOMPARE(list.at(-1), QString());
}

void TestMemoLines::append_data()
{
    QTest::addColumn<QStringList>("appended");

    // The plain text is empty both for one empty line and for no lines, and the list must still
    // count 1 here and 0 in a new box.
    QTest::newRow("one empty line") << QStringList{QString()};
    QTest::newRow("two empty lines") << QStringList{QString(), QString()};
    QTest::newRow("empty line after text") << QStringList{"НОД = 6", QString()};
    QTest::newRow("trailing blank") << QStringList{"Введите A: "};
    QTest::newRow("blanks only") << QStringList{"   "};
    QTest::newRow("leading blanks") << QStringList{"  a, b: integer;"};
    QTest::newRow("a run") << QStringList{"Введите A: 12", "Введите B: 18", "НОД = 6",
                                          "Программа закончена..."};
    QStringList many;
    for (int i = 0; i < 200; ++i)
        many << QString::number(i);
    QTest::newRow("200 lines") << many;
}

void TestMemoLines::append()
{
    QFETCH(QStringList, appended);

    for (const QString &line : appended)
        m_memo->lines().append(line);
    QCOMPARE(m_memo->lines().count(), appended.size());
    QCOMPARE(lines(), appended);
    // The newline stands between lines and not after the last: three lines give two newlines, and
    // one empty line gives an empty text.
    QCOMPARE(m_memo->toPlainText(), appended.join(u'\n'));
    QCOMPARE(m_memo->lines().at(int(appended.size())), QString());
}

void TestMemoLines::clear()
{
    MemoLines &list = m_memo->lines();
    list.append(QStringLiteral("Введите A: 12"));
    list.append(QStringLiteral("Ошибка ввода..."));
    list.clear();
    QCOMPARE(list.count(), 0);
    QCOMPARE(list.at(0), QString());
    QVERIFY(m_memo->toPlainText().isEmpty());

    // A cleared box starts again at its first line, with no empty line above it.
    list.append(QStringLiteral("Введите A: "));
    QCOMPARE(lines(), QStringList{QStringLiteral("Введите A: ")});
    list.clear();
    // The box has just been cleared, so this empty line must raise the count from 0 to 1 without
    // changing the text. The second clear below meets a box that is already empty and must leave
    // it at 0.
    list.append(QString());
    QCOMPARE(list.count(), 1);
    list.clear();
    list.clear();
    QCOMPARE(list.count(), 0);
}

void TestMemoLines::replace_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("after");

    const QStringList prompt{"Введите A: 12", "Введите B: "};
    QTest::newRow("typed text after the prompt")
        << prompt << 1 << "Введите B: 18" << QStringList{"Введите A: 12", "Введите B: 18"};
    QTest::newRow("first of two") << prompt << 0 << "x" << QStringList{"x", "Введите B: "};
    QTest::newRow("with an empty text") << prompt << 1 << "" << QStringList{"Введите A: 12", ""};
    QTest::newRow("keeps trailing blanks")
        << QStringList{"a"} << 0 << "b  " << QStringList{"b  "};
    QTest::newRow("the one empty line") << QStringList{""} << 0 << "x" << QStringList{"x"};
    // With two lines the valid indexes are 0 and 1. Outside them replace must change nothing; in
    // particular index 2, equal to the count, must not append.
    QTest::newRow("index -1") << prompt << -1 << "x" << prompt;
    QTest::newRow("index = count") << prompt << 2 << "x" << prompt;
    QTest::newRow("index far out") << prompt << 1000 << "x" << prompt;
    // The document holds a single empty block here, as it does in the row with one empty line, but
    // index 0 is out of range because the list has no line.
    QTest::newRow("nothing to replace") << QStringList{} << 0 << "x" << QStringList{};
}

void TestMemoLines::replace()
{
    QFETCH(QStringList, before);
    QFETCH(int, index);
    QFETCH(QString, text);
    QFETCH(QStringList, after);

    MemoLines &list = m_memo->lines();
    for (const QString &line : before)
        list.append(line);
    list.replace(index, text);
    QCOMPARE(lines(), after);
    QCOMPARE(list.count(), after.size());
}

// Wider than the box: shown on several rows, still one line.
void TestMemoLines::longLineIsOneLine()
{
    QStringList words;
    for (int i = 0; i < 30; ++i)
        words << QStringLiteral("слово%1").arg(i);
    const QString line = words.join(u' ');
    // Makes sure the line really is too wide for the box; otherwise the wrapping checks below
    // would have nothing to test.
    QVERIFY(QFontMetrics(m_memo->font()).horizontalAdvance(line) > m_memo->viewport()->width());

    MemoLines &list = m_memo->lines();
    list.append(QStringLiteral("Введите A: "));
    list.append(line);
    list.append(QStringLiteral("НОД = 6"));
    QCoreApplication::processEvents();

    QCOMPARE(list.count(), 3);
    QCOMPARE(list.at(1), line);
    // Each line is one block of the document, so block 1 is the line at index 1; wrapping adds
    // rows to the block's layout, not blocks.
    const QTextLayout *layout = m_memo->document()->findBlockByNumber(1).layout();
    QVERIFY(layout);
    QVERIFY2(layout->lineCount() > 1, qPrintable(QString::number(layout->lineCount())));
    // Broken at blanks: no row of it starts inside a word.
    for (int i = 1; i < layout->lineCount(); ++i) {
        // The start is an offset within the line, so the character before it must be the blank at
        // the break: a row starting at слово1 has offset 7 and the blank at 6. Row 0 is skipped
        // because nothing precedes it.
        const int start = layout->lineAt(i).textStart();
        QVERIFY2(line.at(start - 1) == u' ', qPrintable(QString::number(start)));
    }

    // The whole wrapped line is replaced, not one of its rows, so the count stays 3 and the next
    // line keeps index 2.
    list.replace(1, line + QStringLiteral(" конец"));
    QCOMPARE(list.count(), 3);
    QCOMPARE(list.at(2), QStringLiteral("НОД = 6"));
}

void TestMemoLines::lastLineStaysInView_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("wrapped");  // every line wider than the box

    QTest::newRow("3 lines") << 3 << false;
    QTest::newRow("40 lines") << 40 << false;
    QTest::newRow("40 wrapped lines") << 40 << true;
}

void TestMemoLines::lastLineStaysInView()
{
    QFETCH(int, count);
    QFETCH(bool, wrapped);

    MemoLines &list = m_memo->lines();
    const QString tail = wrapped ? QStringLiteral(" и ещё много слов после") : QString();
    QScrollBar *bar = m_memo->verticalScrollBar();
    // The cursor is placed at the start of the last block, so for a wrapped line it is the first
    // row that must be visible. Both rectangles are in viewport coordinates.
    const auto lastInView = [this] {
        const QTextBlock last = m_memo->document()->lastBlock();
        const QRectF shown = m_memo->viewport()->rect();
        const QRectF at(m_memo->cursorRect(QTextCursor(last)));
        return shown.contains(at);
    };

    for (int i = 0; i < count; ++i) {
        list.append(QStringLiteral("Строка %1").arg(i) + tail);
        // Checked before any events are processed, so append itself has to leave the bar at its
        // end.
        QVERIFY2(bar->value() == bar->maximum(), qPrintable(QString::number(i)));
    }
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(lastInView());
    // Without this a bar with nothing to scroll would pass the checks above, as its value and
    // maximum would both be 0.
    if (count > 10)
        QVERIFY(bar->maximum() > 0);

    // Scrolled back by the student, then the step extends the last line.
    bar->setValue(0);
    // In the 40-line rows the bar has really left its end, so replace must scroll back down just
    // as append does.
    list.replace(list.count() - 1, list.at(list.count() - 1) + QStringLiteral("12"));
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), bar->maximum());
    QVERIFY(lastInView());

    list.clear();
    QCoreApplication::processEvents();
    QCOMPARE(bar->value(), 0);
}

QTEST_MAIN(TestMemoLines)
#include "tst_memolines.moc"
