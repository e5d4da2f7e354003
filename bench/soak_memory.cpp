// SPDX-License-Identifier: GPL-3.0-or-later
// Resident memory over a long automatic run of the endless loop (a = 0, b = 5).
//
//   bench_soak_memory [STEPS]
//
// Starts an automatic run with Auto, answers the two dialogs with 0 and 5, then plays
// STEPS (default 100,000) steps of the loop by delivering the step timer's ticks directly,
// repainting the window every 100 steps, as a student would watch it for days. Reports
// VmRSS after a short warm-up and at the end; the growth must stay under 1 MB.

#include "application.h"
#include "dialoganswerer.h"
#include "procstatus.h"
#include "report.h"
#include "tform1.h"
#include "toolkit/oneshottimer.h"
#include "windowwait.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

constexpr long kGoalKilobytes = 1024;
constexpr int kWarmUpSteps = 300;
constexpr int kStepsPerRepaint = 100;

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    const int steps = argc > 1 ? std::atoi(argv[1]) : 100000;
    if (steps <= 0) {
        std::fprintf(stderr, "usage: %s [STEPS]\n", argv[0]);
        return 2;
    }

    TForm1 form;
    // The ticks come from here, as fast as the steps allow, not one a second.
    form.Timer1->setInterval(24 * 60 * 60 * 1000);
    if (!ShowAndWaitExposed(&form)) {
        std::fprintf(stderr, "the window never showed\n");
        return 1;
    }
    DialogAnswerer answerer({QStringLiteral("0"), QStringLiteral("5")}, 0);
    auto tick = [&form] { Q_EMIT form.Timer1->timer(); };

    form.bbAuto->click();
    // Reading A, line 7, reading B: then the loop.
    for (int i = 0; i < 3; ++i)
        tick();
    if (form.NextStep != 30 || answerer.answered() != 2) {
        std::fprintf(stderr, "the run did not reach the loop (state %d)\n", int(form.NextStep));
        return 1;
    }

    for (int i = 0; i < kWarmUpSteps; ++i)
        tick();
    QCoreApplication::processEvents();
    const long before = ProcStatusKb("VmRSS");
    for (int i = 0; i < steps; ++i) {
        tick();
        if (i % kStepsPerRepaint == 0)
            QCoreApplication::processEvents();
    }
    QCoreApplication::processEvents();
    const long after = ProcStatusKb("VmRSS");

    if (!form.Auto || !form.Timer1->isEnabled()) {
        std::fprintf(stderr, "the automatic run stopped (state %d)\n", int(form.NextStep));
        return 1;
    }
    std::fprintf(stderr, "soak: %d loop steps, VmRSS %ld kB before, %ld kB after\n", steps,
                 before, after);
    const long growth = after - before;
    ReportRow("Resident memory growth over " + std::to_string(steps) + " loop steps",
              std::to_string(growth) + " kB (" + std::to_string(before) + " → "
                  + std::to_string(after) + " kB)",
              "< 1024 kB", before >= 0 && growth < kGoalKilobytes);
    return before >= 0 && growth < kGoalKilobytes ? 0 : 1;
}
