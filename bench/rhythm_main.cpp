// SPDX-License-Identifier: GPL-3.0-or-later
// The automatic run's rhythm: each step is to start 1000 ms after the previous one ended.
//
//   bench_rhythm [STEPS]
//
// Shows the real window, clicks Auto and lets the run go on with a = 0 and b = 5, the case
// that never ends, for STEPS ticks of the step timer (20 unless told); the two input
// dialogs are answered after a short pause, as a person would. The step timer's tick is
// wired to Timer1Timer exactly as the window wires it, with a timestamp on either side, so
// every interval runs from the end of one step (where it switched the timer on) to the
// start of the next. Prints the median and the largest deviation from 1000 ms, and how much
// the resident set grew during the run.

#include "application.h"
#include "dialoganswerer.h"
#include "monoclock.h"
#include "procstatus.h"
#include "report.h"
#include "stats.h"
#include "tform1.h"
#include "toolkit/oneshottimer.h"
#include "windowwait.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QMetaMethod>
#include <QPushButton>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    const int steps = argc > 1 ? std::max(2, std::atoi(argv[1])) : 20;

    TForm1 form;
    if (!ShowAndWaitExposed(&form)) {
        std::fprintf(stderr, "the window never showed\n");
        return 1;
    }
    DialogAnswerer answerer({QStringLiteral("0"), QStringLiteral("5")}, 150);

    // The window's own wiring of the tick, replaced by the same call between two stamps.
    if (!QObject::disconnect(form.Timer1, QMetaMethod::fromSignal(&OneShotTimer::timer), &form,
                             QMetaMethod())) {
        std::fprintf(stderr, "the window's wiring of the tick was not found\n");
        return 1;
    }
    std::int64_t previousEnd = 0;
    std::vector<double> deviation;
    long residentAtStart = 0;
    QObject::connect(form.Timer1, &OneShotTimer::timer, &form, [&] {
        const std::int64_t start = MonotonicNs();
        const int state = form.NextStep;
        form.Timer1Timer(form.Timer1);
        const std::int64_t end = MonotonicNs();
        deviation.push_back(NsToMs(start - previousEnd) - 1000.0);
        std::fprintf(stderr, "  tick %2zu, state %2d: %+7.3f ms\n", deviation.size(), state,
                     deviation.back());
        previousEnd = end;
        if (deviation.size() == 5)
            residentAtStart = ProcStatusKb("VmRSS");
        if (int(deviation.size()) >= steps) {
            form.bbStop->click();
            QCoreApplication::quit();
        }
    });

    QTimer::singleShot((steps + 10) * 1000, &app, [] {
        std::fprintf(stderr, "the run stalled\n");
        QCoreApplication::exit(1);
    });
    form.bbAuto->click();
    previousEnd = MonotonicNs();
    if (app.exec() != 0)
        return 1;

    std::vector<double> absolute;
    for (double d : deviation)
        absolute.push_back(std::abs(d));
    const Stats a = Summarize(absolute);
    const Stats signedDev = Summarize(deviation);
    const long residentAtEnd = ProcStatusKb("VmRSS");
    const std::string platform = QGuiApplication::platformName().toStdString();
    std::fprintf(stderr,
                 "rhythm (%s), %d steps: deviation median %+.3f ms (|median| %.3f), "
                 "earliest %+.3f, latest %+.3f; resident set %ld kB at tick 5, %ld kB at the end\n",
                 platform.c_str(), a.count, signedDev.median, a.median, signedDev.min,
                 signedDev.max, residentAtStart, residentAtEnd);
    ReportRow("automatic run rhythm, " + platform + ", " + std::to_string(a.count)
                  + " steps: median / largest deviation from 1000 ms",
              Fixed(a.median, 3) + " / " + Fixed(a.max, 3) + " ms", "< 2 / < 15 ms",
              a.median < 2 && a.max < 15);
    ReportInfo("resident set growth during that run",
               std::to_string(residentAtEnd - residentAtStart) + " kB over "
                   + std::to_string(a.count - 5) + " steps");
    return 0;
}
