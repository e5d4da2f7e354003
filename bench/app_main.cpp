// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a student starts it, line for line the same as src/main.cpp, with one
// addition: the probe that reports the first painted frame and then ends the process.
// Keep the two in step.

#include "application.h"
#include "firstframeprobe.h"
#include "platform.h"
#include "tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    int programNameOnly = argc > 0 ? 1 : 0;
    QApplication app(programNameOnly, argv);
    FirstFrameProbe probe;
    Platform::PrepareWindowSystem();
    SetUpApplication(app);

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
