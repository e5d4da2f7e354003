// SPDX-License-Identifier: GPL-3.0-or-later
#include "toolkit/textmetrics.h"

#include <QFontMetrics>
#include <QRawFont>
#include <QtEndian>

#include <cmath>

namespace {

// Offsets of xAvgCharWidth, usWinAscent and usWinDescent in the OpenType OS/2 table.
constexpr qsizetype kAvgCharWidthOffset = 2;
constexpr qsizetype kWinAscentOffset = 74;
constexpr qsizetype kWinDescentOffset = 76;

} // namespace

TextMetrics ClassicTextMetrics(const QFont &font)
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
