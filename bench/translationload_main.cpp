// SPDX-License-Identifier: GPL-3.0-or-later
// What loading Qt's own Russian translation costs at start-up.
//
//   bench_translation_load [LOADS]
//
// Loads qtbase_ru.qm from Qt's translations directory into a new QTranslator and installs
// it, LOADS times (each with a fresh translator, so every load reads and checks the file
// again); the first load of the process is reported apart, since it is the one a start-up
// pays for (the file is mapped, not read, so later loads find its pages in memory). Run
// with LOADS = 1 under callgrind, the process holds nothing but one load.

#include "monoclock.h"
#include "stats.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <cstdio>
#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

int main(int argc, char *argv[])
{
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    const int loads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 100;
    const QString directory = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QLocale russian(QLocale::Russian, QLocale::Russia);

    std::vector<double> times;
    for (int i = 0; i < loads; ++i) {
        auto translator = std::make_unique<QTranslator>();
        const std::int64_t begin = MonotonicNs();
        const bool loaded = translator->load(russian, QStringLiteral("qtbase"),
                                             QStringLiteral("_"), directory);
        if (loaded)
            QCoreApplication::installTranslator(translator.get());
        times.push_back(NsToMs(MonotonicNs() - begin));
        if (!loaded) {
            std::fprintf(stderr, "no qtbase_ru.qm in %s\n", qPrintable(directory));
            return 1;
        }
        if (i == 0 && QCoreApplication::translate("QPlatformTheme", "Cancel")
                          == QLatin1String("Cancel")) {
            std::fprintf(stderr, "qtbase_ru.qm loaded but translates nothing\n");
            return 1;
        }
        QCoreApplication::removeTranslator(translator.get());
    }
    std::printf("qtbase_ru.qm, first load of the process: %.3f ms\n", times.front());
    if (loads > 1) {
        const Stats later = Summarize(std::vector<double>(times.begin() + 1, times.end()));
        std::printf("qtbase_ru.qm, later loads: median %.3f ms, max %.3f ms (n=%d)\n",
                    later.median, later.max, later.count);
    }
    return 0;
}
