// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <vector>

// Order statistics of a set of timings. Medians and high percentiles rather than means:
// the benchmark machines are shared, and a mean follows every stall of a neighbour.
struct Stats {
    int count = 0;
    double median = 0;
    double p99 = 0;
    double min = 0;
    double max = 0;
};

// The nearest-rank percentile (0 < p <= 100) of the samples.
double Percentile(std::vector<double> samples, double p);

Stats Summarize(const std::vector<double> &samples);
