// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "toolkit/colors.h"

class BevelPanel;

// The memory cells' backgrounds as the program itself sets them: read by the current line,
// idle, just written. Taken from the program's own view code, so that a test names a
// cell's state without writing the colours out again; the tests of what a student sees
// state the colours themselves.
struct CellColours {
    TColor read;
    TColor idle;
    TColor written;

    static const CellColours &program();
};

// A cell's state code as the view sets it: -1 read, 0 idle, 1 written, 99 anything else.
int CellState(const BevelPanel *cell);
