// SPDX-License-Identifier: GPL-3.0-or-later
// Draws the window in each of its named states and saves the pictures the README and the
// teacher's guide show:
//
//   euclid_pictures <folder>
//
// The build runs it as `cmake --build --preset dev --target euclid_pictures`, which
// writes into docs/pictures/ of the source tree.

#include "application.h"
#include "windowstates.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

int main(int argc, char *argv[])
{
    // The offscreen platform draws the same on every machine with the same faces, with no
    // desktop's theme, scale or window manager in the picture; a scale or font resolution
    // asked for in this shell would make the pictures another size than tst_pictures draws.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    for (const char *variable : {"QT_SCALE_FACTOR", "QT_SCREEN_SCALE_FACTORS", "QT_FONT_DPI"})
        qunsetenv(variable);
    QApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() != 2) {
        err << "usage: euclid_pictures <folder>\n";
        return 2;
    }
    SetUpApplication(app);

    const QDir folder(arguments.at(1));
    if (!folder.mkpath(QStringLiteral("."))) {
        err << "cannot make " << folder.path() << '\n';
        return 1;
    }
    for (const WindowState &state : WindowStates()) {
        QImage picture = RenderState(state);
        const QString file = folder.filePath(state.name + QStringLiteral(".png"));
        if (picture.isNull()) {
            err << state.name << ": the window did not reach this state\n";
            return 1;
        }
        // The faces go with the picture: the test that compares it with what the program
        // draws can tell a stale picture from a machine with other fonts.
        picture.setText(QStringLiteral("Faces"), FacesInUse());
        if (!picture.save(file, "PNG")) {
            err << "cannot write " << file << '\n';
            return 1;
        }
        QTextStream(stdout) << file << ": " << state.what << '\n';
    }
    return 0;
}
