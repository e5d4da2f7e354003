// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

// Reads a picture file as the format its suffix names (".bmp" as BMP, ".png" as PNG).
// Qt's default is to ask every installed image plug-in whether it recognises the content
// first, and asking loads them all: three shared libraries and several milliseconds of
// start-up for pictures whose format we know. A null image when the file is missing or is
// not what its suffix says.
QImage ReadPictureFile(const QString &path);
