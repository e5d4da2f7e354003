// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the button pictures, the application icon and the Windows installer's picture
// from the drawings in glyphs_draw.cpp.
//
//   cmake --build <build> --target make_glyphs && <build>/resources/make_glyphs <resources>
//
// where <resources> is the source tree's resources/ directory (or any directory to compare
// against). The regenerate_glyphs target runs exactly that for the source tree.

#include "glyphs_draw.h"

#include <QDir>
#include <QImage>
#include <QString>

#include <cstdio>

namespace {

bool Save(const QImage &image, const QString &path, const char *format)
{
    if (image.save(path, format))
        return true;
    std::fprintf(stderr, "make_glyphs: cannot write %s\n", qPrintable(QDir::toNativeSeparators(path)));
    return false;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_glyphs <output directory>\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    if (!out.mkpath(QStringLiteral("glyphs")) || !out.mkpath(QStringLiteral("icons"))
        || !out.mkpath(QStringLiteral("windows"))) {
        std::fprintf(stderr, "make_glyphs: cannot create the directories under %s\n", argv[1]);
        return 1;
    }

    bool ok = true;
    for (const GlyphDrawing &glyph : ButtonGlyphs) {
        const QString base = out.filePath(QStringLiteral("glyphs/") + QLatin1String(glyph.fileName));
        ok = Save(glyph.draw(GlyphSize), base + QStringLiteral(".bmp"), "BMP") && ok;
        ok = Save(glyph.draw(2 * GlyphSize), base + QStringLiteral("@2x.bmp"), "BMP") && ok;
    }
    for (int size : AppIconSizes) {
        const QString path = out.filePath(QStringLiteral("icons/euclid-%1.png").arg(size));
        ok = Save(DrawAppIcon(size), path, "PNG") && ok;
    }
    ok = Save(DrawInstallerPicture(), out.filePath(QStringLiteral("windows/installer-picture.bmp")), "BMP") && ok;
    return ok ? 0 : 1;
}
