// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a student starts it (RunProgram, as src/main.cpp), with the probe that
// reports the first painted frame and then ends the process.

#include "firstframeprobe.h"
#include "startup.h"

int main(int argc, char *argv[])
{
    // Watches from the moment the application object exists.
    FirstFrameProbe probe;
    return RunProgram(argc, argv);
}
