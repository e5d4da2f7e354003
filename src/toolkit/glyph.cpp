// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/glyph.h"

#include <QBitmap>
#include <QColor>
#include <QDir>
#include <QFileInfo>
#include <QIconEngine>
#include <QImage>
#include <QImageReader>
#include <QPainter>
#include <QPixmap>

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

// Holds the plain picture and reads its high-density sibling only when something is drawn
// at a device pixel ratio above 1: on such a screen from the start, or once the window is
// moved to one. At a ratio of 1 the sibling is never read: reading it and resampling it
// for the ratios in between, which Qt 6.4 would fill by blowing the plain picture up,
// would hold up the first frame (docs/performance.md).
class GlyphIconEngine : public QIconEngine
{
public:
    GlyphIconEngine(const QPixmap &picture, const QString &siblingPath)
        : m_siblingPath(siblingPath)
    {
        m_icon.addPixmap(picture);
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return m_icon.pixmap(size, 1.0, mode, state);
    }

    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                         qreal scale) override
    {
        if (scale <= 1.0)
            return pixmap(size, mode, state);
        readSibling();
        // The size Qt asks for is in device-independent pixels from Qt 6.8 on; before, it
        // was in device pixels, already multiplied by the scale.
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
        const QSize logical = size;
#else
        const QSize logical = size / scale;
#endif
        return m_icon.pixmap(logical, scale, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        if (painter->device()->devicePixelRatio() > 1.0)
            readSibling();
        m_icon.paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        readSibling();
        return m_icon.availableSizes(mode, state);
    }

    bool isNull() override { return false; }

    QString key() const override { return QStringLiteral("GlyphIconEngine"); }

    QIconEngine *clone() const override { return new GlyphIconEngine(*this); }

private:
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
        const int plainSide = m_icon.availableSizes().value(0).width();
        for (const qreal ratio : {1.25, 1.5, 1.75}) {
            const int side = qRound(plainSide * ratio);
            QPixmap between =
                sharper.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            between.setDevicePixelRatio(ratio);
            m_icon.addPixmap(between);
        }
        sharper.setDevicePixelRatio(2.0);
        m_icon.addPixmap(sharper);
    }

    QString m_siblingPath;
    QIcon m_icon;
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
