// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"
#include "tform1.h"

#include <QApplication>

#include <clocale>
#include <cstring>
#include <langinfo.h>

// The caption reaches older window managers and task switchers through the window's
// legacy name, which Xlib converts by the C library's character type. The application
// object sets the locale from the environment; under the POSIX locale of an empty
// environment (or any other that is not UTF-8) the character type is ASCII, and Xlib would
// label the caption's UTF-8 bytes as Latin-1. So the character type alone becomes UTF-8
// then, and every other category keeps what the user chose. Called after the application
// object, which would set the locale again, and before the first window exists.
static void UseUtf8CharacterType()
{
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
}

int main(int argc, char *argv[])
{
    // The program takes no command line, and the window is the one designed whatever it
    // is started with: Qt is handed the program's name only, so none of its own options
    // (-reverse, -stylesheet, -qwindowgeometry, -platform, ...) is acted on. The desktop
    // still reaches Qt through the environment (QT_QPA_PLATFORM, QT_SCALE_FACTOR, the
    // accessibility bus). Qt keeps a reference to the count, so it lives as long as app.
    int programNameOnly = argc > 0 ? 1 : 0;
    QApplication app(programNameOnly, argv);
    UseUtf8CharacterType();
    SetUpApplication(app);
    // A top-level window of its own has its own task-bar entry on every Linux desktop; the
    // desktop entry's name ties that entry to the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.euclid_demo"));

    TForm1 Form1;
    Form1.show();
    return app.exec();
}
