// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QApplication;

// Installs Qt's own catalogue for the desktop's language, so that what Qt itself shows
// (the text boxes' and scroll bars' context menus) reads as the desktop's other menus do.
// Without the catalogue (Debian's qt6-translations-l10n) Qt's English stays. The window
// stays left to right whatever the language.
void InstallQtTranslation(QApplication &app);
