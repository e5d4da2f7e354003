// SPDX-License-Identifier: GPL-3.0-or-later
#include "cellcolours.h"

#include "formprobe.h"
#include "toolkit/bevelpanel.h"

const CellColours &CellColours::program()
{
    // A window of the program's own, never shown, marks its cell once in each state.
    static const CellColours colours = [] {
        FormProbe form;
        CellColours c{};
        form.MarkRead(form.z_a);
        c.read = form.z_a->color();
        form.MarkIdle(form.z_a);
        c.idle = form.z_a->color();
        form.MarkWritten(form.z_a);
        c.written = form.z_a->color();
        return c;
    }();
    return colours;
}

int CellState(const BevelPanel *cell)
{
    const CellColours &colours = CellColours::program();
    const TColor colour = cell->color();
    if (colour == colours.read)
        return -1;
    if (colour == colours.idle)
        return 0;
    if (colour == colours.written)
        return 1;
    return 99;
}
