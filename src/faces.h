// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QString>

// The two type faces the window is designed in, Tahoma and Courier New, or the closest
// faces this machine has. Resolved once, up front: asking the font database for a family
// that is not installed makes it build its whole alias table, which holds up the start
// (docs/performance.md).
namespace Faces {

// Registers the bundled-with-the-system font files and picks the faces; later calls reuse
// the first answer. Needs a QGuiApplication.
void Resolve();

QString Sans();       // for Tahoma
QString Monospace();  // for Courier New

// A font of the given face, character height in pixels and weight.
QFont Font(const QString &family, int pixelSize, bool bold = false);

} // namespace Faces
