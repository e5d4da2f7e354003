// SPDX-License-Identifier: GPL-3.0-or-later
#include "faces.h"

#include "platform.h"
#include "qtcompat.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace {

struct Resolved {
    bool done = false;
    QString sans;
    QString monospace;
    // The face has no bold of its own here: bold is drawn by emboldening the regular face.
    bool sansBoldIsSynthetic = false;
};

Resolved &State()
{
    static Resolved state;
    return state;
}

QString RegisterFile(const QString &path)
{
    if (path.isEmpty() || !QFile::exists(path))
        return {};
    const QStringList families =
        QFontDatabase::applicationFontFamilies(QFontDatabase::addApplicationFont(path));
    return families.isEmpty() ? QString() : families.first();
}

// The first of the candidates the database knows, looked up in its plain family list so
// that a missing name never triggers the alias search.
QString FirstInstalled(const QStringList &candidates, const QStringList &installed)
{
    for (const QString &name : candidates) {
        if (installed.contains(name, Qt::CaseInsensitive))
            return name;
    }
    return {};
}

} // namespace

namespace Faces {

void Resolve()
{
    Resolved &state = State();
    if (state.done)
        return;
    state.done = true;

    const QStringList installed = QtCompat::FontFamilies();
    if (!installed.contains(QStringLiteral("Tahoma"), Qt::CaseInsensitive)) {
        state.sans = RegisterFile(Platform::TahomaCompatibleFile());
        state.sansBoldIsSynthetic = !state.sans.isEmpty();
    }
    if (state.sans.isEmpty())
        state.sans = FirstInstalled({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                                     QStringLiteral("Liberation Sans")},
                                    installed);
    if (state.sans.isEmpty())
        state.sans = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();

    state.monospace = FirstInstalled({QStringLiteral("Courier New"),
                                      QStringLiteral("Liberation Mono")},
                                     installed);
    if (state.monospace.isEmpty())
        state.monospace = RegisterFile(Platform::CourierCompatibleFile());
    if (state.monospace.isEmpty())
        state.monospace = FirstInstalled({QStringLiteral("DejaVu Sans Mono")}, installed);
    if (state.monospace.isEmpty())
        state.monospace = QFontDatabase::systemFont(QFontDatabase::FixedFont).family();
}

QString Sans()
{
    Resolve();
    return State().sans;
}

QString Monospace()
{
    Resolve();
    return State().monospace;
}

QFont Font(const QString &family, int pixelSize, bool bold)
{
    QFont font(family);
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // The face was chosen for its Cyrillic; no other family is to be searched first.
    font.setStyleStrategy(QFont::PreferDefault);
    // Hinted only vertically, so that letters keep the advances of the face's design:
    // text is then as wide on every platform and under every desktop's hinting setting,
    // and so is every tab, button and centred line whose place follows a text's width.
    // Windows' full hinting rounds each letter to whole pixels instead (a tab caption
    // there is some 8 % wider); asked for this, Qt draws there through DirectWrite.
    font.setHintingPreference(QFont::PreferVerticalHinting);
    // Emboldening thickens the strokes but keeps the regular advances; real Tahoma bold
    // runs about a twentieth of its size wider per letter.
    if (bold && family == State().sans && State().sansBoldIsSynthetic)
        font.setLetterSpacing(QFont::AbsoluteSpacing, pixelSize / 20.0);
    return font;
}

} // namespace Faces
