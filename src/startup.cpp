// SPDX-License-Identifier: GPL-3.0-or-later
#include "startup.h"

#include "application.h"
#include "platform.h"
#include "qtcompat.h"
#include "tform1.h"

#include <QApplication>

int RunProgram(int argc, char *argv[])
{
    // The program takes no command line, and the window is the one designed whatever it
    // is started with: Qt is handed the program's name only, so none of its own options
    // (-reverse, -stylesheet, -qwindowgeometry, -platform, ...) is acted on. The desktop
    // still reaches Qt through the environment (QT_QPA_PLATFORM, QT_SCALE_FACTOR, the
    // accessibility bus). Qt keeps a reference to the count, so it lives as long as app.
    int programNameOnly = argc > 0 ? 1 : 0;
    QtCompat::PrepareHighDpi();
    QApplication app(programNameOnly, argv);
    Platform::PrepareWindowSystem();
    SetUpApplication(app);

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
