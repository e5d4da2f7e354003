// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/lazyfileicon.h"

#include "toolkit/picturefile.h"

#include <QFile>
#include <QIconEngine>
#include <QPixmap>

namespace {

// Puts off decoding an icon's pictures until a size or a pixmap is asked for. LazyFileIcon() wraps
// the paths in this engine, whose size, pixmap and paint calls go through loaded(); that fills an
// inner QIcon on first use and answers from it afterwards.
class LazyFileIconEngine : public QIconEngine
{
public:
    explicit LazyFileIconEngine(const QStringList &paths)
        : m_paths(paths)
    {
    }

    QSize actualSize(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().actualSize(size, mode, state);
    }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override
    {
        // Ratio 1: the size asked of an engine is already in device pixels.
        return loaded().pixmap(size, 1.0, mode, state);
    }

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override
    {
        loaded().paint(painter, rect, Qt::AlignCenter, mode, state);
    }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override
    {
        return loaded().availableSizes(mode, state);
    }

    // Asked as soon as the icon is set on a window, so it must not read the pictures.
    bool isNull() override
    {
        if (!m_icon.isNull())
            return false;
        // Existence is enough here; whether a file decodes is found out in loaded().
        for (const QString &path : std::as_const(m_paths)) {
            if (QFile::exists(path))
                return false;
        }
        return true;
    }

    QString key() const override { return QStringLiteral("LazyFileIconEngine"); }

    QIconEngine *clone() const override
    {
        auto *copy = new LazyFileIconEngine(m_paths);
        // The icon and the flag go together: a copy marked as read but without the pictures would
        // stay empty for good.
        copy->m_icon = m_icon;
        copy->m_read = m_read;
        return copy;
    }

private:
    const QIcon &loaded()
    {
        if (!m_read) {
            // Set before the loop, so the files get one attempt, even if none of them decodes.
            m_read = true;
            for (const QString &path : std::as_const(m_paths)) {
                const QImage image = ReadPictureFile(path);
                // A missing or undecodable file just leaves its size out.
                if (!image.isNull())
                    m_icon.addPixmap(QPixmap::fromImage(image));
            }
        }
        return m_icon;
    }

    QStringList m_paths;
    QIcon m_icon;
    bool m_read = false;
};

} // namespace

QIcon LazyFileIcon(const QStringList &paths)
{
    // The QIcon takes ownership of the engine.
    return QIcon(new LazyFileIconEngine(paths));
}
