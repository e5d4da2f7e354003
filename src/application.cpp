// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "faces.h"
#include "qttranslation.h"
#include "toolkit/classicstyle.h"

#include <QApplication>
#include <QPalette>

#include <iterator>

namespace {

// The classic light scheme in every role and every colour group. The window is designed in
// fixed colours (white code area, cream screen, yellow highlight, maroon captions) that
// only read well on these system colours, so nothing is taken from the desktop's scheme: a
// dark scheme's text colour on the window's light faces would be unreadable. Setting each
// role also keeps a theme that updates the palette later from filling in any of them. The
// raised panels' white highlights and grey shadows on the light grey face make them stand
// out from the page and the sunken cells sink into it.
QPalette ClassicPalette()
{
    struct Role {
        QPalette::ColorRole role;
        QRgb enabled;   // the active and the inactive window alike
        QRgb disabled;
    };
    static constexpr Role roles[] = {
        {QPalette::WindowText, 0xFF000000, 0xFFBEBEBE},
        {QPalette::Button, 0xFFF0F0F0, 0xFFF0F0F0},
        {QPalette::Light, 0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::Midlight, 0xFFE3E3E3, 0xFFE3E3E3},
        {QPalette::Dark, 0xFFA0A0A0, 0xFFA0A0A0},
        {QPalette::Mid, 0xFFA0A0A0, 0xFFA0A0A0},
        {QPalette::Text, 0xFF000000, 0xFFBEBEBE},
        {QPalette::BrightText, 0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::ButtonText, 0xFF000000, 0xFFBEBEBE},
        {QPalette::Base, 0xFFFFFFFF, 0xFFEFEFEF},
        {QPalette::Window, 0xFFF0F0F0, 0xFFF0F0F0},
        {QPalette::Shadow, 0xFF696969, 0xFF696969},
        {QPalette::Highlight, 0xFF308CC6, 0xFF919191},
        {QPalette::HighlightedText, 0xFFFFFFFF, 0xFFFFFFFF},
        {QPalette::Link, 0xFF0000FF, 0xFF0000FF},
        {QPalette::LinkVisited, 0xFFFF00FF, 0xFFFF00FF},
        {QPalette::AlternateBase, 0xFFF7F7F7, 0xFFF7F7F7},
        {QPalette::NoRole, 0xFF000000, 0xFF000000},
        {QPalette::ToolTipBase, 0xFFFFFFE1, 0xFFFFFFE1},
        {QPalette::ToolTipText, 0xFF000000, 0xFF000000},
        {QPalette::PlaceholderText, 0x80000000, 0x80000000},
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
        // Qt 6.6 added the desktop's accent colour, which newer styles draw focus and
        // selection marks in; left unset it would come from the desktop (GNOME's, KDE's
        // or qt6ct's choice). Qt's own default is the highlight colour, so it stays that.
        {QPalette::Accent, 0xFF308CC6, 0xFF919191},
#endif
    };
    static_assert(std::size(roles) == QPalette::NColorRoles);

    QPalette p;
    for (const Role &r : roles) {
        p.setColor(QPalette::Active, r.role, QColor::fromRgba(r.enabled));
        p.setColor(QPalette::Inactive, r.role, QColor::fromRgba(r.enabled));
        p.setColor(QPalette::Disabled, r.role, QColor::fromRgba(r.disabled));
    }
    return p;
}

} // namespace

void SetUpApplication(QApplication &app)
{
    // One look on every desktop: the window is designed to the pixel.
    QApplication::setStyle(new ClassicStyle);
    QApplication::setPalette(ClassicPalette());
    Faces::Resolve();
    // The input dialog and anything else without a font of its own use the window's face.
    QApplication::setFont(Faces::Font(Faces::Sans(), 11));
    app.setApplicationName(QStringLiteral("euclid"));
    InstallQtTranslation(app);
}
