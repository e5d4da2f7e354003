// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform.h"

namespace Platform {

// Qt talks to Windows in UTF-16 throughout, whatever the C library's character type, and
// the task bar and Alt+Tab take the program's icon from the exe's own resources.
void PrepareWindowSystem()
{
}

// Every Windows has Tahoma and Courier New; there is no other folder to look in.
QString TahomaCompatibleFile()
{
    return {};
}

QString CourierCompatibleFile()
{
    return {};
}

// The exe is meant to run on its own from a USB stick: Qt's catalogues travel inside it,
// as resources (cmake/windows.cmake).
QString QtCatalogueFolder()
{
    return QStringLiteral(":/qt/translations");
}

} // namespace Platform
