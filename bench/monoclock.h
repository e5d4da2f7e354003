// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <cstdint>
#include <ctime>

// CLOCK_MONOTONIC in nanoseconds. The same clock in every process of the machine, so the
// start-up driver's timestamp before it spawns a program and the program's own timestamp
// at its first frame can be subtracted.
inline std::int64_t MonotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// CPU time this thread has used, in nanoseconds: what a figure would be if no other
// process ever took the processor away.
inline std::int64_t ThreadCpuNs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return std::int64_t(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

inline double NsToMs(std::int64_t ns)
{
    return double(ns) / 1e6;
}
