// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where Qt 5.15, which the build for Windows 7, 8.1 and 32-bit Windows uses, and Qt 6
// differ in what the program calls: each difference once, here, so that the rest of the
// code is written for Qt 6 alone and reads the same under both.

#include <QtGlobal>

#include <QCoreApplication>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QHash>
#include <QIcon>
#include <QIconEngine>
#include <QLibraryInfo>
#include <QStringList>
#include <QTextBlock>
#include <QTextCharFormat>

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

// An icon's picture for a screen of the given ratio, as QIcon::pixmap(size, ratio) gives it
// under Qt 6; Qt 5.15 takes the ratio from the application alone. It asks at the size in
// device pixels, undoing the application's own ratio, which it applies on top when
// high-DPI pictures are on, and sets the ratio on what comes back: the one asked for, less
// in proportion where the icon has no picture that large, never under 1.
inline QPixmap IconPixmap(const QIcon &icon, const QSize &size, qreal ratio,
                          QIcon::Mode mode = QIcon::Normal, QIcon::State state = QIcon::Off)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    return icon.pixmap(size, ratio, mode, state);
#else
    const qreal applied = QCoreApplication::testAttribute(Qt::AA_UseHighDpiPixmaps)
                              ? qGuiApp->devicePixelRatio()
                              : 1.0;
    // At 1 or less Qt 6 asks for the size itself, at a ratio of 1.
    ratio = qMax(1.0, ratio);
    const QSize device = size * ratio;
    QPixmap pixmap = icon.pixmap(device / applied, mode, state);
    if (!pixmap.isNull() && device.width() > 0)
        pixmap.setDevicePixelRatio(qMax(1.0, ratio * pixmap.width() / device.width()));
    return pixmap;
#endif
}

// Whether text of a document read from Markdown is a code span (`...`), which Qt 6's reader
// marks fixed-pitch. Qt 5.15's gives a span the whole font of the system's fixed face
// instead, its fixed-pitch flag unset, so the family is its one mark; and it sets a code
// block's text in that face too, where Qt 6 marks only the block.
inline bool IsMarkdownCodeSpan(const QTextBlock &block, const QTextCharFormat &format)
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 0, 0)
    Q_UNUSED(block);
    return format.fontFixedPitch();
#else
    if (format.fontFixedPitch())
        return true;
    return !block.blockFormat().hasProperty(QTextFormat::BlockCodeLanguage)
           && format.hasProperty(QTextFormat::FontFamily)
           && format.fontFamily() == QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
#endif
}

// Hashes seeded the same in every run, for a tool whose output follows a hash's order and
// must be the same bytes each time: Qt 6 has a class for the seed, Qt 5.15 a function.
inline void UseDeterministicHashSeed()
{
#if QT_VERSION >= QT_VERSION_CHECK(6, 2, 0)
    QHashSeed::setDeterministicGlobalSeed();
#else
    qSetGlobalQHashSeed(0);
#endif
}

} // namespace QtCompat
