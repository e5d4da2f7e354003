// SPDX-License-Identifier: GPL-3.0-or-later
// Two pictures compared pixel for pixel, for the scripts that photograph the real program
// (tests/e2e/): the same comparison as the tests' own (PictureComparison, exact).
//
//   euclid_compare_pictures EXPECTED ACTUAL [--ignore X,Y,W,H]... [--differences FILE]
//
// An ignored rectangle is left out of the comparison in both, as a blinking text cursor's
// place must be. Prints one line, what differs; the differences picture marks where. Exits
// with 0 when no pixel differs, 1 when one does or the sizes differ, 2 on a wrong call or
// a picture that cannot be read.

#include "picturecomparison.h"

#include <QCoreApplication>
#include <QImage>
#include <QPainter>
#include <QRect>
#include <QStringList>
#include <QTextStream>

#include <utility>

namespace {

// "X,Y,W,H"; empty when the text is not four whole numbers with a positive size.
QRect RectFrom(const QString &text)
{
    const QStringList parts = text.split(u',');
    if (parts.size() != 4)
        return {};
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = parts.at(i).toInt(&ok);
        if (!ok)
            return {};
    }
    return QRect(values[0], values[1], values[2], values[3]);
}

void Ignore(QImage &image, const QList<QRect> &areas)
{
    QPainter painter(&image);
    for (const QRect &area : areas)
        painter.fillRect(area, Qt::magenta);
}

} // namespace

int main(int argc, char *argv[])
{
    // Only images are read, painted on and written: no platform, no window, no display.
    QCoreApplication app(argc, argv);
    QTextStream out(stdout);
    QTextStream err(stderr);
    const QStringList args = QCoreApplication::arguments().mid(1);
    const auto usage = [&err] {
        err << "usage: euclid_compare_pictures EXPECTED ACTUAL [--ignore X,Y,W,H]... "
               "[--differences FILE]\n";
        return 2;
    };
    if (args.size() < 2)
        return usage();

    QList<QRect> ignored;
    QString differencesFile;
    for (qsizetype i = 2; i < args.size(); i += 2) {
        if (i + 1 >= args.size())
            return usage();
        if (args.at(i) == QLatin1String("--ignore")) {
            const QRect area = RectFrom(args.at(i + 1));
            if (!area.isValid())
                return usage();
            ignored << area;
        } else if (args.at(i) == QLatin1String("--differences")) {
            differencesFile = args.at(i + 1);
        } else {
            return usage();
        }
    }

    QImage expected(args.at(0));
    QImage actual(args.at(1));
    for (const auto &[image, file] :
         {std::pair{&expected, args.at(0)}, std::pair{&actual, args.at(1)}}) {
        if (image->isNull()) {
            err << "cannot read " << file << '\n';
            return 2;
        }
        *image = image->convertToFormat(QImage::Format_RGB32);
        Ignore(*image, ignored);
    }
    const PictureComparison comparison(expected, actual, PictureComparison::Mode::Exact);
    out << comparison.summary() << '\n';
    if (!differencesFile.isEmpty() && !comparison.same() && !comparison.differences().isNull()
        && !comparison.differences().save(differencesFile)) {
        err << "cannot write " << differencesFile << '\n';
        return 2;
    }
    return comparison.same() ? 0 : 1;
}
