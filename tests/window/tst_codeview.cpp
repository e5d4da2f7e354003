// SPDX-License-Identifier: GPL-3.0-or-later
// The demonstration view: code rows and their numbers as built at start-up, the methods
// through which steps change rows and cells, line sets, colour values, and what paints.

#include "formtest.h"

#include "faces.h"
#include "lineset.h"
#include "toolkit/textmetrics.h"

#include <QFontInfo>
#include <QImage>

#include <climits>
#include <memory>

// Drives a real, shown form through the methods that steps call, then checks both what the widgets
// report and which pixels the window paints. Most checks are table-driven: a _data slot fills
// rows, and the slot of the same name without that suffix fetches one row and runs it. A new form
// is built before a row and destroyed after it, so changes to code rows and cells do not carry
// over. Line sets and colour values are also tested by themselves, apart from the form. The one
// state shared beyond the form is the application palette, which its test has to put back.
class TestCodeView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { SetUpTestApplication(); }
    void init();
    void cleanup();

    void rowsAfterStartUp();
    void gutterAfterStartUp();

    void highlightLine_data();
    void highlightLine();
    void markLines_data();
    void markLines();
    void cellsShowWhatTheStepsSet_data();
    void cellsShowWhatTheStepsSet();

    void lineSet_data();
    void lineSet();
    void coloursPaintAsDesigned_data();
    void coloursPaintAsDesigned();
    void systemColours_data();
    void systemColours();

    void highlightAndMarksPaint();
    void cellBackgroundsPaint_data();
    void cellBackgroundsPaint();

private:
    QImage grabOf(QWidget *widget) const;
    // The cell's background as painted, read just inside its frame, as a state code:
    // -1 read, 0 idle, 1 written, 99 anything else.
    int paintedState(BevelPanel *cell) const;

    // Set only between init() and cleanup(). Qt Test runs a _data slot before init(), so the
    // tables must not touch the form.
    std::unique_ptr<FormProbe> m_form;
};

namespace {

// One call of SelectLines (colour unused) or ColorLines.
struct MarkCall {
    bool select;
    LineSet lines;
    TColor colour = clBlack;
};

// The colour is left at its default, since markLines() does not read it for a selecting call.
MarkCall Select(LineSet lines)
{
    return {true, lines};
}

MarkCall Color(LineSet lines, TColor colour)
{
    return {false, lines, colour};
}

// Any name other than z_a gives z_b, so the tables must spell these two names exactly.
BevelPanel *CellNamed(TForm1 &form, const QString &name)
{
    return name == QLatin1String("z_a") ? form.z_a : form.z_b;
}

} // namespace

// A test column travels through QVariant, which needs the type known to Qt's meta-type system. The
// macro specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(MarkCall)
Q_DECLARE_METATYPE(LineSet)

void TestCodeView::init()
{
    m_form = std::make_unique<FormProbe>();
    m_form->show();
    // The tests below ask about visibility and positions and read pixels, so the window has to be
    // on screen first. If this check fails, Qt Test does not run the test body for that row.
    QVERIFY(QTest::qWaitForWindowExposed(m_form.get()));
}

void TestCodeView::cleanup()
{
    // Runs after a failed row as well, so a half-changed form does not reach the next one.
    m_form.reset();
}

QImage TestCodeView::grabOf(QWidget *widget) const
{
    // Grabs the whole window and cuts the widget out of it, so that whatever its parents or
    // neighbours paint in that area is seen too. The cut uses widget coordinates as image pixels,
    // which holds as long as the grab has one pixel per coordinate unit.
    const QImage all = PictureGrab::Widget(m_form.get());
    return all.copy(QRect(widget->mapTo(m_form.get(), QPoint(0, 0)), widget->size()));
}

int TestCodeView::paintedState(BevelPanel *cell) const
{
    const QImage image = grabOf(cell);
    // The left margin serves as the offset for both x and y, which assumes a frame equally wide at
    // the left and at the top.
    const int inset = cell->contentsMargins().left();
    const QRgb inside = image.pixel(inset, inset);
    // Compares with the program's own colour table, so the result tells which state is painted,
    // not whether its shade is right. The shades are held to fixed values in
    // cellBackgroundsPaint_data().
    const CellColours &colours = CellColours::program();
    if (inside == ColorToQColor(colours.read).rgb())
        return -1;
    if (inside == ColorToQColor(colours.idle).rgb())
        return 0;
    if (inside == ColorToQColor(colours.written).rgb())
        return 1;
    // Equals none of the state codes, so a comparison with an expected state fails instead of
    // matching by chance.
    return 99;
}

void TestCodeView::rowsAfterStartUp()
{
    const FormProbe &form = *m_form;
    QCOMPARE(form.ACodeString.size(), ExpectedListing().size());
    // Counting the panel's direct label children besides the list finds a stray label that was put
    // on the panel but not into ACodeString.
    QCOMPARE(form.CodePanel->findChildren<Label *>(QString(), Qt::FindDirectChildrenOnly).size(),
             ExpectedListing().size());

    const Label *first = form.ACodeString.first();
    const int height = ClassicTextMetrics(first->font()).height();
    // The row pitch follows from the font, and the geometry check below builds on it: row 1 lies
    // at y = 0, row 3 at 2 * 29 = 58 and row 15 at 14 * 29 = 406, with no gaps between rows.
    QCOMPARE(height, 29);
    for (int i = 0; i < ExpectedListing().size(); ++i) {
        const Label *row = form.ACodeString.at(i);
        const QByteArray where = "row " + QByteArray::number(i + 1);
        QVERIFY2(row->text() == ExpectedListing().at(i), where);
        QVERIFY2(row->parentWidget() == form.CodePanel, where);
        QVERIFY2(row->geometry() == QRect(0, i * height, form.CodePanel->width(), height),
                 where + " at " + QByteArray::number(row->y()));
        QVERIFY2(row->isVisible(), where);
        QVERIFY2(row->color() == clWhite && row->autoFillBackground(), where);
        QVERIFY2(row->fontColor() == clWindowText, where);
        QVERIFY2(row->alignment() & Qt::AlignLeft, where);
        // With automatic format detection, a label could take characters of the code such as < for
        // markup.
        QVERIFY2(row->textFormat() == Qt::PlainText, where);
        // QFontInfo describes the font really in use, not the one asked for, so a silent fallback
        // to another family or size fails here.
        const QFontInfo info(row->font());
        QVERIFY2(info.family() == Faces::Sans() && info.pixelSize() == 24 && info.bold(), where);
    }
    QCOMPARE(HighlightedLine(form), 0);
    // One letter per row for its text colour. The w stands for the window-text system colour and
    // differs from k, the plain black that SelectLines() gives to unlisted rows.
    QCOMPARE(RowColours(form), QString(15, u'w'));
}

void TestCodeView::gutterAfterStartUp()
{
    const FormProbe &form = *m_form;
    QList<Label *> numbers = form.NPanel->findChildren<Label *>(QString(), Qt::FindDirectChildrenOnly);
    QCOMPARE(numbers.size(), ExpectedListing().size());
    // findChildren() promises no order by position, so the labels are sorted from top to bottom
    // before number i is paired with row i.
    std::sort(numbers.begin(), numbers.end(),
              [](const Label *a, const Label *b) { return a->y() < b->y(); });

    for (int i = 0; i < numbers.size(); ++i) {
        const Label *number = numbers.at(i);
        const Label *row = form.ACodeString.at(i);
        const QByteArray where = "number " + QByteArray::number(i + 1);
        QVERIFY2(number->text() == QString::number(i + 1), where);
        // Level with its row, seen from the window.
        QVERIFY2(number->mapTo(&form, QPoint(0, 0)).y() == row->mapTo(&form, QPoint(0, 0)).y(),
                 where);
        QVERIFY2(number->height() == row->height(), where);
        QVERIFY2(number->width() == form.NPanel->width(), where);
        QVERIFY2(number->alignment() & Qt::AlignRight, where);
        QVERIFY2(number->fontColor() == RGBToColor(0xE9, 0xE9, 0xE9), where);
        QVERIFY2(number->color() == clWhite && number->autoFillBackground(), where);
        // Its white is painted, right to the edges, and not the panel's behind it.
        const QImage painted = grabOf(const_cast<Label *>(number));
        // Two opposite corners are enough to show that the fill reaches all four edges; the digits
        // leave those pixels free.
        QVERIFY2(painted.pixel(0, 0) == qRgb(0xFF, 0xFF, 0xFF)
                     && painted.pixel(painted.width() - 1, painted.height() - 1) == qRgb(0xFF, 0xFF, 0xFF),
                 where);
        QVERIFY2(number->font().family() == row->font().family()
                     && number->font().pixelSize() == row->font().pixelSize()
                     && number->font().bold() == row->font().bold(),
                 where);
    }

    // Right-aligned as drawn: the ink of "1" ends at the gutter's right edge.
    const QImage image = grabOf(numbers.first());
    // Both bounds start outside the image on the wrong side, so a label without any ink keeps
    // right = -1 and fails the check below.
    int right = -1;
    int left = image.width();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Whatever is not pure white counts as ink, which takes in the blended pixels at a
            // glyph's edges.
            if (image.pixel(x, y) != qRgb(0xFF, 0xFF, 0xFF)) {
                right = std::max(right, x);
                left = std::min(left, x);
            }
        }
    }
    // Up to three blank columns are allowed at the right edge. For a label 30 pixels wide, the ink
    // has to reach column 26 or beyond and start after column 10, so a left-aligned or centred
    // digit fails.
    QVERIFY2(right >= image.width() - 4 && left > image.width() / 3,
             qPrintable(QStringLiteral("ink from %1 to %2").arg(left).arg(right)));
    // The bounds accept ink of any colour; this asks for some pixels in the full digit colour.
    QVERIFY(CountPixels(image, qRgb(0xE9, 0xE9, 0xE9)) >= 10);
}

void TestCodeView::highlightLine_data()
{
    // The line numbers are passed to HighlightLine() in this order; an expected 0 means that no
    // row is yellow at the end.
    QTest::addColumn<QList<int>>("calls");
    QTest::addColumn<int>("highlighted");

    QTest::newRow("5 then 6") << QList<int>{5, 6} << 6;
    QTest::newRow("first") << QList<int>{1} << 1;
    QTest::newRow("last") << QList<int>{15} << 15;
    QTest::newRow("same twice") << QList<int>{7, 7} << 7;
    QTest::newRow("0 clears") << QList<int>{5, 0} << 0;
    QTest::newRow("-3 clears") << QList<int>{5, -3} << 0;
    QTest::newRow("16 clears") << QList<int>{5, 16} << 0;
    QTest::newRow("256 clears") << QList<int>{5, 256} << 0;
    QTest::newRow("INT_MAX clears") << QList<int>{5, INT_MAX} << 0;
    QTest::newRow("INT_MIN clears") << QList<int>{5, INT_MIN} << 0;
    QTest::newRow("0 on nothing") << QList<int>{0} << 0;
    QTest::newRow("after a clear") << QList<int>{9, 0, 14} << 14;
}

void TestCodeView::highlightLine()
{
    QFETCH(QList<int>, calls);
    QFETCH(int, highlighted);

    FormProbe &form = *m_form;
    // Gives the rows mixed text colours, kkkkkkkkbgbbbkk, before any highlighting. The comparison
    // at the end then shows that HighlightLine() changes backgrounds without touching text
    // colours.
    form.SelectLines(LineSet{9, 10, 11, 12, 13});
    form.ColorLines(LineSet{10}, clGreen);
    const QString marks = RowColours(form);

    for (int n : calls)
        form.HighlightLine(n);

    for (int i = 0; i < form.ACodeString.size(); ++i) {
        // Looks at all rows, so a highlight that was not removed is found as well: after 5 then 6,
        // row 5 must be white again. With 0 expected no row matches, as i + 1 starts at 1.
        const TColor expected = i + 1 == highlighted ? clYellow : clWhite;
        QVERIFY2(form.ACodeString.at(i)->color() == expected,
                 "row " + QByteArray::number(i + 1));
    }
    QCOMPARE(RowColours(form), marks);
}

void TestCodeView::markLines_data()
{
    QTest::addColumn<QList<MarkCall>>("calls");
    QTest::addColumn<QString>("colours");

    // The expected strings have one letter per row: b blue, k black, g green, m maroon, w window
    // text. SelectLines() recolours the whole listing, blue for listed rows and black for the
    // rest, so it wipes an earlier green. ColorLines() changes listed rows and leaves the others
    // as they are.
    const LineSet loop{9, 10, 11, 12, 13};
    QTest::newRow("select after color")
        << QList{Color({10}, clGreen), Select(loop)} << "kkkkkkkkbbbbbkk";
    QTest::newRow("select nothing") << QList{Select({})} << "kkkkkkkkkkkkkkk";
    QTest::newRow("select after select") << QList{Select({1}), Select({2})} << "kbkkkkkkkkkkkkk";
    QTest::newRow("select first and last") << QList{Select({1, 15})} << "bkkkkkkkkkkkkkb";
    // 0, 16 and 255 can be members of a set but name no row; 256 and -1 cannot be members at all.
    // Either way no row turns blue, yet the selection still blackens the listing.
    QTest::newRow("select outside the listing")
        << QList{Select({0, 16, 255, 256, -1})} << "kkkkkkkkkkkkkkk";
    QTest::newRow("color leaves others")
        << QList{Select(loop), Color({12, 13}, clMaroon)} << "kkkkkkkkbbbmmkk";
    QTest::newRow("color on fresh rows") << QList{Color({12, 13}, clMaroon)} << "wwwwwwwwwwwmmww";
    QTest::newRow("color nothing") << QList{Select(loop), Color({}, clGreen)} << "kkkkkkkkbbbbbkk";
    QTest::newRow("color outside the listing")
        << QList{Select({9}), Color({0, 16, 255, 256}, clGreen)} << "kkkkkkkkbkkkkkk";
    QTest::newRow("color with a system colour")
        << QList{Select(loop), Color({11}, clWindowText)} << "kkkkkkkkbbwbbkk";
    // Traced: the selection gives kkkkkkkkbbbbbkk, green on 10 and then on 11 gives
    // kkkkkkkkbggbbkk, and maroon on 12 and 13 gives the expected string.
    QTest::newRow("branches in turn")
        << QList{Select(loop), Color({10}, clGreen), Color({11}, clGreen),
                 Color({12, 13}, clMaroon)}
        << "kkkkkkkkbggmmkk";
}

void TestCodeView::markLines()
{
    QFETCH(QList<MarkCall>, calls);
    QFETCH(QString, colours);

    FormProbe &form = *m_form;
    // Set before the calls, so that the last check can tell whether SelectLines() or ColorLines()
    // disturbed it.
    form.HighlightLine(4);
    for (const MarkCall &call : calls) {
        if (call.select)
            form.SelectLines(call.lines);
        else
            form.ColorLines(call.lines, call.colour);
    }
    QCOMPARE(RowColours(form), colours);
    // Marks and the highlight are independent.
    QCOMPARE(HighlightedLine(form), 4);
}

namespace {

// What a step does to a cell: one of the marks, or ShowValue with or without its mark;
// or a state code that names no state, which no step passes.
struct CellAction {
    // The order of the first three matters: the table casts 0, 1 and 2 to a Kind and expects the
    // states -1, 0 and 1 from them.
    enum Kind { Read, Idle, Written, Show, Code } kind;
    QString text;
    // Read for Show alone, as is the text; the code below is read for Code alone.
    bool mark = false;
    int code = 0;
};

} // namespace

Q_DECLARE_METATYPE(CellAction)

void TestCodeView::cellsShowWhatTheStepsSet_data()
{
    QTest::addColumn<QString>("cell");
    QTest::addColumn<int>("before");
    QTest::addColumn<CellAction>("action");
    QTest::addColumn<QString>("caption");   // what the cell shows afterwards
    QTest::addColumn<int>("after");

    // Each mark from each state, on both cells: the caption stays.
    const char *const marks[] = {"MarkRead", "MarkIdle", "MarkWritten"};
    // Gives 2 cells * 3 starting states * 3 marks = 18 rows. The index mark picks the name and the
    // Kind, and mark - 1 is the state expected afterwards: MarkRead is 0 and leaves -1,
    // MarkWritten is 2 and leaves 1.
    for (const char *cell : {"z_a", "z_b"}) {
        for (int before : {-1, 0, 1}) {
            for (int mark = 0; mark < 3; ++mark)
                QTest::addRow("%s %d, %s", cell, before, marks[mark])
                    << QString::fromLatin1(cell) << before
                    << CellAction{CellAction::Kind(mark), {}, false} << "12" << mark - 1;
        }
    }
    // ShowValue: the text always, the written mark only when asked for.
    const auto show = [](const char *text, bool mark) {
        return CellAction{CellAction::Show, QString::fromUtf8(text), mark};
    };
    QTest::newRow("reset keeps read") << "z_b" << -1 << show("?!", false) << "?!" << -1;
    QTest::newRow("reset keeps written") << "z_b" << 1 << show("?!", false) << "?!" << 1;
    QTest::newRow("reset keeps idle") << "z_b" << 0 << show("?!", false) << "?!" << 0;
    QTest::newRow("7 marked on idle") << "z_b" << 0 << show("7", true) << "7" << 1;
    QTest::newRow("7 marked on read") << "z_b" << -1 << show("7", true) << "7" << 1;
    QTest::newRow("marked twice") << "z_a" << 1 << show("6", true) << "6" << 1;
    // The lowest 32-bit value has the longest decimal text, 11 characters, and must still come
    // through as the caption unshortened.
    QTest::newRow("unmarked value") << "z_a" << -1 << show("-2147483648", false)
                                    << "-2147483648" << -1;
    // An empty caption leaves no ink, so the test skips its count of maroon pixels for this row.
    QTest::newRow("empty text") << "z_a" << 0 << show("", false) << "" << 0;
    // Only -1, 0 and 1 name a state; any other code leaves the cell as it shows.
    for (const char *cell : {"z_a", "z_b"}) {
        for (int before : {-1, 0, 1}) {
            // Takes the nearest numbers on either side of the valid codes as well as the extremes.
            // The expected state is the starting one, and the caption stays at 12.
            for (int code : {2, -2, 100, INT_MAX, INT_MIN})
                QTest::addRow("%s %d, invalid %d", cell, before, code)
                    << QString::fromLatin1(cell) << before
                    << CellAction{CellAction::Code, {}, false, code} << "12" << before;
        }
    }
}

// What a student sees of a cell after a step touched it: its caption and its background,
// read off the painted window; the other cell is left alone.
void TestCodeView::cellsShowWhatTheStepsSet()
{
    QFETCH(QString, cell);
    QFETCH(int, before);
    QFETCH(CellAction, action);
    QFETCH(QString, caption);
    QFETCH(int, after);

    FormProbe &form = *m_form;
    BevelPanel *target = CellNamed(form, cell);
    BevelPanel *other = target == form.z_a ? form.z_b : form.z_a;
    form.ShowValue(target, QStringLiteral("12"), false);
    form.SetCellState(target, before);
    // Makes sure that the starting state is really painted. Without this, a row whose state should
    // not change could pass although the setup had done nothing.
    QCOMPARE(paintedState(target), before);

    switch (action.kind) {
    case CellAction::Read:
        form.MarkRead(target);
        break;
    case CellAction::Idle:
        form.MarkIdle(target);
        break;
    case CellAction::Written:
        form.MarkWritten(target);
        break;
    case CellAction::Show:
        form.ShowValue(target, action.text, action.mark);
        break;
    case CellAction::Code:
        form.SetCellState(target, action.code);
        break;
    }
    QCOMPARE(target->caption(), caption);
    // The state the cell reports and the one it paints are compared separately, so a cell that
    // changed without repainting is caught.
    QCOMPARE(CellState(target), after);
    QCOMPARE(paintedState(target), after);
    QCOMPARE(target->fontColor(), clMaroon);
    // The caption in maroon on it, whatever the background.
    if (!caption.isEmpty())
        QVERIFY(CountPixels(grabOf(target), qRgb(0x80, 0x00, 0x00)) >= 5);
    // The other cell was never touched in this row, so it must still show its start-up caption and
    // the idle background.
    QCOMPARE(other->caption(), QStringLiteral("?!"));
    QCOMPARE(paintedState(other), 0);
}

void TestCodeView::lineSet_data()
{
    QTest::addColumn<LineSet>("set");
    QTest::addColumn<int>("line");
    QTest::addColumn<bool>("contains");
    QTest::addColumn<LineSet>("sameAs");  // the set without the numbers that cannot be members
    // Whether two sets hold the same lines is read off every line a set can hold, 0 to 255.

    const LineSet loop{9, 10, 11, 12, 13};
    // Each row gives a set, a line to ask for, the answer, and an equal set written without
    // impossible members.
    QTest::newRow("empty") << LineSet{} << 1 << false << LineSet{};
    QTest::newRow("0") << LineSet{0} << 0 << true << LineSet{0};
    QTest::newRow("255") << LineSet{255} << 255 << true << LineSet{255};
    QTest::newRow("256 is no member") << LineSet{256} << 256 << false << LineSet{};
    QTest::newRow("256 does not wrap to 0") << LineSet{256} << 0 << false << LineSet{};
    // Keeping just the low eight bits would turn 300 into 300 - 256 = 44, 511 into 255, 256 into 0
    // and -1 into 255. These rows ask for the line that such a wrap would have stored.
    QTest::newRow("300 does not wrap to 44") << LineSet{300} << 44 << false << LineSet{};
    QTest::newRow("511 does not wrap to 255") << LineSet{511} << 255 << false << LineSet{};
    QTest::newRow("-1 is no member") << LineSet{-1} << -1 << false << LineSet{};
    QTest::newRow("-1 does not wrap to 255") << LineSet{-1} << 255 << false << LineSet{};
    QTest::newRow("INT_MAX") << LineSet{INT_MAX} << INT_MAX << false << LineSet{};
    QTest::newRow("INT_MIN") << LineSet{INT_MIN} << INT_MIN << false << LineSet{};
    QTest::newRow("mixed") << LineSet{-5, 9, 300} << 9 << true << LineSet{9};
    QTest::newRow("loop has 9") << loop << 9 << true << loop;
    QTest::newRow("loop has 13") << loop << 13 << true << loop;
    QTest::newRow("loop has no 14") << loop << 14 << false << loop;
    QTest::newRow("loop has no 8") << loop << 8 << false << loop;
}

void TestCodeView::lineSet()
{
    QFETCH(LineSet, set);
    QFETCH(int, line);
    QFETCH(bool, contains);
    QFETCH(LineSet, sameAs);

    QCOMPARE(set.contains(line), contains);
    // Every number that can be a member: nothing out of range was stored in another's place.
    for (int n = 0; n < LineSet::kSize; ++n)
        QVERIFY2(set.contains(n) == sameAs.contains(n), qPrintable(QString::number(n)));
    // Here the question is out of range, not the member: even a set that holds 0 or 255 must not
    // answer yes for 256 or -1.
    for (int n : {-1, 256, INT_MAX, INT_MIN})
        QVERIFY(!set.contains(n));
}

void TestCodeView::coloursPaintAsDesigned_data()
{
    QTest::addColumn<TColor>("value");
    QTest::addColumn<QColor>("rgb");

    QTest::newRow("clBlack") << clBlack << QColor(0x00, 0x00, 0x00);
    QTest::newRow("clMaroon") << clMaroon << QColor(0x80, 0x00, 0x00);
    QTest::newRow("clGreen") << clGreen << QColor(0x00, 0x80, 0x00);
    QTest::newRow("clBlue") << clBlue << QColor(0x00, 0x00, 0xFF);
    QTest::newRow("clSilver") << clSilver << QColor(0xC0, 0xC0, 0xC0);
    QTest::newRow("clYellow") << clYellow << QColor(0xFF, 0xFF, 0x00);
    QTest::newRow("clWhite") << clWhite << QColor(0xFF, 0xFF, 0xFF);
    QTest::newRow("clCream") << clCream << QColor(0xFF, 0xFB, 0xF0);
    // The cells' and the line numbers' own colours are checked where they paint:
    // cellBackgroundsPaint and gutterAfterStartUp.
}

// Each colour of the design paints as the colour the designers meant, whatever order
// its bytes are kept in.
void TestCodeView::coloursPaintAsDesigned()
{
    QFETCH(TColor, value);
    QFETCH(QColor, rgb);

    // A system colour would depend on the desktop's palette and could not be compared with a fixed
    // value.
    QVERIFY(!IsSystemColor(value));
    QCOMPARE(ColorToQColor(value), rgb);
    BevelPanel panel;
    // Without a bevel the panel is plain fill, so the pixel read at its middle is the colour
    // itself.
    panel.setBevelOuter(BevelPanel::Bevel::None);
    panel.resize(16, 16);
    panel.setColor(value);
    const QImage painted = PictureGrab::Widget(&panel);
    QCOMPARE(QColor(painted.pixel(8, 8)), rgb);
}

void TestCodeView::systemColours_data()
{
    QTest::addColumn<TColor>("value");
    // Kept as an int in the table and cast back to a palette role in the test.
    QTest::addColumn<int>("role");

    QTest::newRow("clWindowText") << clWindowText << int(QPalette::WindowText);
    QTest::newRow("clBtnFace") << clBtnFace << int(QPalette::Button);
    QTest::newRow("clInfoBk") << clInfoBk << int(QPalette::ToolTipBase);
}

// System colours are whatever the desktop's palette says, also after it changes.
void TestCodeView::systemColours()
{
    QFETCH(TColor, value);
    QFETCH(int, role);

    QVERIFY(IsSystemColor(value));
    const auto colourRole = QPalette::ColorRole(role);
    const QPalette saved = QGuiApplication::palette();
    // Colours are looked up in the palette's Active group, so this is also the group that gets
    // changed below.
    QCOMPARE(ColorToQColor(value), saved.color(QPalette::Active, colourRole));

    QPalette changed = saved;
    // Three different components, so a result with red and blue exchanged would not match.
    changed.setColor(QPalette::Active, colourRole, QColor(0x12, 0x34, 0x56));
    QGuiApplication::setPalette(changed);
    const QColor followed = ColorToQColor(value);
    // Restored before the comparison, because a failing QCOMPARE returns at once and would leave
    // the changed palette to the tests that follow.
    QGuiApplication::setPalette(saved);
    QCOMPARE(followed, QColor(0x12, 0x34, 0x56));
}

void TestCodeView::highlightAndMarksPaint()
{
    FormProbe &form = *m_form;
    const QRgb yellow = qRgb(0xFF, 0xFF, 0x00);
    const QRgb white = qRgb(0xFF, 0xFF, 0xFF);
    const QRgb blue = qRgb(0x00, 0x00, 0xFF);
    const QRgb black = qRgb(0x00, 0x00, 0x00);

    // After start-up every row paints white with window-text ink.
    for (Label *row : std::as_const(form.ACodeString)) {
        const QImage image = grabOf(row);
        // Text covers only part of a row, so its background has to make up more than half of the
        // pixels.
        QVERIFY(CountPixels(image, white) > image.width() * image.height() / 2);
        QCOMPARE(CountPixels(image, yellow), 0);
    }

    form.HighlightLine(7);
    form.SelectLines(LineSet{9, 10, 11, 12, 13});
    const QImage highlighted = grabOf(form.ACodeString.at(6));
    QVERIFY(CountPixels(highlighted, yellow) > highlighted.width() * highlighted.height() / 2);
    // Not one pure white pixel may remain, which shows that the yellow fills the row completely,
    // also around the glyphs.
    QCOMPARE(CountPixels(highlighted, white), 0);
    // The rows directly above and below show that the highlight does not spill over.
    for (int line : {6, 8}) {
        const QImage plain = grabOf(form.ACodeString.at(line - 1));
        QCOMPARE(CountPixels(plain, yellow), 0);
    }

    const QImage selected = grabOf(form.ACodeString.at(8));
    QVERIFY2(CountPixels(selected, blue) >= 20, "row 9 has no blue ink");
    // Selected text has to be redrawn in blue, not drawn over the old black; the unselected row 1
    // is checked the other way round.
    QCOMPARE(CountPixels(selected, black), 0);
    const QImage other = grabOf(form.ACodeString.at(0));
    QCOMPARE(CountPixels(other, blue), 0);
    QVERIFY2(CountPixels(other, black) >= 20, "row 1 has no black ink");
}

void TestCodeView::cellBackgroundsPaint_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QColor>("background");

    // The idle row reads the application palette while the table is being built, so the setup is
    // called first. initTestCase() calls it too, which means it has to stand being repeated.
    SetUpTestApplication();
    QTest::newRow("read") << -1 << QColor(0xFF, 0xC2, 0x80);
    QTest::newRow("idle") << 0 << QGuiApplication::palette().color(QPalette::ToolTipBase);
    QTest::newRow("written") << 1 << QColor(0xFF, 0xFF, 0x00);
}

void TestCodeView::cellBackgroundsPaint()
{
    QFETCH(int, code);
    QFETCH(QColor, background);

    FormProbe &form = *m_form;
    // Puts the cell into a different state first, written before idle and idle before the other
    // two, so the call under test has to bring about a visible change.
    form.SetCellState(form.z_a, code == 0 ? 1 : 0);
    form.SetCellState(form.z_a, code);
    // Gives this cell a number to draw while z_a keeps its start-up caption, so both kinds of text
    // are checked on the background.
    form.ShowValue(form.z_b, QStringLiteral("18"), false);
    form.SetCellState(form.z_b, code);

    for (BevelPanel *cell : {form.z_a, form.z_b}) {
        const QImage image = grabOf(cell);
        const QRgb expected = background.rgb();
        // Just inside the frame, in every corner, and most of the cell.
        const int inset = cell->contentsMargins().left();
        // The last column inside the frame is width - 1 - inset: with a width of 60 and an inset
        // of 2 that is column 57. A background that stops short of the frame on one side fails at
        // a corner.
        for (const QPoint p : {QPoint(inset, inset), QPoint(image.width() - 1 - inset, inset),
                               QPoint(inset, image.height() - 1 - inset),
                               QPoint(image.width() - 1 - inset, image.height() - 1 - inset)})
            QVERIFY2(image.pixel(p) == expected, qPrintable(cell->objectName()));
        QVERIFY(CountPixels(image, expected) > image.width() * image.height() / 2);
        // The maroon caption is drawn on it.
        QVERIFY(CountPixels(image, qRgb(0x80, 0x00, 0x00)) >= 20);
    }
}

// Supplies main() with an application object and runs the slots. The .moc include after it is
// needed because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestCodeView)
#include "tst_codeview.moc"
