// SPDX-License-Identifier: GPL-3.0-or-later
#include "changelog.h"

#include <QRegularExpression>
#include <QTest>

// Checks how a changelog kept in English and Russian is read, and the three texts made from it:
// the Debian changelog, the metainfo's release list and the release notes. The tests build their
// markdown in memory, largely with EntryText, parse it through Read, and compare the entries, the
// error or the generated text with literals. Most are driven by a table: a _data function fills
// the rows, which the test of the same name fetches by column name. Today's date is passed in as a
// constant, so no result depends on the day of the run.
class TestChangelog : public QObject
{
    Q_OBJECT

private slots:
    void makesEachFileOfASmallChangelog();
    void readsItemsAcrossLines_data();
    void readsItemsAcrossLines();
    void refusesMalformedChangelogs_data();
    void refusesMalformedChangelogs();
    void carriesTheEntriesUpToTheVersion_data();
    void carriesTheEntriesUpToTheVersion();
    void wrapsByCharactersNotBytes_data();
    void wrapsByCharactersNotBytes();
    void namesTheDayOfTheWeek_data();
    void namesTheDayOfTheWeek();
};

namespace {

// The Russian name, the English name and the project's page, in that order; the release notes
// print each name in the heading of its own language's part.
const Changelog::Identity kIdentity{QStringLiteral("Алгоритм Евклида"),
                                    QStringLiteral("Euclid's algorithm"),
                                    QStringLiteral("https://example.org/euclid")};
// Stands in the output only for a version without an entry. It differs from the entries' own
// dates, so a text that took the wrong one of the two fails.
const QDate kToday(2027, 1, 15);

// An entry of both languages with one item each.
QByteArray EntryText(const QByteArray &version, const QByteArray &date,
                     const QByteArray &english = "- Item.", const QByteArray &russian = "- Пункт.")
{
    return "## " + version + " (" + date + ")\n\n### English\n\n" + english + "\n\n### Русский\n\n"
           + russian + "\n\n";
}

Changelog Read(const QByteArray &text)
{
    // The name given here is the prefix of the expected error messages; no file of that name is
    // opened by the test.
    return Changelog(text, QStringLiteral("CHANGELOG.md"));
}

// The versions of the Debian changelog's stanzas, top first, with their distributions.
QStringList DebianStanzas(const QString &text)
{
    // The multiline option lets ^ match at each line's start, so stanzas after the first are found
    // too. Items and signatures are indented and cannot match. The first group takes the version
    // with its suffix, the second the distribution.
    static const QRegularExpression stanza(QStringLiteral("^euclid \\(([^)]*)\\) (\\w+);"),
                                           QRegularExpression::MultilineOption);
    QStringList found;
    for (auto it = stanza.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        // Gives strings such as "2.0+deb13 unstable", the form the rows of the table are written
        // in.
        found << match.captured(1) + u' ' + match.captured(2);
    }
    return found;
}

QStringList MetainfoReleases(const QString &xml)
{
    static const QRegularExpression release(QStringLiteral("<release version=\"([^\"]*)\""));
    QStringList found;
    for (auto it = release.globalMatch(xml); it.hasNext();)
        found << it.next().captured(1);
    return found;
}

} // namespace

void TestChangelog::makesEachFileOfASmallChangelog()
{
    // The introduction quotes the heading's form in the middle of a line, which must not be read
    // as a heading. The newer entry has one English item and two Russian ones, so a mix-up of the
    // languages shows.
    const Changelog changelog = Read(
        "# Changes\n\nAn introduction that names `## <version> (<YYYY-MM-DD>)`.\n\n"
        + EntryText("1.1.0", "2027-03-01", "- The cells [a] & [b]; `x < y` at `last`.",
                    "- Ячейки `a` и «b».\n- Вторая.")
        + EntryText("1.0.0", "2026-12-18", "- First release."));
    QVERIFY2(changelog.isValid(), qPrintable(changelog.error()));

    // The Debian text takes the English items alone and keeps their backticks. The suffix goes on
    // every stanza's version, and each signature carries its own entry's date at noon UTC, not
    // kToday.
    QCOMPARE(changelog.debianChangelog(QStringLiteral("1.1.0"), QStringLiteral("+deb12"),
                                       QStringLiteral("A Packager <p@example.org>"), kToday),
             QStringLiteral("euclid (1.1.0+deb12) unstable; urgency=medium\n"
                            "\n"
                            "  * The cells [a] & [b]; `x < y` at `last`.\n"
                            "\n"
                            " -- A Packager <p@example.org>  Mon, 01 Mar 2027 12:00:00 +0000\n"
                            "\n"
                            "euclid (1.0.0+deb12) unstable; urgency=medium\n"
                            "\n"
                            "  * First release.\n"
                            "\n"
                            " -- A Packager <p@example.org>  Fri, 18 Dec 2026 12:00:00 +0000\n"));

    // Asking for the older version leaves the newer entry out. Both languages share one list, the
    // Russian items marked by xml:lang. The text starts without an indent and ends without a
    // newline.
    QCOMPARE(changelog.releasesXml(QStringLiteral("1.0.0")),
             QStringLiteral("<releases>\n"
                            "    <release version=\"1.0.0\" date=\"2026-12-18\">\n"
                            "      <description>\n"
                            "        <ul>\n"
                            "          <li>First release.</li>\n"
                            "          <li xml:lang=\"ru\">Пункт.</li>\n"
                            "        </ul>\n"
                            "      </description>\n"
                            "    </release>\n"
                            "  </releases>"));
    // Only the metainfo turns backticks into code elements, and it escapes &, < and > inside and
    // outside them: `x < y` becomes <code>x &lt; y</code>.
    const QString newest = changelog.releasesXml(QStringLiteral("1.1.0"));
    QVERIFY2(newest.contains(QStringLiteral(
                 "<li>The cells [a] &amp; [b]; <code>x &lt; y</code> at <code>last</code>.</li>\n")),
             qPrintable(newest));
    QVERIFY2(newest.contains(QStringLiteral(
                 "<li xml:lang=\"ru\">Ячейки <code>a</code> и «b».</li>\n"
                 "          <li xml:lang=\"ru\">Вторая.</li>\n")),
             qPrintable(newest));

    // Unlike the other two texts, the notes cover the one version asked for: the item of 1.0.0
    // appears nowhere in them. The Russian part comes first.
    QCOMPARE(changelog.releaseNotes(QStringLiteral("1.1.0"), kIdentity),
             QStringLiteral("# Алгоритм Евклида 1.1.0\n"
                            "\n"
                            "Выпуск от 1 марта 2027 г.\n"
                            "\n"
                            "- Ячейки `a` и «b».\n"
                            "- Вторая.\n"
                            "\n"
                            "Страница проекта, его исходный код и сообщения об ошибках: "
                            "<https://example.org/euclid>.\n"
                            "\n"
                            "# Euclid's algorithm 1.1.0\n"
                            "\n"
                            "Released on 1 March 2027.\n"
                            "\n"
                            "- The cells [a] & [b]; `x < y` at `last`.\n"
                            "\n"
                            "The project's page, with its source and its bug reports: "
                            "<https://example.org/euclid>.\n"));
    // A version without an entry has no notes at all, whereas the Debian changelog gets a
    // placeholder stanza for it.
    QVERIFY(changelog.releaseNotes(QStringLiteral("1.2.0"), kIdentity).isEmpty());
}

void TestChangelog::readsItemsAcrossLines_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QStringList>("english");

    // The continuation lines are indented by two and by six spaces: two are the least needed, and
    // what goes beyond them does not reach the item.
    QTest::newRow("continued lines joined by one space")
        << EntryText("1.0.0", "2000-02-29", "- One\n  two,\n      three.") << QStringList{"One two, three."};
    // The last \r stands before the newline that EntryText adds, so it too belongs to a Windows
    // line end.
    QTest::newRow("trailing blanks and Windows line ends dropped")
        << EntryText("1.0.0", "2000-02-29", "- One  \t\r\n  two. \r\n- Next.\r")
        << QStringList{"One two.", "Next."};
    // Before the first version heading nothing is parsed as an entry, so lines that would be
    // items, sections or stray continuations further down are let through.
    QTest::newRow("an introduction with items and sections of its own")
        << "- Not an item.\n### Not a section\n  nor a continuation\n\n" + EntryText("1.0.0", "2000-02-29")
        << QStringList{"Item."};
    // Read as a CMake list, a line's last backslash once ran it into the next item.
    QTest::newRow("a backslash ending a word and a line")
        << EntryText("1.0.0", "2000-02-29", "- A folder C:\\ and D:\\\n- Next.")
        << QStringList{"A folder C:\\ and D:\\", "Next."};
    // The marker is "- ", two characters; the second space already belongs to the item. Runs of
    // spaces are closed up later, when the Debian text and the notes are wrapped.
    QTest::newRow("spaces inside an item kept for the metainfo")
        << EntryText("1.0.0", "2000-02-29", "-  Two  spaces.") << QStringList{" Two  spaces."};
}

void TestChangelog::readsItemsAcrossLines()
{
    QFETCH(QByteArray, text);
    QFETCH(QStringList, english);
    const Changelog changelog = Read(text);
    QVERIFY2(changelog.isValid(), qPrintable(changelog.error()));
    QCOMPARE(changelog.entries().size(), 1);
    QCOMPARE(changelog.entries().constFirst().english, english);
    // 2000 is divisible by 400 and so has a leap day; the same day of 2100 is refused in the
    // malformed table.
    QCOMPARE(changelog.entries().constFirst().date, QDate(2000, 2, 29));
}

void TestChangelog::refusesMalformedChangelogs_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("error");

    const QByteArray entry = EntryText("1.0.0", "2026-12-18");
    // The message has no line number, since the fault is something absent from the whole text. The
    // item does not count: it stands in the introduction.
    QTest::newRow("no entry at all") << QByteArray("# Changes\n\n- An item.\n")
        << "CHANGELOG.md: no entry: no heading '## <version> (<YYYY-MM-DD>)'";
    // A second-level heading of another form is an error even before the first entry, unlike the
    // third-level one an introduction may hold.
    QTest::newRow("a heading not of the form") << "# Changes\n\n## Unreleased\n\n" + entry
        << "CHANGELOG.md:3: a version's heading is '## <version> (<YYYY-MM-DD>)', not '## Unreleased'";
    QTest::newRow("the leap day of a century not divisible by 400") << EntryText("1.0.0", "2100-02-29")
        << "CHANGELOG.md:1: 2100-02-29 is no date";
    QTest::newRow("a thirteenth month") << EntryText("1.0.0", "2026-13-01")
        << "CHANGELOG.md:1: 2026-13-01 is no date";
    // Parts compare as numbers, 10 above 9, so 1.10.0 is the newer and belongs first. The dates do
    // descend, which leaves the version order as the one fault.
    QTest::newRow("1.9.0 before 1.10.0, which only text sorts first")
        << EntryText("1.9.0", "2024-01-01") + EntryText("1.10.0", "2023-01-01")
        << "CHANGELOG.md:11: 1.10.0 comes after 1.9.0; the newest version comes first";
    // A missing part counts as zero, so the two are equal, and the order must be strictly
    // descending: an equal version is refused like a newer one.
    QTest::newRow("1.0 after 1.0.0, the same version")
        << EntryText("1.0.0", "2024-01-01") + EntryText("1.0", "2023-01-01")
        << "CHANGELOG.md:11: 1.0 comes after 1.0.0; the newest version comes first";
    // The versions are in order here and the dates are one day out, so this reaches the date check
    // alone.
    QTest::newRow("an older version dated later")
        << EntryText("1.1.0", "2024-01-01") + EntryText("1.0.0", "2024-01-02")
        << "CHANGELOG.md:11: 1.0.0 is dated 2024-01-02, later than the newer 1.1.0 (2024-01-01)";
    // No further heading follows to close this entry, so its missing Russian section has to be
    // noticed at the end of the text.
    QTest::newRow("the last entry in one language")
        << entry + QByteArray("## 0.9.0 (2026-01-01)\n\n### English\n\n- Item.\n")
        << "CHANGELOG.md: the entry of 0.9.0 needs items under both '### Русский' and '### English'";
    QTest::newRow("a fourth-level heading in an entry") << entry + "#### More\n"
        << "CHANGELOG.md:11: neither an item ('- ') nor its continuation (indented by two spaces): '#### More'";
    QTest::newRow("a continuation after a blank line, counted over Windows line ends")
        << QByteArray("## 1.0.0 (2026-12-18)\r\n\r\n### English\r\n\r\n- Item.\r\n\r\n  more\r\n")
        << "CHANGELOG.md:7: an indented line that continues no item";
    // The bad byte is in the introduction, whose content is otherwise ignored: the encoding check
    // covers the whole text.
    QTest::newRow("a byte that is no UTF-8") << "# Changes\n\n- caf\xe9\n" + entry
        << "CHANGELOG.md:3: not UTF-8 text";
}

void TestChangelog::refusesMalformedChangelogs()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, error);
    const Changelog changelog = Read(text);
    QVERIFY(!changelog.isValid());
    QCOMPARE(changelog.error(), error);
    // Nothing of a changelog read halfway: every file made of it would miss the rest.
    QVERIFY(changelog.entries().isEmpty());
}

void TestChangelog::carriesTheEntriesUpToTheVersion_data()
{
    QTest::addColumn<QString>("version");
    QTest::addColumn<QStringList>("stanzas");
    QTest::addColumn<QStringList>("releases");
    QTest::addColumn<QDate>("date");

    // The table's versions are looked up in a changelog of 2.0, 1.10.0 and 1.9.0. The date column
    // is the entry's own date where the version has one, otherwise kToday.
    QTest::newRow("the newest") << "2.0" << QStringList{"2.0+deb13 unstable", "1.10.0+deb13 unstable",
                                                         "1.9.0+deb13 unstable"}
                                << QStringList{"2.0", "1.10.0", "1.9.0"} << QDate(2028, 2, 29);
    QTest::newRow("an older one, by number not by text")
        << "1.10.0" << QStringList{"1.10.0+deb13 unstable", "1.9.0+deb13 unstable"}
        << QStringList{"1.10.0", "1.9.0"} << QDate(2024, 2, 29);
    // The Debian text opens with an UNRELEASED stanza for the version itself; the metainfo has no
    // such placeholder and starts at the next older entry, 1.9.0.
    QTest::newRow("one with no entry between two")
        << "1.9.5" << QStringList{"1.9.5+deb13 UNRELEASED", "1.9.0+deb13 unstable"}
        << QStringList{"1.9.0"} << kToday;
    // An entry belongs to a version when both are written alike, so 2.0.0 has none and gets a
    // placeholder. The cut-off goes by number, so the equal 2.0 is still carried below it.
    QTest::newRow("2.0.0, numbered as 2.0 but written otherwise")
        << "2.0.0" << QStringList{"2.0.0+deb13 UNRELEASED", "2.0+deb13 unstable", "1.10.0+deb13 unstable",
                                  "1.9.0+deb13 unstable"}
        << QStringList{"2.0", "1.10.0", "1.9.0"} << kToday;
    QTest::newRow("older than every entry") << "0.1" << QStringList{"0.1+deb13 UNRELEASED"}
                                            << QStringList{} << kToday;
}

void TestChangelog::carriesTheEntriesUpToTheVersion()
{
    QFETCH(QString, version);
    QFETCH(QStringList, stanzas);
    QFETCH(QStringList, releases);
    QFETCH(QDate, date);
    const Changelog changelog = Read(EntryText("2.0", "2028-02-29") + EntryText("1.10.0", "2024-02-29")
                                     + EntryText("1.9.0", "2000-02-29"));
    QVERIFY2(changelog.isValid(), qPrintable(changelog.error()));

    const QString debian = changelog.debianChangelog(version, QStringLiteral("+deb13"),
                                                     QStringLiteral("P <p@example.org>"), kToday);
    QCOMPARE(DebianStanzas(debian), stanzas);
    // Each row lists at least one stanza, so constFirst() has something to return. A placeholder
    // can only be the top one, as it is for the version asked for.
    if (stanzas.constFirst().endsWith(QLatin1String("UNRELEASED"))) {
        QVERIFY2(debian.contains(QStringLiteral("no entry for %1 yet.\n\n -- P <p@example.org>  "
                                                "Fri, 15 Jan 2027 12:00:00 +0000\n").arg(version)),
                 qPrintable(debian));
    }
    QCOMPARE(MetainfoReleases(changelog.releasesXml(version)), releases);
    QCOMPARE(changelog.releaseDate(version, kToday), date);
}

void TestChangelog::wrapsByCharactersNotBytes_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("debian");
    QTest::addColumn<QString>("notes");

    // 70 + 1 + 4 = 75 characters, and "  * " before them makes 79. The notes, with their
    // two-character "- ", reach only 77.
    const QString fits75 = QString(70, u'a') + QStringLiteral(" bbbb");
    QTest::newRow("75 characters fill a Debian line of 79")
        << fits75 << "  * " + fits75 + u'\n' << "- " + fits75 + u'\n';
    // 4 + 76 = 80 is one too many for Debian, so the line breaks at the space and goes on under
    // the item's text. In the notes it is 78 wide and stays whole.
    QTest::newRow("76 do not")
        << fits75 + u'b' << "  * " + QString(70, u'a') + "\n    bbbbb\n" << "- " + fits75 + "b\n";
    // 80 + 1 + 7 = 88 characters, 90 with "- " before them. In the Debian text the first word
    // alone is already over the limit, hence the break there.
    const QString fits88 = QString(80, u'c') + QStringLiteral(" ddddddd");
    QTest::newRow("88 fill a line of the notes")
        << fits88 << "  * " + QString(80, u'c') + "\n    ddddddd\n" << "- " + fits88 + u'\n';
    QTest::newRow("89 do not")
        << fits88 + u'd' << "  * " + QString(80, u'c') + "\n    dddddddd\n"
        << "- " + QString(80, u'c') + "\n  dddddddd\n";
    // Counted in UTF-8 bytes the first word alone would take 160 and the notes would break after
    // it. A count of UTF-16 units would still pass here; the next row rules that out.
    const QString cyrillic = QString(80, QChar(0x0436)) + QStringLiteral(" жжжжжжж");
    QTest::newRow("88 Cyrillic letters, 176 bytes, still fill one")
        << cyrillic << "  * " + QString(80, QChar(0x0436)) + "\n    жжжжжжж\n" << "- " + cyrillic + u'\n';
    // 70 and 4 of them, 150 units but 75 characters.
    const QString smile = QString::fromUcs4(U"\U0001F600", 1);
    // Each of these characters is a surrogate pair, two units of a QString, so a count by
    // QString::size() would break the line in both texts.
    const QString astral = smile.repeated(70) + u' ' + smile.repeated(4);
    QTest::newRow("a character of two UTF-16 units counted once")
        << astral << "  * " + astral + u'\n' << "- " + astral + u'\n';
    // 20 + 90 = 110 characters, over both limits. A word is never split: it overflows on a line of
    // its own, and the short words on either side do not join it.
    const QString url = QStringLiteral("https://example.org/") + QString(90, u'e');
    QTest::newRow("a word longer than a line stands alone")
        << "see " + url + " here" << "  * see\n    " + url + "\n    here\n"
        << "- see\n  " + url + "\n  here\n";
    QTest::newRow("runs of spaces become one") << QStringLiteral("a   b  c")
                                               << QStringLiteral("  * a b c\n") << QStringLiteral("- a b c\n");
}

void TestChangelog::wrapsByCharactersNotBytes()
{
    QFETCH(QString, item);
    QFETCH(QString, debian);
    QFETCH(QString, notes);
    // The same item goes into both languages, because the Debian text shows the English one and
    // the part of the notes read below the Russian one.
    const QByteArray line = "- " + item.toUtf8();
    const Changelog changelog = Read(EntryText("1.0.0", "2026-12-18", line, line));
    QVERIFY2(changelog.isValid(), qPrintable(changelog.error()));

    const QString stanza = changelog.debianChangelog(QStringLiteral("1.0.0"), QString(),
                                                     QStringLiteral("P <p@example.org>"), kToday);
    // Dropping the first two lines removes the stanza's heading and the blank line after it; the
    // text up to the next blank line is then the item. The split eats the final newline, so it is
    // put back.
    const QString changes = stanza.section(u'\n', 2).section(QStringLiteral("\n\n"), 0, 0) + u'\n';
    QCOMPARE(changes, debian);
    // The Russian part of the notes, which come first.
    const QString text = changelog.releaseNotes(QStringLiteral("1.0.0"), kIdentity);
    // Between blank lines the notes run heading, release date, items, so part 2 holds the items. A
    // wrapped item has no blank line in it and stays in one part.
    const QString russian = text.section(QStringLiteral("\n\n"), 2, 2) + u'\n';
    QCOMPARE(russian, notes);
}

void TestChangelog::namesTheDayOfTheWeek_data()
{
    QTest::addColumn<QByteArray>("date");
    QTest::addColumn<QString>("debian");
    QTest::addColumn<QString>("english");

    // The Debian date pads the day to two digits and shortens the names, "01 Jan"; the notes write
    // "1 January".
    QTest::newRow("a Saturday in January") << QByteArray("2000-01-01") << "Sat, 01 Jan 2000"
                                           << "Released on 1 January 2000.";
    QTest::newRow("a leap day") << QByteArray("2028-02-29") << "Tue, 29 Feb 2028"
                                << "Released on 29 February 2028.";
    QTest::newRow("a Sunday") << QByteArray("2026-03-01") << "Sun, 01 Mar 2026"
                              << "Released on 1 March 2026.";
    QTest::newRow("the year's last day") << QByteArray("1999-12-31") << "Fri, 31 Dec 1999"
                                         << "Released on 31 December 1999.";
}

void TestChangelog::namesTheDayOfTheWeek()
{
    QFETCH(QByteArray, date);
    QFETCH(QString, debian);
    QFETCH(QString, english);
    const Changelog changelog = Read(EntryText("1.0.0", date));
    QVERIFY2(changelog.isValid(), qPrintable(changelog.error()));
    const QString stanza = changelog.debianChangelog(QStringLiteral("1.0.0"), QString(),
                                                     QStringLiteral("P <p@example.org>"), kToday);
    // With a single entry its signature is the last line of the text, so endsWith checks the date
    // and also that nothing follows it.
    QVERIFY2(stanza.endsWith("  " + debian + " 12:00:00 +0000\n"), qPrintable(stanza));
    const QString notes = changelog.releaseNotes(QStringLiteral("1.0.0"), kIdentity);
    QVERIFY2(notes.contains(english), qPrintable(notes));
}

QTEST_GUILESS_MAIN(TestChangelog)
#include "tst_changelog.moc"
