// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"

#include "faces.h"
#include "qttranslation.h"

#include <QApplication>
#include <QPalette>
#include <QStyleFactory>

namespace {

// The classic desktop's button face and 3-D colours: white highlights and grey shadows on a
// light grey face, so raised panels stand out from the page and sunken cells sink into it.
QPalette ClassicPalette(QPalette p)
{
    const QColor face(0xF0, 0xF0, 0xF0);
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Window, face);
        p.setColor(group, QPalette::Button, face);
        p.setColor(group, QPalette::Light, QColor(0xFF, 0xFF, 0xFF));
        p.setColor(group, QPalette::Midlight, QColor(0xE3, 0xE3, 0xE3));
        p.setColor(group, QPalette::Mid, QColor(0xA0, 0xA0, 0xA0));
        p.setColor(group, QPalette::Dark, QColor(0xA0, 0xA0, 0xA0));
        p.setColor(group, QPalette::Shadow, QColor(0x69, 0x69, 0x69));
        p.setColor(group, QPalette::ToolTipBase, QColor(0xFF, 0xFF, 0xE1));
        p.setColor(group, QPalette::ToolTipText, Qt::black);
    }
    p.setColor(QPalette::Active, QPalette::WindowText, Qt::black);
    p.setColor(QPalette::Inactive, QPalette::WindowText, Qt::black);
    return p;
}

} // namespace

void SetUpApplication(QApplication &app)
{
    // One look on every desktop: the window is designed to the pixel.
    if (QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        QApplication::setStyle(fusion);
    QApplication::setPalette(ClassicPalette(QApplication::palette()));
    Faces::Resolve();
    // The input dialog and anything else without a font of its own use the window's face.
    QApplication::setFont(Faces::Font(Faces::Sans(), 11));
    app.setApplicationName(QStringLiteral("euclid"));
    InstallQtTranslation(app);
}
