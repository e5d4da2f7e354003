// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/textmetrics.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QHash>
#include <QRawFont>
#include <QtEndian>

#include <cmath>

namespace {

// Offsets of xAvgCharWidth, usWinAscent and usWinDescent in the OpenType OS/2 table.
constexpr qsizetype kAvgCharWidthOffset = 2;
constexpr qsizetype kWinAscentOffset = 74;
constexpr qsizetype kWinDescentOffset = 76;

TextMetrics MeasureClassicTextMetrics(const QFont &font)
{
    const QRawFont raw = QRawFont::fromFont(font);
    const QByteArray os2 = raw.isValid() ? raw.fontTable("OS/2") : QByteArray();
    if (os2.size() >= kWinDescentOffset + 2 && raw.unitsPerEm() > 0) {
        const auto *data = reinterpret_cast<const uchar *>(os2.constData());
        const double scale = raw.pixelSize() / raw.unitsPerEm();
        const int ascent = int(std::lround(qFromBigEndian<quint16>(data + kWinAscentOffset) * scale));
        const int descent = int(std::lround(qFromBigEndian<quint16>(data + kWinDescentOffset) * scale));
        const int average = int(std::lround(qFromBigEndian<qint16>(data + kAvgCharWidthOffset) * scale));
        return {ascent, descent, average};
    }
    const QFontMetrics fm(font);
    return {fm.ascent(), fm.descent(), fm.averageCharWidth()};
}

} // namespace

// Measured once per font: reading a face's table is slow through DirectWrite under Wine
// (docs/performance.md), and every label asks when it is made and again when its font is
// set. The key holds the face and pixel size the font resolves to, so a face registered
// later, or a point size on a screen of other density, is measured anew. Fonts are only
// used in the GUI thread.
TextMetrics ClassicTextMetrics(const QFont &font)
{
    static QHash<QString, TextMetrics> measured;
    const QFontInfo resolved(font);
    const QString key = font.key() + QLatin1Char('|') + resolved.family() + QLatin1Char('|')
                        + QString::number(resolved.pixelSize());
    auto found = measured.constFind(key);
    if (found == measured.constEnd())
        found = measured.insert(key, MeasureClassicTextMetrics(font));
    return *found;
}
