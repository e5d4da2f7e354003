// SPDX-License-Identifier: GPL-3.0-or-later
#include "glyph.h"

#include "toolkit/picturefile.h"

#include <QBitmap>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QPixmap>

namespace {

const QColor TransparentColor(0xFF, 0x00, 0xFF);

QPixmap TransparentPixmap(const QString &path)
{
    QPixmap pixmap = QPixmap::fromImage(ReadPictureFile(path));
    if (!pixmap.isNull())
        pixmap.setMask(pixmap.createMaskFromColor(TransparentColor, Qt::MaskInColor));
    return pixmap;
}

// "dir/name.ext" -> "dir/name@2x.ext", the naming Qt itself uses for high-density images.
QString HighDensitySibling(const QString &path)
{
    const QFileInfo info(path);
    QString name = info.completeBaseName() + QStringLiteral("@2x");
    if (!info.suffix().isEmpty())
        name += QLatin1Char('.') + info.suffix();
    return info.dir().filePath(name);
}

} // namespace

QIcon LoadGlyph(const QString &path)
{
    QIcon icon;
    const QPixmap picture = TransparentPixmap(path);
    if (picture.isNull())
        return icon;
    icon.addPixmap(picture);

    const QString siblingPath = HighDensitySibling(path);
    if (QFileInfo::exists(siblingPath)) {
        QPixmap sharper = TransparentPixmap(siblingPath);
        if (!sharper.isNull()) {
            // Screens between the two files' ratios (125 %, 150 %, 175 %) get the sharper
            // picture resampled down to their size: Qt would blow the small one up.
            for (const qreal ratio : {1.25, 1.5, 1.75}) {
                const int side = qRound(picture.width() * ratio);
                QPixmap between = sharper.scaled(side, side, Qt::IgnoreAspectRatio,
                                                 Qt::SmoothTransformation);
                between.setDevicePixelRatio(ratio);
                icon.addPixmap(between);
            }
            sharper.setDevicePixelRatio(2.0);
            icon.addPixmap(sharper);
        }
    }
    return icon;
}
