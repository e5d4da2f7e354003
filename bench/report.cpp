// SPDX-License-Identifier: GPL-3.0-or-later
#include "report.h"

#include <cstdio>

// Prints benchmark figures as four-column table rows, flushing each one so that it does not linger
// in the stdout buffer.
void ReportRow(const std::string &figure, const std::string &value, const std::string &goal,
               bool met)
{
    std::printf("| %s | %s | %s | %s |\n", figure.c_str(), value.c_str(), goal.c_str(),
                met ? "met" : "MISSED");
    std::fflush(stdout);
}

void ReportInfo(const std::string &figure, const std::string &value)
{
    std::printf("| %s | %s | — | |\n", figure.c_str(), value.c_str());
    std::fflush(stdout);
}

std::string Fixed(double value, int digits)
{
    char buffer[64];
    // Text beyond 63 characters is cut rather than overrunning the buffer; 2.37 with one digit
    // gives 2.4.
    std::snprintf(buffer, sizeof buffer, "%.*f", digits, value);
    return buffer;
}
