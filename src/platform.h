// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

// What the systems the program is built for do differently, one function each. CMake
// builds one of platform/linux.cpp and platform/windows.cpp into the program, so the
// window's code never asks which system it runs on.
namespace Platform {

// Sets what the system's window machinery needs from the process before the first window
// exists. Called after the application object, which sets the locale.
void PrepareWindowSystem();

// A font file holding a Tahoma-compatible face, registered when the system has no Tahoma
// of its own; empty where there is none to register.
QString TahomaCompatibleFile();

// A font file holding a face metric-compatible with Courier New, registered when the system
// has neither Courier New nor Liberation Mono; empty where there is none to register.
QString CourierCompatibleFile();

// The folder Qt's own catalogues (qtbase_<language>.qm) are loaded from.
QString QtCatalogueFolder();

} // namespace Platform
