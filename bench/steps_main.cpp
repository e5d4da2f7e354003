// SPDX-License-Identifier: GPL-3.0-or-later
// One step of the engine and the repaint it causes, for every state that shows no dialog.
//
//   bench_steps [RUNS]
//
// Plays RUNS manual runs (12 and 18, then 18 and 12, ...: both branches of the loop), each
// begun as Start begins it. Every step is timed from the call of ExecuteStep until the
// event loop has nothing left to do, so the time holds the step itself, the layout and
// palette changes it sets off and the repaint of the window. The two reading steps show
// the input dialog, which a DialogAnswerer answers; they are not timed. The details give
// the thread's CPU time beside the wall time: where the two tails part, the time went to
// other processes.

#include "application.h"
#include "dialoganswerer.h"
#include "formprobe.h"
#include "monoclock.h"
#include "paintcounter.h"
#include "report.h"
#include "stats.h"
#include "windowwait.h"

#include <QApplication>
#include <QGuiApplication>
#include <QPushButton>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

const int kTimedStates[] = {0, 5, 30, 10, 20, 25, 40, 70};

bool IsTimed(int state)
{
    return std::find(std::begin(kTimedStates), std::end(kTimedStates), state)
           != std::end(kTimedStates);
}

// What Start does to the window before it performs the first step.
void BeginAsStartDoes(FormProbe &form)
{
    form.bbStart->setEnabled(false);
    form.bbNext->setEnabled(true);
    form.bbStop->setEnabled(true);
    form.bbAuto->setEnabled(false);
    form.bbPauseAuto->setEnabled(true);
    form.Auto = false;
    form.NextStep = 0;
    QCoreApplication::processEvents();
}

struct StateFigures {
    std::vector<double> stepMs;     // ExecuteStep alone
    std::vector<double> totalMs;    // ExecuteStep and the repaint
    std::vector<double> cpuMs;      // the same, in this thread's CPU time
    std::vector<double> paints;
    std::vector<double> kpixels;
};

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    const int runs = argc > 1 ? std::atoi(argv[1]) : 300;

    FormProbe form;
    if (!ShowAndWaitExposed(&form)) {
        std::fprintf(stderr, "the window never showed\n");
        return 1;
    }
    PaintCounter counter;
    std::map<int, StateFigures> figures;

    for (int run = 0; run < runs; ++run) {
        const bool swap = run % 2;
        DialogAnswerer answerer(swap ? QStringList{"18", "12"} : QStringList{"12", "18"}, 0);
        BeginAsStartDoes(form);
        for (int guard = 0; guard < 64; ++guard) {
            const int state = form.NextStep;
            counter.reset();
            const std::int64_t cpuBegin = ThreadCpuNs();
            const std::int64_t begin = MonotonicNs();
            form.ExecuteStep();
            const std::int64_t stepped = MonotonicNs();
            QCoreApplication::processEvents();
            const std::int64_t painted = MonotonicNs();
            const std::int64_t cpuEnd = ThreadCpuNs();
            if (IsTimed(state)) {
                StateFigures &f = figures[state];
                f.stepMs.push_back(NsToMs(stepped - begin));
                f.totalMs.push_back(NsToMs(painted - begin));
                f.cpuMs.push_back(NsToMs(cpuEnd - cpuBegin));
                f.paints.push_back(counter.paints());
                f.kpixels.push_back(double(counter.pixels()) / 1000);
            }
            if (state == 70)
                break;
        }
    }

    const std::string platform = QGuiApplication::platformName().toStdString();
    std::fprintf(stderr, "steps (%s), %d runs, ms:\n", platform.c_str(), runs);
    std::fprintf(stderr, "  state   step median   +repaint median   p99     max   cpu median  cpu p99"
                         "   paints  kpixels\n");
    for (int state : kTimedStates) {
        const StateFigures &f = figures[state];
        const Stats step = Summarize(f.stepMs);
        const Stats total = Summarize(f.totalMs);
        const Stats cpu = Summarize(f.cpuMs);
        std::fprintf(stderr, "  %5d   %11.3f   %15.3f   %6.3f  %6.3f   %10.3f  %7.3f   %6.0f  %7.1f\n",
                     state, step.median, total.median, total.p99, total.max, cpu.median, cpu.p99,
                     Summarize(f.paints).median, Summarize(f.kpixels).median);
        ReportRow("step " + std::to_string(state) + " with repaint, " + platform
                      + ": median / p99",
                  Fixed(total.median, 3) + " / " + Fixed(total.p99, 3) + " ms (n="
                      + std::to_string(total.count) + ")",
                  "< 1 / < 4 ms", total.median < 1 && total.p99 < 4);
    }
    return 0;
}
