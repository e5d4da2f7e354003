// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QStringList>

// An icon made of picture files, one per size, that reads its files only when a picture
// or a size is first asked of it, and then all at once, with no image plug-in loaded (see
// ReadPictureFile). A window icon of many sizes is costly to decode, and some platforms
// never ask for it; where one does, it asks once the window exists. Once read, the icon
// answers as one that was given each picture with QIcon::addPixmap.
QIcon LazyFileIcon(const QStringList &paths);
