// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program as a student starts it: the application object, the window system, the
// program's look, the window, and the event loop until the window is closed. main() is
// this one call, and so is the start-up benchmark's, which thus times the same program.
int RunProgram(int argc, char *argv[]);
