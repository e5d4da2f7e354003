// SPDX-License-Identifier: GPL-3.0-or-later
#include "qttranslation.h"

#include "platform.h"

#include <QApplication>
#include <QLocale>
#include <QTranslator>

void InstallQtTranslation(QApplication &app)
{
    // The window's own texts are fixed and never go through a catalogue; only the texts
    // Qt builds itself do. QLocale::system() follows LANGUAGE, LC_ALL, LC_MESSAGES and
    // LANG as the desktop sets them, and Windows' display language there.
    auto *translator = new QTranslator(&app);
    if (translator->load(QLocale::system(), QStringLiteral("qtbase"), QStringLiteral("_"),
                         Platform::QtCatalogueFolder()))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
    // Qt takes the layout direction from the catalogue: Arabic or Hebrew would mirror the
    // whole window. It is designed left to right, and set so it stays that way.
    QGuiApplication::setLayoutDirection(Qt::LeftToRight);
}
