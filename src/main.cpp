// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"
#include "tform1.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    SetUpApplication(app);
    // A top-level window of its own has its own task-bar entry on every Linux desktop; the
    // desktop entry's name ties that entry to the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.euclid_demo"));

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
