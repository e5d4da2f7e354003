// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/glyph.h"

#include "qtcompat.h"

#include <QApplication>
#include <QBitmap>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>

#include <utility>

namespace {

const QColor TransparentColor(0xFF, 0x00, 0xFF);

// Read as BMP, the format the pictures are made in, and as nothing else: left to guess,
// Qt asks every installed image plug-in whether it knows the content, and asking loads
// them all before the window's first frame.
QImage ReadBitmap(const QString &path)
{
    QImageReader reader(path, "bmp");
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

QPixmap TransparentPixmap(const QString &path)
{
    QPixmap pixmap = QPixmap::fromImage(ReadBitmap(path));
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

// The picture for the style's modes other than Normal (a disabled button's greyed one), as
// Qt's own icons make it: by the application's style, from the Normal one.
QPixmap InMode(const QPixmap &normal, QIcon::Mode mode)
{
    if (mode == QIcon::Normal || !qobject_cast<QApplication *>(QCoreApplication::instance()))
        return normal;
    QStyleOption option;
    option.palette = QGuiApplication::palette();
    QPixmap shown = QApplication::style()->generatedIconPixmap(mode, normal, &option);
    shown.setDevicePixelRatio(normal.devicePixelRatio());
    return shown;
}

// Holds the plain picture and reads its high-density sibling only when something is drawn
// at a device pixel ratio above 1: on such a screen from the start, or once the window is
// moved to one. At a ratio of 1 the sibling is never read: reading it and resampling it
// for the ratios in between would hold up the first frame (docs/performance.md).
//
// The pictures are kept here, each with its ratio, rather than in a QIcon: what a QIcon
// picks for a size and a ratio differs between Qt 5.15 and Qt 6, and so does the unit of
// the sizes an engine is asked for.
class GlyphIconEngine : public QtCompat::IconEngine
{
public:
    GlyphIconEngine(const QPixmap &picture, const QString &siblingPath)
        : m_pictures{picture}, m_siblingPath(siblingPath)
    {
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override
    {
        return FittedInto(m_pictures.first().size(), size);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        if constexpr (QtCompat::IconPixmapServesEveryRatio) {
            const qreal scale = qreal(size.width()) / m_pictures.first().width();
            QPixmap picture = at(size / scale, scale, mode);
            picture.setDevicePixelRatio(1.0);
            return picture;
        }
        return at(size, 1.0, mode);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State,
                         qreal scale) override
    {
        return at(QtCompat::LogicalIconSize(size, scale), scale, mode);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QSize size = actualSize(rect.size(), mode, state);
        const QRect target =
            QStyle::alignedRect(painter->layoutDirection(), Qt::AlignCenter, size, rect);
        // The F form: Qt 5.15's devicePixelRatio() of a paint device is a whole number, 1 at
        // 125 % and 150 %, which would blow up the plain picture there.
        painter->drawPixmap(target, at(size, painter->device()->devicePixelRatioF(), mode));
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        readSibling();
        QList<QSize> sizes;
        for (const QPixmap &picture : std::as_const(m_pictures))
            sizes.append(picture.size());
        return sizes;
    }

    bool isNull() override { return false; }

    QString key() const override { return QStringLiteral("GlyphIconEngine"); }

    QIconEngine *clone() const override { return new GlyphIconEngine(*this); }

private:
    // SIZE scaled down to fit into BOUNDS, never up.
    static QSize FittedInto(QSize size, const QSize &bounds)
    {
        if (size.width() > bounds.width() || size.height() > bounds.height())
            size.scale(bounds, Qt::KeepAspectRatio);
        return size;
    }

    // The picture for LOGICAL pixels at SCALE: of the pictures with at least that ratio the
    // one with the least, or else the sharpest, resampled to the device pixels asked for
    // when it is larger; never blown up.
    QPixmap at(const QSize &logical, qreal scale, QIcon::Mode mode)
    {
        if (scale > 1.0)
            readSibling();
        const QPixmap *best = &m_pictures.last();
        for (const QPixmap &picture : std::as_const(m_pictures)) {
            if (picture.devicePixelRatio() >= scale) {
                best = &picture;
                break;
            }
        }
        const QSize device = FittedInto(best->size(), (QSizeF(logical) * scale).toSize());
        QPixmap picture = *best;
        if (picture.size() != device)
            picture = picture.scaled(device, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        picture.setDevicePixelRatio(scale);
        return InMode(picture, mode);
    }

    void readSibling()
    {
        if (m_siblingRead)
            return;
        m_siblingRead = true;
        if (!QFileInfo::exists(m_siblingPath))
            return;
        QPixmap sharper = TransparentPixmap(m_siblingPath);
        if (sharper.isNull())
            return;
        // Screens between the two files' ratios (125 %, 150 %, 175 %) get the sharper
        // picture resampled down to their size, not the plain one blown up.
        const int plainSide = m_pictures.first().width();
        for (const qreal ratio : {1.25, 1.5, 1.75}) {
            const int side = qRound(plainSide * ratio);
            QPixmap between =
                sharper.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            between.setDevicePixelRatio(ratio);
            m_pictures.append(between);
        }
        sharper.setDevicePixelRatio(2.0);
        m_pictures.append(sharper);
    }

    QList<QPixmap> m_pictures;   // by ratio: the plain picture first
    QString m_siblingPath;
    bool m_siblingRead = false;
};

} // namespace

QIcon LoadGlyph(const QString &path)
{
    const QPixmap picture = TransparentPixmap(path);
    if (picture.isNull())
        return QIcon();
    return QIcon(new GlyphIconEngine(picture, HighDensitySibling(path)));
}
