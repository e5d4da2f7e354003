// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tform1.h"

// The window with its view and engine methods opened up, for the tests that call one of
// them on its own and for the benchmarks that time single steps. Nothing is added: a
// probe is the window a student sees.
class FormProbe : public TForm1
{
public:
    using TForm1::ColorLines;
    using TForm1::ExecuteStep;
    using TForm1::HighlightLine;
    using TForm1::MarkIdle;
    using TForm1::MarkRead;
    using TForm1::MarkWritten;
    using TForm1::SelectLines;
    using TForm1::SetCellState;
    using TForm1::ShowValue;
};
