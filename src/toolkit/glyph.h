// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

// Loads a button picture whose magenta (#FF00FF) pixels are transparent. A sibling file
// named with "@2x" before the extension, when present, is the picture for screens with a
// device pixel ratio of 2, resampled down for the ratios in between; it is read when first
// needed, not before.
QIcon LoadGlyph(const QString &path);
