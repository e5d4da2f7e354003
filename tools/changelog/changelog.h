// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

// CHANGELOG.md, the one record of what each version changed, and the files made of it: the
// Debian package's changelog, the AppStream metainfo's <releases> and the release notes.
// An entry, newest first:
//
//   ## <version> (<YYYY-MM-DD>)
//   ### Русский
//   - item, which may go on
//     over lines indented by two spaces
//   ### English
//   - item
//
// Anything malformed makes the whole changelog invalid, with the file and line in error():
// a heading skipped would silently drop a version from every file made of it.
//
// A build of a version carries its own entry and the older ones; a newer entry, written
// before the version was raised, is not yet part of it. A version with no entry yet is
// still built, marked as not released.
class Changelog
{
public:
    struct Entry
    {
        QString version;   // as the heading writes it
        QDate date;
        QStringList russian;   // each item on one line
        QStringList english;
    };

    // Who the release notes name and where they send readers (cmake/identity.cmake).
    struct Identity
    {
        QString nameRussian;
        QString nameEnglish;
        QString homepage;
    };

    // fileName only names the file in error().
    Changelog(const QByteArray &text, const QString &fileName);

    bool isValid() const { return m_error.isEmpty(); }
    QString error() const { return m_error; }

    const QList<Entry> &entries() const { return m_entries; }
    // The entry of exactly this version, or null.
    const Entry *entry(const QString &version) const;
    // The date a build of the version carries: its entry's, otherwise today's.
    QDate releaseDate(const QString &version, const QDate &today) const;

    // A stanza for each entry up to the version with its English items, each version
    // with the suffix (+deb12), as the package is versioned. Without an entry for the
    // version an UNRELEASED stanza dated today comes first, so that the package's version
    // and its changelog's still agree.
    QString debianChangelog(const QString &version, const QString &suffix,
                            const QString &maintainer, const QDate &today) const;
    // <releases> with a <release> for each entry up to the version, its items in English
    // and, marked xml:lang="ru", in Russian: AppStream takes a translation item by item.
    // Without its first line's indentation and its last line's end, as it stands in the
    // metainfo's template.
    QString releasesXml(const QString &version) const;
    // The version's items in Russian, then in English, each with the project's home. The
    // version must have an entry.
    QString releaseNotes(const QString &version, const Identity &identity) const;

private:
    void parse(const QString &text);
    bool fail(int line, const QString &message);
    QList<Entry> entriesUpTo(const QString &version) const;

    QList<Entry> m_entries;
    QString m_fileName;
    QString m_error;
};
