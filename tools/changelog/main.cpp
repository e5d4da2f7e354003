// SPDX-License-Identifier: GPL-3.0-or-later
// Makes CHANGELOG.md into the files that say what a version changed:
//
//   euclid_changelog <CHANGELOG.md> <version> [--require-entry] [--date]
//                    [--debian <file> --suffix <+deb12> --maintainer <"Name <mail>">]
//                    [--releases <file>]
//                    [--notes <file> --name-ru <name> --name <name> --home <url>]
//
// --date prints the date the build of the version carries. A version with no entry yet is
// a warning (a developer raises the version when work on it starts and writes its entry
// when it is done) unless --require-entry makes it an error, as the release command does.
// Nothing is written when the changelog is malformed, and a file whose text is already
// the same is left as it is, so that what is made of it is not made again. "Today" is
// SOURCE_DATE_EPOCH's day where that is set.

#include "changelog.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <optional>

namespace {

std::optional<QDate> Today(QString *error)
{
    const QString epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH");
    if (epoch.isEmpty())
        return QDateTime::currentDateTimeUtc().date();
    bool ok = false;
    const qint64 seconds = epoch.toLongLong(&ok);
    if (!ok) {
        *error = QStringLiteral("SOURCE_DATE_EPOCH is no number of seconds: ") + epoch;
        return std::nullopt;
    }
    constexpr qint64 kDay = 24 * 60 * 60;
    // Days before 1970 count down from it: -1 s is still 31 December 1969.
    const qint64 days = seconds / kDay - (seconds % kDay < 0 ? 1 : 0);
    return QDate(1970, 1, 1).addDays(days);
}

bool Write(const QString &file, const QString &text, QString *error)
{
    const QByteArray bytes = text.toUtf8();
    QFile existing(file);
    if (existing.open(QIODevice::ReadOnly) && existing.readAll() == bytes)
        return true;
    existing.close();
    QDir().mkpath(QFileInfo(file).absolutePath());
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        *error = QStringLiteral("cannot write %1: %2").arg(file, out.errorString());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);

    QCommandLineParser parser;
    parser.addPositionalArgument(QStringLiteral("changelog"), QStringLiteral("CHANGELOG.md"));
    parser.addPositionalArgument(QStringLiteral("version"), QStringLiteral("the version built"));
    const QCommandLineOption requireEntry(QStringLiteral("require-entry"),
                                          QStringLiteral("Fail unless the version has an entry"));
    const QCommandLineOption date(QStringLiteral("date"), QStringLiteral("Print the version's date"));
    const QCommandLineOption debian(QStringLiteral("debian"), QStringLiteral("Debian changelog"),
                                    QStringLiteral("file"));
    const QCommandLineOption suffix(QStringLiteral("suffix"), QStringLiteral("Debian version suffix"),
                                    QStringLiteral("suffix"));
    const QCommandLineOption maintainer(QStringLiteral("maintainer"), QStringLiteral("Name <mail>"),
                                        QStringLiteral("maintainer"));
    const QCommandLineOption releases(QStringLiteral("releases"), QStringLiteral("Metainfo <releases>"),
                                      QStringLiteral("file"));
    const QCommandLineOption notes(QStringLiteral("notes"), QStringLiteral("Release notes"),
                                   QStringLiteral("file"));
    const QCommandLineOption nameRussian(QStringLiteral("name-ru"), QStringLiteral("Russian name"),
                                         QStringLiteral("name"));
    const QCommandLineOption nameEnglish(QStringLiteral("name"), QStringLiteral("English name"),
                                         QStringLiteral("name"));
    const QCommandLineOption home(QStringLiteral("home"), QStringLiteral("Home page"), QStringLiteral("url"));
    parser.addOptions({requireEntry, date, debian, suffix, maintainer, releases, notes, nameRussian,
                       nameEnglish, home});
    parser.addHelpOption();
    parser.process(app);
    const QStringList arguments = parser.positionalArguments();
    if (arguments.size() != 2 || (parser.isSet(debian) && !parser.isSet(maintainer))
        || (parser.isSet(notes) && !(parser.isSet(nameRussian) && parser.isSet(nameEnglish)
                                     && parser.isSet(home)))) {
        err << parser.helpText();
        return 2;
    }
    const QString &file = arguments.at(0);
    const QString &version = arguments.at(1);

    QFile input(file);
    if (!input.open(QIODevice::ReadOnly)) {
        err << "No changelog at " << file << ": " << input.errorString() << '\n';
        return 1;
    }
    const Changelog changelog(input.readAll(), file);
    if (!changelog.isValid()) {
        err << changelog.error() << '\n';
        return 1;
    }
    QString error;
    const std::optional<QDate> today = Today(&error);
    if (!today) {
        err << error << '\n';
        return 1;
    }
    const bool released = changelog.entry(version) != nullptr;
    if (!released && parser.isSet(requireEntry)) {
        err << file << " has no entry for " << version << ": add '## " << version
            << " (<YYYY-MM-DD>)' with its items before releasing it\n";
        return 1;
    }

    // Every text is made before any is written: the files of one run come from one reading.
    QList<QPair<QString, QString>> outputs;
    if (parser.isSet(debian))
        outputs.append({parser.value(debian),
                        changelog.debianChangelog(version, parser.value(suffix),
                                                  parser.value(maintainer), *today)});
    if (parser.isSet(releases))
        outputs.append({parser.value(releases), changelog.releasesXml(version)});
    if (parser.isSet(notes) && released)
        outputs.append({parser.value(notes),
                        changelog.releaseNotes(version, {parser.value(nameRussian),
                                                         parser.value(nameEnglish),
                                                         parser.value(home)})});
    for (const auto &[path, text] : outputs) {
        if (!Write(path, text, &error)) {
            err << error << '\n';
            return 1;
        }
    }
    // Notes of an earlier version would pass for this one's.
    if (parser.isSet(notes) && !released)
        QFile::remove(parser.value(notes));

    if (!released)
        err << file << " has no entry for " << version << ": the build goes on, marked as not "
            << "released, and the release command refuses it\n";
    if (parser.isSet(date))
        QTextStream(stdout) << changelog.releaseDate(version, *today).toString(Qt::ISODate) << '\n';
    return 0;
}
