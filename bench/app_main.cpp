// SPDX-License-Identifier: GPL-3.0-or-later
// The program as a student starts it, line for line the same as src/main.cpp, with one
// addition: the probe that reports the first painted frame and then ends the process.
// Keep the two in step.

#include "application.h"
#include "firstframeprobe.h"
#include "tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstFrameProbe probe;
    SetUpApplication(app);
    QGuiApplication::setDesktopFileName(QStringLiteral("euclid"));

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
