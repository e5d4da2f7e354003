// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for start-up time and memory: the least a window of ours can be. A bare
// Qt widget of the program's window size showing one line of Cyrillic text in the
// program's face. It finds that face the way the program does (Faces::Resolve registers
// Wine's Tahoma, which fontconfig does not see), because without it the text would be in
// another face and the comparison would not be about the same glyphs. It sets no style,
// palette or icon: those belong to what is being measured.

#include "faces.h"
#include "firstframeprobe.h"

#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    FirstFrameProbe probe;
    Faces::Resolve();

    QLabel window(QStringLiteral("Задание: вычислить наибольший общий делитель двух целых чисел."));
    window.setFont(Faces::Font(Faces::Sans(), 11));
    window.setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    window.setFixedSize(819, 541);
    window.show();
    return app.exec();
}
