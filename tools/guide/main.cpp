// SPDX-License-Identifier: GPL-3.0-or-later
// Makes the teacher's guide from its Markdown source:
//
//   euclid_guide <guide.md> <guide.pdf> <guide.html> <YYYY-MM-DD>
//
// The PDF is dated SOURCE_DATE_EPOCH when that is set (the release sets it to the tagged
// commit's time), otherwise the given day, the date of the version's changelog entry:
// never the moment of the build, so that two builds give the same bytes.

#include "guidedocument.h"
#include "qtcompat.h"

#include <QGuiApplication>
#include <QTimeZone>
#include <QTextStream>

#include <cstdlib>
#include <ctime>

namespace {

QDateTime MadeAt(const QString &fallbackDay)
{
    bool ok = false;
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok)
        return QDateTime::fromSecsSinceEpoch(epoch, QTimeZone::utc());
    const QDate day = QDate::fromString(fallbackDay, Qt::ISODate);
    return day.isValid() ? QDateTime(day, QTime(0, 0), QTimeZone::utc()) : QDateTime();
}

} // namespace

int main(int argc, char *argv[])
{
    // The PDF writer keeps its fonts in a hash and writes them in its order, which a
    // random seed would change from one run to the next.
    QtCompat::UseDeterministicHashSeed();
    // Qt dates the PDF's document information in local time; in UTC its form has one
    // length, which the date written over it keeps (guidedocument.cpp).
    setenv("TZ", "UTC", 1);
    tzset();
    // Laid out with the fonts' own metrics, with no desktop's settings in between.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    // The pictures' sizes are given at 96 dots to the inch, whatever QT_FONT_DPI says.
    QCoreApplication::setAttribute(Qt::AA_Use96Dpi);
    QGuiApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QGuiApplication::arguments();
    if (arguments.size() != 5) {
        err << "usage: euclid_guide <guide.md> <guide.pdf> <guide.html> <YYYY-MM-DD>\n";
        return 2;
    }
    const QDateTime made = MadeAt(arguments.at(4));
    if (!made.isValid()) {
        err << "no date: SOURCE_DATE_EPOCH is unset and " << arguments.at(4) << " is no day\n";
        return 2;
    }

    GuideDocument guide(arguments.at(1));
    if (!guide.isValid() || !guide.writePdf(arguments.at(2), made) || !guide.writeHtml(arguments.at(3))) {
        err << guide.error() << '\n';
        return 1;
    }
    return 0;
}
