// SPDX-License-Identifier: GPL-3.0-or-later
// The program's first frame as the platform has it, to show that a start-up change leaves
// every pixel where it was.
//
//   bench_first_frame save FILE.png      writes the first frame
//   bench_first_frame compare FILE.png   compares the first frame with FILE.png
//
// The program starts as src/main.cpp starts it. Once its window has painted and flushed
// its first exposure, the window's contents are read back from the platform (the X server,
// or the offscreen plug-in's backing store), not painted again: a grab of the widget would
// draw a new frame and could hide a difference in the first one. `compare` prints how many
// pixels differ and the box around them, and exits with 1 if any does or the sizes differ.

#include "application.h"
#include "firstframeprobe.h"
#include "picturecomparison.h"
#include "picturegrab.h"
#include "tform1.h"

#include <QApplication>
#include <QImage>
#include <QWindow>

#include <cstdio>
#include <cstring>

namespace {

int g_result = 2;

void Compare(const QImage &frame, const QString &file)
{
    const QImage reference(file);
    if (reference.isNull()) {
        std::fprintf(stderr, "cannot read %s\n", qPrintable(file));
        return;
    }
    const PictureComparison comparison(reference, frame, PictureComparison::Mode::Exact);
    std::printf("%s\n", qPrintable(comparison.summary()));
    g_result = comparison.same() ? 0 : 1;
}

void Look(QWindow *window, bool save, const QString &file)
{
    const QImage frame = PictureGrab::ShownFrame(window);
    if (frame.isNull()) {
        std::fprintf(stderr, "the platform gave no picture of the window\n");
        return;
    }
    if (!save) {
        Compare(frame, file);
        return;
    }
    if (frame.save(file)) {
        std::printf("saved %s (%dx%d)\n", qPrintable(file), frame.width(), frame.height());
        g_result = 0;
    } else {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
    }
}

} // namespace

int main(int argc, char *argv[])
{
    const bool save = argc == 3 && std::strcmp(argv[1], "save") == 0;
    if (argc != 3 || (!save && std::strcmp(argv[1], "compare") != 0)) {
        std::fprintf(stderr, "usage: %s save|compare FILE.png\n", argv[0]);
        return 2;
    }
    const QString file = QString::fromLocal8Bit(argv[2]);

    // Only the program's name reaches Qt, as when a student starts it.
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    FirstFrameProbe probe([save, file](QWindow *window) { Look(window, save, file); });
    SetUpApplication(app);
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.euclid_demo"));

    TForm1 Form1;
    Form1.show();
    app.exec();
    return g_result;
}
