// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"
#include "qtcompat.h"

#include <QApplication>

#include <clocale>
#include <cstring>
#include <langinfo.h>

namespace Platform {

// The caption reaches older window managers and task switchers through the window's
// legacy name, which Xlib converts by the C library's character type. The application
// object sets the locale from the environment; under the POSIX locale of an empty
// environment (or any other that is not UTF-8) the character type is ASCII, and Xlib would
// label the caption's UTF-8 bytes as Latin-1. So the character type alone becomes UTF-8
// then, and every other category keeps what the user chose.
void PrepareWindowSystem()
{
    if (std::strcmp(nl_langinfo(CODESET), "UTF-8") != 0)
        std::setlocale(LC_CTYPE, "C.UTF-8");
    // A top-level window of its own has its own task-bar entry on every Linux desktop; the
    // desktop entry's name ties that entry to the program's icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.euclid_demo"));
}

// Wine's Tahoma-compatible face has Cyrillic but lives outside fontconfig's search path.
// Only its regular file is taken: its bold renders light and wide, hardly bold at all,
// while the emboldened regular face reads as Tahoma bold.
// A test build of this file names a missing file here, to run the window with the faces a
// machine without Wine's fonts falls back to.
// The portable build (cmake/portable.cmake) runs on systems that have neither fonts-wine
// nor fonts-liberation, nor Debian's Qt: it carries the same files of Debian's packages
// inside, as resources, and Qt's catalogues with them.
#ifndef EUCLID_WINE_TAHOMA
#ifdef EUCLID_PORTABLE
#define EUCLID_WINE_TAHOMA ":/faces/tahoma.ttf"
#else
#define EUCLID_WINE_TAHOMA "/usr/share/wine/fonts/tahoma.ttf"
#endif
#endif

QString TahomaCompatibleFile()
{
    return QStringLiteral(EUCLID_WINE_TAHOMA);
}

// Debian's fonts-liberation are in fontconfig's path, and found there by name. The portable
// build carries the bold face alone: the window's one monospaced text, the screen, is bold.
QString CourierCompatibleFile()
{
#ifdef EUCLID_PORTABLE
    return QStringLiteral(":/faces/LiberationMono-Bold.ttf");
#else
    return {};
#endif
}

// Debian's qt6-translations-l10n, where Qt itself looks.
QString QtCatalogueFolder()
{
#ifdef EUCLID_PORTABLE
    return QStringLiteral(":/qt/translations");
#else
    return QtCompat::TranslationsPath();
#endif
}

} // namespace Platform
