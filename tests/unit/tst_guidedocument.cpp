// SPDX-License-Identifier: GPL-3.0-or-later
// The guide tool's document on small guides of its own: the captions it puts under the
// pictures, the numbers it keeps on one line, the chapters it starts on pages of their
// own, the blank cells a worksheet is written in, and the HTML page's language.

#include "guidedocument.h"

#include <QDateTime>
#include <QFile>
#include <QFontMetricsF>
#include <QImage>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimeZone>

#include <algorithm>
#include <cmath>
#include <memory>

class TestGuideDocument : public QObject
{
    Q_OBJECT

private slots:
    void captionsFollowPictures();
    void numbersStayWhole_data();
    void numbersStayWhole();
    void numberNeverBreaksAcrossLines();
    void chaptersStartPagesAndSections();
    void blankCellsKeepTheirBorders();
};

namespace {

// A guide in a folder of its own, with a small picture beside it, made into both forms.
struct MadeGuide {
    QString html;
    QByteArray pdf;
    QString error;
};

MadeGuide Make(const QString &markdown)
{
    QTemporaryDir dir;
    MadeGuide made;
    QImage picture(8, 6, QImage::Format_RGB32);
    picture.fill(Qt::darkCyan);
    picture.save(dir.filePath(QStringLiteral("picture.png")));
    QFile source(dir.filePath(QStringLiteral("guide.md")));
    if (!source.open(QIODevice::WriteOnly) || source.write(markdown.toUtf8()) < 0) {
        made.error = QStringLiteral("cannot write the fixture");
        return made;
    }
    source.close();

    GuideDocument guide(source.fileName());
    const QString html = dir.filePath(QStringLiteral("guide.html"));
    const QString pdf = dir.filePath(QStringLiteral("guide.pdf"));
    const QDateTime day(QDate(2026, 9, 1), QTime(0, 0), QTimeZone::utc());
    if (!guide.isValid() || !guide.writeHtml(html) || !guide.writePdf(pdf, day)) {
        made.error = guide.error();
        return made;
    }
    QFile htmlFile(html);
    QFile pdfFile(pdf);
    if (!htmlFile.open(QIODevice::ReadOnly) || !pdfFile.open(QIODevice::ReadOnly)) {
        made.error = QStringLiteral("cannot read what was made");
        return made;
    }
    made.html = QString::fromUtf8(htmlFile.readAll());
    made.pdf = pdfFile.readAll();
    return made;
}

// The page's text without its markup, one block a line, as a browser shows it. Qt's own
// HTML reader would turn the no-break spaces of a paragraph into blanks.
QString VisibleText(const QString &html)
{
    QString text = html;
    text.remove(QRegularExpression(QStringLiteral("<head>.*</head>"),
                                   QRegularExpression::DotMatchesEverythingOption));
    text.remove(QRegularExpression(QStringLiteral("<(?!/?(p|h[1-6]|li|td|th)[ >])[^>]*>")));
    text.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral("\n"));
    text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    for (QString &line : lines)
        line = line.trimmed();
    lines.removeAll(QString());
    return lines.join(u'\n');
}

QString Nb(const char *text)
{
    return QString::fromUtf8(text).replace(u'_', QChar::Nbsp);
}

int PdfPages(const QByteArray &pdf)
{
    return int(pdf.count("/Type /Page\n") + pdf.count("/Type /Page ") + pdf.count("/Type /Page/"));
}

} // namespace

// Each picture's alt text, numbered, stands right under it as a paragraph a reader sees.
void TestGuideDocument::captionsFollowPictures()
{
    const MadeGuide made = Make(QStringLiteral("# Guide\n\nIntro.\n\n![The window at rest](picture.png)\n\n"
                                               "Between.\n\n![The dialog](picture.png)\n\nEnd.\n"));
    QVERIFY2(made.error.isEmpty(), qPrintable(made.error));
    QCOMPARE(VisibleText(made.html).split(u'\n'),
             (QStringList{QStringLiteral("Guide"), QStringLiteral("Intro."), QStringLiteral("Рисунок 1. The window at rest"),
                          QStringLiteral("Between."), QStringLiteral("Рисунок 2. The dialog"), QStringLiteral("End.")}));
    const qsizetype firstPicture = made.html.indexOf(QStringLiteral("alt=\"The window at rest\""));
    const qsizetype firstCaption = made.html.indexOf(QStringLiteral("Рисунок 1."));
    const qsizetype secondPicture = made.html.indexOf(QStringLiteral("alt=\"The dialog\""));
    QVERIFY(made.html.indexOf(QStringLiteral("Intro.")) < firstPicture);
    QVERIFY(firstPicture < firstCaption && firstCaption < made.html.indexOf(QStringLiteral("Between.")));
    QVERIFY(secondPicture < made.html.indexOf(QStringLiteral("Рисунок 2.")));
}

void TestGuideDocument::numbersStayWhole_data()
{
    QTest::addColumn<QString>("markdown");
    QTest::addColumn<QString>("shown");

    // "_" stands for a no-break space.
    QTest::newRow("ten digits") << QStringLiteral("1 134 903 170 steps") << Nb("1_134_903_170 steps");
    QTest::newRow("negative") << QStringLiteral("from −2 147 483 648 on") << Nb("from −2_147_483_648 on");
    QTest::newRow("bold") << QStringLiteral("**1 000 000** and 1") << Nb("1_000_000 and 1");
    QTest::newRow("in a table") << QStringLiteral("| n |\n|---|\n| 999 999 |") << Nb("999_999");
    // Not one number: the words around them keep their ordinary blanks.
    QTest::newRow("two numbers") << QStringLiteral("12 and 18") << QStringLiteral("12 and 18");
    QTest::newRow("four digits after") << QStringLiteral("line 12 3456") << QStringLiteral("line 12 3456");
    QTest::newRow("two digits after") << QStringLiteral("lines 5 10") << QStringLiteral("lines 5 10");
    QTest::newRow("year and count") << QStringLiteral("in 1990 12 times") << QStringLiteral("in 1990 12 times");
    // What somebody types stays as it is typed.
    QTest::newRow("code") << QStringLiteral("type `1 000` there") << QStringLiteral("type 1 000 there");
}

void TestGuideDocument::numbersStayWhole()
{
    QFETCH(QString, markdown);
    QFETCH(QString, shown);
    const MadeGuide made = Make(QStringLiteral("# Guide\n\n") + markdown + u'\n');
    QVERIFY2(made.error.isEmpty(), qPrintable(made.error));
    QVERIFY2(VisibleText(made.html).contains(shown), qPrintable(VisibleText(made.html)));
}

// However narrow the page, a line never ends between two of a number's digit groups.
void TestGuideDocument::numberNeverBreaksAcrossLines()
{
    QTemporaryDir dir;
    QFile source(dir.filePath(QStringLiteral("guide.md")));
    QVERIFY(source.open(QIODevice::WriteOnly));
    source.write("# Guide\n\nFor 1 836 311 903 and 1 134 903 170 it runs 44 times, for 1 000 000 and 1, "
                 "999 999 times.\n");
    source.close();
    GuideDocument guide(source.fileName());
    QVERIFY2(guide.isValid(), qPrintable(guide.error()));
    std::unique_ptr<QTextDocument> document(guide.document().clone());
    static const QRegularExpression digitThenDigit(QStringLiteral("[0-9]\\s*\\|[0-9]"));
    // From the longest number's width, where nothing else fits on its line, up to the whole
    // sentence on two lines. A word wider than the page would be broken anywhere.
    const QFontMetricsF metrics(document->defaultFont());
    const int narrowest = int(std::ceil(metrics.horizontalAdvance(Nb("1_836_311_903")) + 2 * document->documentMargin())) + 2;
    for (int width = narrowest; width <= 500; width += 3) {
        document->setTextWidth(width);
        document->size();   // lays it out
        QString broken;
        for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
            const QTextLayout *layout = block.layout();
            for (int i = 0; i < layout->lineCount(); ++i)
                broken += (i ? QStringLiteral("|") : QString()) + block.text().mid(layout->lineAt(i).textStart(),
                                                                               layout->lineAt(i).textLength());
            broken += u'\n';
        }
        QVERIFY2(!broken.contains(digitThenDigit), qPrintable(QStringLiteral("%1 px: %2").arg(width).arg(broken)));
    }
}

// A heading of the first level after the title starts a new page of the PDF and a new
// section of the HTML page, which is in Russian.
void TestGuideDocument::chaptersStartPagesAndSections()
{
    const QString chapters = QStringLiteral("# Guide\n\nShort.\n\n## Part\n\nShort too.\n\n"
                                            "# Worksheet\n\nA table.\n\n# Answers\n\n1. One.\n");
    const MadeGuide made = Make(chapters);
    QVERIFY2(made.error.isEmpty(), qPrintable(made.error));
    QCOMPARE(PdfPages(made.pdf), 3);
    QVERIFY(made.html.startsWith(QStringLiteral("<!DOCTYPE html>\n<html lang=\"ru\">")));
    const QStringList sections = made.html.split(QStringLiteral("<section>"));
    QCOMPARE(sections.size(), 4);   // what comes before the first, then three
    QVERIFY(sections.at(1).contains(QStringLiteral("Guide")) && sections.at(1).contains(QStringLiteral("Part")));
    QVERIFY(sections.at(2).contains(QStringLiteral("Worksheet")) && !sections.at(2).contains(QStringLiteral("Answers")));
    QVERIFY(sections.at(3).contains(QStringLiteral("Answers")));
    QCOMPARE(made.html.count(QStringLiteral("</section>")), 3);

    // Without chapters it all fits one page.
    const MadeGuide plain = Make(QString(chapters).replace(QStringLiteral("\n# "), QStringLiteral("\n## ")));
    QVERIFY2(plain.error.isEmpty(), qPrintable(plain.error));
    QCOMPARE(PdfPages(plain.pdf), 1);
}

// A table row with empty cells keeps one cell for each column, where Qt's reader would
// make one wide cell of them. A blank table for handwriting takes the column widths its
// filled example under the same header needs, and the example takes the same.
void TestGuideDocument::blankCellsKeepTheirBorders()
{
    const QString header = QStringLiteral("| Step | Line | a | Screen |\n|---|---|---|---|\n");
    const MadeGuide made = Make(QStringLiteral("# Guide\n\n") + header
                                + QStringLiteral("| 1 | 5 | ?! | Enter A: 12 and more |\n| 2 | 6 | 12 | |\n\n")
                                + header + QStringLiteral("| 1 | | | |\n| 2 | | | |\n"));
    QVERIFY2(made.error.isEmpty(), qPrintable(made.error));
    QCOMPARE(made.html.count(QRegularExpression(QStringLiteral("<td[ >]"))), 24);
    QCOMPARE(made.html.count(QStringLiteral("colspan")), 0);
    // The blank rows' room in a unit a browser takes, all eight cells of them.
    QCOMPARE(made.html.count(QRegularExpression(QStringLiteral("<td style=\"[^\"]*padding-top:[0-9.]+px;"))), 8);
    QVERIFY(!made.html.contains(QRegularExpression(QStringLiteral("padding-[a-z]+:[0-9.]+;"))));

    QList<double> widths;
    auto matches = QRegularExpression(QStringLiteral("<td width=\"([0-9.]+)%\"")).globalMatch(made.html);
    while (matches.hasNext())
        widths << matches.next().captured(1).toDouble();
    QCOMPARE(widths.size(), 8);   // Qt writes them on a table's first row
    for (int i = 0; i < 4; ++i)
        QCOMPARE(widths.at(i), widths.at(4 + i));
    QCOMPARE(*std::max_element(widths.begin(), widths.begin() + 4), widths.at(3));
    QVERIFY2(widths.at(2) >= 12.5 * 0.9, "a column too narrow to write a number in");
}

QTEST_MAIN(TestGuideDocument)
#include "tst_guidedocument.moc"
