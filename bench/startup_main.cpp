// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up time and peak memory of the program against the bare window.
//
//   bench_startup [--report-arrival] LABEL PROGRAM BARE [PAIRS]
//
// Spawns the two programs alternately (in the order ab, ba, ab, ... so that neither is
// always the one that runs on a cache its twin has just warmed), PAIRS times each after two
// warm-up pairs that are not counted. The time of one run is from the moment just before
// the spawn to the first painted frame the program reports (both read CLOCK_MONOTONIC), so
// it includes loading and linking the libraries. The memory of one run is the peak
// resident set of the whole process (getrusage's ru_maxrss, which counts the end too).
// The platform plug-in is whatever QT_QPA_PLATFORM says; LABEL names it in the table.
//
// With --report-arrival the first frame is timed when the program's report of it reaches
// this driver, on the driver's own clock: for programs whose clock is not the driver's,
// as a Windows program's under Wine (its monotonic clock is Windows' performance counter,
// not this process's CLOCK_MONOTONIC). The report is written and flushed right after
// the frame, so what the pipe adds is far below a millisecond.

#include "monoclock.h"
#include "report.h"
#include "stats.h"

#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern char **environ;

namespace {

struct Run {
    bool ok = false;
    double startupMs = 0;
    double peakKb = 0;
};

Run RunOnce(const char *program, bool reportArrival)
{
    Run run;
    int out[2];
    if (pipe(out) != 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);

    char *argv[] = {const_cast<char *>(program), nullptr};
    pid_t pid = 0;
    const std::int64_t spawned = MonotonicNs();
    const int error = posix_spawn(&pid, program, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (error != 0) {
        std::fprintf(stderr, "cannot start %s: %s\n", program, std::strerror(error));
        close(out[0]);
        return run;
    }

    std::string text;
    std::int64_t arrived = 0;
    char buffer[256];
    for (ssize_t n; (n = read(out[0], buffer, sizeof buffer)) > 0;) {
        text.append(buffer, std::size_t(n));
        if (arrived == 0 && text.find("first_frame_ns ") != std::string::npos)
            arrived = MonotonicNs();
    }
    close(out[0]);

    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);

    long long frameNs = 0;
    const auto at = text.find("first_frame_ns ");
    if (at == std::string::npos || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "%s did not report a frame (status %d)\n", program, status);
        return run;
    }
    frameNs = reportArrival ? arrived
                            : std::atoll(text.c_str() + at + std::strlen("first_frame_ns "));
    run.ok = true;
    run.startupMs = NsToMs(frameNs - spawned);
    run.peakKb = double(usage.ru_maxrss);
    return run;
}

void Detail(const char *what, const Stats &s, const char *unit)
{
    std::fprintf(stderr, "  %-28s median %8.1f %s  min %8.1f  max %8.1f  (n=%d)\n", what,
                 s.median, unit, s.min, s.max, s.count);
}

} // namespace

int main(int argc, char *argv[])
{
    const char *self = argv[0];
    const bool reportArrival = argc > 1 && std::strcmp(argv[1], "--report-arrival") == 0;
    if (reportArrival) {
        --argc;
        ++argv;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s [--report-arrival] LABEL PROGRAM BARE [PAIRS]\n",
                     self);
        return 2;
    }
    const std::string label = argv[1];
    const char *programs[2] = {argv[2], argv[3]};
    const int pairs = argc > 4 ? std::atoi(argv[4]) : 21;
    const int warmUp = 2;

    std::vector<double> time[2], peak[2], ratio;
    for (int i = 0; i < warmUp + pairs; ++i) {
        Run runs[2];
        const int first = i % 2;
        runs[first] = RunOnce(programs[first], reportArrival);
        runs[1 - first] = RunOnce(programs[1 - first], reportArrival);
        if (!runs[0].ok || !runs[1].ok)
            return 1;
        if (i < warmUp)
            continue;
        for (int p = 0; p < 2; ++p) {
            time[p].push_back(runs[p].startupMs);
            peak[p].push_back(runs[p].peakKb);
        }
        ratio.push_back(runs[0].startupMs / runs[1].startupMs);
    }

    const Stats t[2] = {Summarize(time[0]), Summarize(time[1])};
    const Stats m[2] = {Summarize(peak[0]), Summarize(peak[1])};
    std::fprintf(stderr, "start-up, %s:\n", label.c_str());
    Detail("program, first frame", t[0], "ms");
    Detail("bare window, first frame", t[1], "ms");
    Detail("pairwise ratio", Summarize(ratio), "");
    Detail("program, peak RSS", m[0], "kB");
    Detail("bare window, peak RSS", m[1], "kB");

    const double timeRatio = t[0].median / t[1].median;
    const double peakRatio = m[0].median / m[1].median;
    ReportRow("start-up to first frame, " + label + ": program / bare window",
              Fixed(t[0].median, 1) + " / " + Fixed(t[1].median, 1) + " ms = "
                  + Fixed(timeRatio, 2),
              "≤ 1.15", timeRatio <= 1.15);
    ReportRow("peak resident memory, " + label + ": program / bare window",
              Fixed(m[0].median / 1024, 1) + " / " + Fixed(m[1].median / 1024, 1) + " MiB = "
                  + Fixed(peakRatio, 2),
              "≤ 1.1", peakRatio <= 1.1);
    return 0;
}
