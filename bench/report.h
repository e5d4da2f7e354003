// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <string>

// One row of the benchmark table, printed on standard output as a Markdown table row so
// that scripts/bench.sh can gather the rows of every benchmark under one header, and the
// table can go into docs/performance.md as it is. Details go to standard error.
void ReportRow(const std::string &figure, const std::string &value, const std::string &goal,
               bool met);

// A row that has no goal of its own, shown for what it tells about another figure.
void ReportInfo(const std::string &figure, const std::string &value);

// Formats a number with the given digits after the point.
std::string Fixed(double value, int digits);
