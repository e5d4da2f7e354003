// SPDX-License-Identifier: GPL-3.0-or-later
#include "stats.h"

#include <algorithm>
#include <cmath>

// Sorts copies of the samples and reads order statistics by position, so callers' vectors keep
// their order and empty input gives zeros.
double Percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const auto n = samples.size();
    // For 150 samples and p = 99, 148.5 rounds up to rank 149, which is index 148.
    auto rank = std::size_t(std::ceil(p / 100.0 * double(n)));
    rank = std::clamp<std::size_t>(rank, 1, n);
    return samples[rank - 1];
}

Stats Summarize(const std::vector<double> &samples)
{
    Stats s;
    if (samples.empty())
        return s;
    std::vector<double> sorted = samples;
    std::sort(sorted.begin(), sorted.end());
    const auto n = sorted.size();
    s.count = int(n);
    // Four samples average indices 1 and 2; five take index 2.
    s.median = n % 2 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2;
    s.p99 = Percentile(sorted, 99);
    s.min = sorted.front();
    s.max = sorted.back();
    return s;
}
