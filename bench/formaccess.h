// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "tform1.h"

// The window with the engine's step opened up, for the benchmarks that time single steps.
class FormAccess : public TForm1
{
public:
    using TForm1::ExecuteStep;
};
