// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where Qt 5.15, which the build for Windows 7, 8.1 and 32-bit Windows uses, and Qt 6
// differ in what the program calls: each difference once, here, so that the rest of the
// code is written for Qt 6 alone and reads the same under both.

#include <QtGlobal>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QStringList>

namespace QtCompat {

inline QStringList FontFamilies()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QFontDatabase::families();
#else
    return QFontDatabase().families();
#endif
}

// Where Qt looks for its own catalogues.
inline QString TranslationsPath()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
#else
    return QLibraryInfo::location(QLibraryInfo::TranslationsPath);
#endif
}

// Called before the application object exists. Qt 6 always scales the window for the
// screen's ratio, fractional ones (125 %, 150 %) as they are, and draws pictures at the
// screen's own resolution; Qt 5.15 does each of the three only when told, and would
// otherwise show the window in device pixels, tiny on a 200 % screen, or round 150 % to 200 %.
inline void PrepareHighDpi()
{
#if QT_VERSION < QT_VERSION_CHECK(6, 0, 0)
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
    QCoreApplication::setAttribute(Qt::AA_UseHighDpiPixmaps);
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(
        Qt::HighDpiScaleFactorRoundingPolicy::PassThrough);
#endif
}

// The icon engine's interface as Qt 6 has it. Qt 5.15 has availableSizes() as a const
// function, and scaledPixmap() and isNull() only behind virtual_hook(); an engine derived
// from this one overrides the three as Qt 6 names them under both.
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
using IconEngine = QIconEngine;
#else
class IconEngine : public QIconEngine
{
public:
    virtual QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state,
                                 qreal scale)
    {
        Q_UNUSED(scale);
        return pixmap(size, mode, state);
    }

    virtual QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state)
    {
        return QIconEngine::availableSizes(mode, state);
    }

    virtual bool isNull() { return false; }

    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) const override
    {
        return const_cast<IconEngine *>(this)->availableSizes(mode, state);
    }

    void virtual_hook(int id, void *data) override
    {
        switch (id) {
        case QIconEngine::IsNullHook:
            *static_cast<bool *>(data) = isNull();
            return;
        case QIconEngine::ScaledPixmapHook: {
            auto *argument = static_cast<QIconEngine::ScaledPixmapArgument *>(data);
            argument->pixmap =
                scaledPixmap(argument->size, argument->mode, argument->state, argument->scale);
            return;
        }
        default:
            QIconEngine::virtual_hook(id, data);
        }
    }
};
#endif

// The unit of the size that QIconEngine::scaledPixmap() is asked for: from Qt 6.8 on it is
// in device-independent pixels; before, in device pixels, the scale already applied.
inline QSize LogicalIconSize(const QSize &asked, qreal scale)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 8, 0)
    Q_UNUSED(scale);
    return asked;
#else
    return asked / scale;
#endif
}

// QIconEngine::pixmap() is asked for a size in device pixels at a ratio of 1 under Qt 6.
// Qt 5.15 asks it for a window's pictures too, at that size times the window's ratio, and
// sets the ratio on what comes back itself.
constexpr bool IconPixmapServesEveryRatio = QT_VERSION < QT_VERSION_CHECK(6, 0, 0);

} // namespace QtCompat
