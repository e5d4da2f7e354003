// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/picturefile.h"

#include <QFileInfo>
#include <QImageReader>

// Decodes one picture with a reader whose format comes from the lower-cased file suffix.
QImage ReadPictureFile(const QString &path)
{
    QImageReader reader(path, QFileInfo(path).suffix().toLower().toLatin1());
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}
