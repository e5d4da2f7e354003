// SPDX-License-Identifier: GPL-3.0-or-later
#include "changelog.h"

#include <QRegularExpression>

#include <algorithm>
#include <iterator>

namespace {

const QString kRussianHeading = QStringLiteral("### Русский");
const QString kEnglishHeading = QStringLiteral("### English");
const QString kBothSections = QStringLiteral("'### Русский' and '### English'");

// The Debian changelog's lines fit a terminal of 80 columns; the notes are read in a
// browser or a mail, where 90 still reads as one paragraph.
constexpr int kDebianWidth = 79;
constexpr int kNotesWidth = 90;
// An entry has only a date; the Debian changelog wants a time of day as well.
const QString kDebianTime = QStringLiteral("12:00:00 +0000");

// A version's numbers compared one by one, a missing one counting as 0 (1.0 is 1.0.0), as
// CMake's VERSION_LESS compares them, so that what the build carries and what the release
// command checks agree. The numbers may be longer than any integer type.
int CompareNumbers(QString a, QString b)
{
    while (a.size() > 1 && a.startsWith(u'0'))
        a.remove(0, 1);
    while (b.size() > 1 && b.startsWith(u'0'))
        b.remove(0, 1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int CompareVersions(const QString &a, const QString &b)
{
    const QStringList left = a.split(u'.');
    const QStringList right = b.split(u'.');
    const auto count = std::max(left.size(), right.size());
    for (qsizetype i = 0; i < count; ++i) {
        const int order = CompareNumbers(i < left.size() ? left.at(i) : QStringLiteral("0"),
                                         i < right.size() ? right.at(i) : QStringLiteral("0"));
        if (order != 0)
            return order;
    }
    return 0;
}

// Characters as a reader counts them: a character outside the Basic Multilingual Plane is
// two UTF-16 units but one character.
int CharacterCount(const QString &text)
{
    return int(std::count_if(text.cbegin(), text.cend(),
                             [](QChar c) { return !c.isLowSurrogate(); }));
}

// The text's words in lines of at most width characters (a longer word has a line of its
// own), the first line starting with first and the others with next, each ending in a
// line break. Runs of spaces between words become one.
QString Wrapped(const QString &text, int width, const QString &first, const QString &next)
{
    QString result;
    QString line = first;
    int length = CharacterCount(first);
    bool empty = true;
    for (const QString &word : text.split(u' ')) {
        if (word.isEmpty())
            continue;
        const int wordLength = CharacterCount(word);
        if (!empty && length + 1 + wordLength > width) {
            result += line + u'\n';
            line = next + word;
            length = CharacterCount(line);
        } else {
            if (!empty) {
                line += u' ';
                ++length;
            }
            line += word;
            length += wordLength;
        }
        empty = false;
    }
    return result + line + u'\n';
}

QString FourDigits(int year)
{
    return QStringLiteral("%1").arg(year, 4, 10, QLatin1Char('0'));
}

// "Fri, 18 Dec 2026", as Debian's changelog writes a day: in English whatever the locale.
QString DebianDay(const QDate &date)
{
    static const char *const kDays[] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
    static const char *const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                          "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    return QStringLiteral("%1, %2 %3 %4")
        .arg(QLatin1String(kDays[date.dayOfWeek() - 1]))
        .arg(date.day(), 2, 10, QLatin1Char('0'))
        .arg(QLatin1String(kMonths[date.month() - 1]), FourDigits(date.year()));
}

// "18 декабря 2026 г." — the month in the genitive, as a Russian date says it.
QString RussianDay(const QDate &date)
{
    static const char *const kMonths[] = {"января", "февраля", "марта",    "апреля",
                                          "мая",    "июня",    "июля",     "августа",
                                          "сентября", "октября", "ноября", "декабря"};
    return QStringLiteral("%1 %2 %3 г.")
        .arg(date.day())
        .arg(QString::fromUtf8(kMonths[date.month() - 1]), FourDigits(date.year()));
}

QString EnglishDay(const QDate &date)
{
    static const char *const kMonths[] = {"January", "February", "March",     "April",
                                          "May",     "June",     "July",      "August",
                                          "September", "October", "November", "December"};
    return QStringLiteral("%1 %2 %3")
        .arg(date.day())
        .arg(QLatin1String(kMonths[date.month() - 1]), FourDigits(date.year()));
}

// An item as AppStream's markup has it: the text escaped, `code` as <code>.
QString MarkedUp(QString item)
{
    item.replace(u'&', QStringLiteral("&amp;"));
    item.replace(u'<', QStringLiteral("&lt;"));
    item.replace(u'>', QStringLiteral("&gt;"));
    static const QRegularExpression code(QStringLiteral("`([^`]+)`"));
    return item.replace(code, QStringLiteral("<code>\\1</code>"));
}

QString WithoutTrailingBlanks(QString line)
{
    while (line.endsWith(u' ') || line.endsWith(u'\t'))
        line.chop(1);
    return line;
}

// The number of spaces an item's continuation is indented by: two or more, then text.
qsizetype ContinuationIndent(const QString &line)
{
    qsizetype spaces = 0;
    while (spaces < line.size() && line.at(spaces) == u' ')
        ++spaces;
    return spaces >= 2 && spaces < line.size() ? spaces : 0;
}

// The line of the first byte that is no part of a UTF-8 character, or 0 where all are.
int FirstLineNotUtf8(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        // A decoder puts U+FFFD for what it cannot read, which then encodes otherwise.
        if (QString::fromUtf8(lines.at(i)).toUtf8() != lines.at(i))
            return int(i + 1);
    }
    return 0;
}

} // namespace

Changelog::Changelog(const QByteArray &text, const QString &fileName)
    : m_fileName(fileName)
{
    if (const int line = FirstLineNotUtf8(text)) {
        fail(line, QStringLiteral("not UTF-8 text"));
        return;
    }
    parse(QString::fromUtf8(text).remove(u'\r'));
}

bool Changelog::fail(int line, const QString &message)
{
    m_error = line > 0 ? QStringLiteral("%1:%2: %3").arg(m_fileName, QString::number(line), message)
                       : QStringLiteral("%1: %2").arg(m_fileName, message);
    m_entries.clear();
    return false;
}

void Changelog::parse(const QString &text)
{
    static const QRegularExpression heading(QRegularExpression::anchoredPattern(
        QStringLiteral(R"(## ([0-9]+(?:\.[0-9]+)*) \(([0-9]{4})-([0-9]{2})-([0-9]{2})\))")));

    QStringList lines = text.split(u'\n');
    // One more, empty line finishes the last item as any blank line does.
    lines.append(QString());

    QStringList *section = nullptr;
    bool seenRussian = false;
    bool seenEnglish = false;
    QString item;
    bool inItem = false;
    const auto complete = [this](int line) {
        const Entry &last = m_entries.constLast();
        if (last.russian.isEmpty() || last.english.isEmpty())
            return fail(line, QStringLiteral("the entry of %1 needs items under both %2")
                                  .arg(last.version, kBothSections));
        return true;
    };

    for (int number = 1; number <= int(lines.size()); ++number) {
        const QString line = WithoutTrailingBlanks(lines.at(number - 1));
        const qsizetype indent = ContinuationIndent(line);
        // An item ends at the first line that does not continue it.
        if (inItem && indent == 0) {
            section->append(item);
            inItem = false;
        }

        // A heading not of the form would otherwise pass for the introduction's text or
        // stop at the next line, so any "##" but a section's "###" is taken for one.
        if (line.startsWith(QLatin1String("##")) && !line.startsWith(QLatin1String("###"))) {
            if (!m_entries.isEmpty() && !complete(number))
                return;
            const QRegularExpressionMatch match = heading.match(line);
            if (!match.hasMatch()) {
                fail(number, QStringLiteral("a version's heading is '## <version> (<YYYY-MM-DD>)', "
                                            "not '%1'").arg(line));
                return;
            }
            Entry next;
            next.version = match.captured(1);
            next.date = QDate(match.captured(2).toInt(), match.captured(3).toInt(),
                               match.captured(4).toInt());
            if (!next.date.isValid()) {
                fail(number, QStringLiteral("%1-%2-%3 is no date")
                                 .arg(match.captured(2), match.captured(3), match.captured(4)));
                return;
            }
            if (entry(next.version)) {
                fail(number, QStringLiteral("a second entry of %1").arg(next.version));
                return;
            }
            if (!m_entries.isEmpty()) {
                const Entry &newer = m_entries.constLast();
                if (CompareVersions(next.version, newer.version) >= 0) {
                    fail(number, QStringLiteral("%1 comes after %2; the newest version comes first")
                                     .arg(next.version, newer.version));
                    return;
                }
                if (next.date > newer.date) {
                    fail(number, QStringLiteral("%1 is dated %2, later than the newer %3 (%4)")
                                     .arg(next.version, next.date.toString(Qt::ISODate),
                                          newer.version, newer.date.toString(Qt::ISODate)));
                    return;
                }
            }
            m_entries.append(next);
            section = nullptr;
            seenRussian = false;
            seenEnglish = false;
        } else if (m_entries.isEmpty()) {
            // The file's own introduction, before the first entry.
        } else if (line.startsWith(QLatin1String("### "))) {
            Entry &current = m_entries.last();
            bool *seen = nullptr;
            if (line == kRussianHeading) {
                section = &current.russian;
                seen = &seenRussian;
            } else if (line == kEnglishHeading) {
                section = &current.english;
                seen = &seenEnglish;
            } else {
                fail(number, QStringLiteral("an entry's sections are %1, not '%2'")
                                 .arg(kBothSections, line));
                return;
            }
            if (*seen) {
                fail(number, QStringLiteral("a second '%1' in the entry of %2").arg(line, current.version));
                return;
            }
            *seen = true;
        } else if (line.startsWith(QLatin1String("- ")) && line.size() > 2) {
            if (!section) {
                fail(number, QStringLiteral("an item of %1 outside %2")
                                 .arg(m_entries.constLast().version, kBothSections));
                return;
            }
            item = line.mid(2);
            inItem = true;
        } else if (indent > 0) {
            if (!inItem) {
                fail(number, QStringLiteral("an indented line that continues no item"));
                return;
            }
            item += u' ' + line.mid(indent);
        } else if (!line.isEmpty()) {
            fail(number, QStringLiteral("neither an item ('- ') nor its continuation (indented by "
                                        "two spaces): '%1'").arg(line));
            return;
        }
    }
    if (m_entries.isEmpty()) {
        fail(0, QStringLiteral("no entry: no heading '## <version> (<YYYY-MM-DD>)'"));
        return;
    }
    complete(0);
}

const Changelog::Entry *Changelog::entry(const QString &version) const
{
    const auto found = std::find_if(m_entries.cbegin(), m_entries.cend(),
                                    [&](const Entry &e) { return e.version == version; });
    return found == m_entries.cend() ? nullptr : &*found;
}

QDate Changelog::releaseDate(const QString &version, const QDate &today) const
{
    const Entry *own = entry(version);
    return own ? own->date : today;
}

QList<Changelog::Entry> Changelog::entriesUpTo(const QString &version) const
{
    QList<Entry> carried;
    std::copy_if(m_entries.cbegin(), m_entries.cend(), std::back_inserter(carried),
                 [&](const Entry &e) { return CompareVersions(e.version, version) <= 0; });
    return carried;
}

QString Changelog::debianChangelog(const QString &version, const QString &suffix,
                                   const QString &maintainer, const QDate &today) const
{
    const auto signature = [&](const QDate &day) {
        return QStringLiteral("\n -- ") + maintainer + QStringLiteral("  ") + DebianDay(day) + u' '
               + kDebianTime + u'\n';
    };
    QString text;
    if (!entry(version)) {
        text += QStringLiteral("euclid (%1%2) UNRELEASED; urgency=medium\n\n"
                               "  * Not released: CHANGELOG.md has no entry for %1 yet.\n")
                    .arg(version, suffix)
              + signature(today);
    }
    for (const Entry &carried : entriesUpTo(version)) {
        if (!text.isEmpty())
            text += u'\n';
        text += QStringLiteral("euclid (%1%2) unstable; urgency=medium\n\n").arg(carried.version, suffix);
        for (const QString &item : carried.english)
            text += Wrapped(item, kDebianWidth, QStringLiteral("  * "), QStringLiteral("    "));
        text += signature(carried.date);
    }
    return text;
}

QString Changelog::releasesXml(const QString &version) const
{
    const QString indent = QStringLiteral("    ");
    QString xml = QStringLiteral("<releases>\n");
    for (const Entry &carried : entriesUpTo(version)) {
        xml += indent + QStringLiteral("<release version=\"%1\" date=\"%2\">\n")
                            .arg(carried.version, carried.date.toString(Qt::ISODate));
        xml += indent + QStringLiteral("  <description>\n");
        xml += indent + QStringLiteral("    <ul>\n");
        for (const QString &item : carried.english)
            xml += indent + QStringLiteral("      <li>%1</li>\n").arg(MarkedUp(item));
        for (const QString &item : carried.russian)
            xml += indent + QStringLiteral("      <li xml:lang=\"ru\">%1</li>\n").arg(MarkedUp(item));
        xml += indent + QStringLiteral("    </ul>\n");
        xml += indent + QStringLiteral("  </description>\n");
        xml += indent + QStringLiteral("</release>\n");
    }
    return xml + QStringLiteral("  </releases>");
}

QString Changelog::releaseNotes(const QString &version, const Identity &identity) const
{
    const Entry *own = entry(version);
    if (!own)
        return QString();
    const QString first = QStringLiteral("- ");
    const QString next = QStringLiteral("  ");
    QString notes = QStringLiteral("# %1 %2\n\nВыпуск от %3\n\n")
                        .arg(identity.nameRussian, version, RussianDay(own->date));
    for (const QString &item : own->russian)
        notes += Wrapped(item, kNotesWidth, first, next);
    notes += QStringLiteral("\nСтраница проекта, его исходный код и сообщения об ошибках: <%1>.\n\n")
                 .arg(identity.homepage);
    notes += QStringLiteral("# %1 %2\n\nReleased on %3.\n\n")
                 .arg(identity.nameEnglish, version, EnglishDay(own->date));
    for (const QString &item : own->english)
        notes += Wrapped(item, kNotesWidth, first, next);
    notes += QStringLiteral("\nThe project's page, with its source and its bug reports: <%1>.\n")
                 .arg(identity.homepage);
    return notes;
}
