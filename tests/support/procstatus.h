// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A memory figure of this process from /proc/self/status, in kB: field is "VmRSS" (the
// resident set now) or "VmHWM" (its high-water mark). -1 where there is no such figure.
long ProcStatusKb(const char *field);
