// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturecomparison.h"

#include <QColor>
#include <QList>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// The largest of the red, green and blue differences, with alpha left out: (10, 20, 30) against
// (12, 15, 30) gives 5.
int ChannelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The pixels within one pixel of (x, y), the pixel itself among them.
template<typename Visit>
void ForNeighbourhood(const QImage &image, int x, int y, Visit visit)
{
    // Clamped to the image, so a corner pixel of a larger picture has 4 pixels in its
    // neighbourhood and an inner one 9.
    for (int ny = std::max(0, y - 1); ny <= std::min(image.height() - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(image.width() - 1, x + 1); ++nx)
            visit(image.pixel(nx, ny));
    }
}

// How far colour is from the nearest match within one pixel of (x, y) in image.
int DistanceToNeighbourhood(QRgb colour, const QImage &image, int x, int y)
{
    // 255 is the largest distance two colours can have, so the first pixel visited can only keep
    // or lower it.
    int best = 255;
    ForNeighbourhood(image, x, y, [&](QRgb p) { best = std::min(best, ChannelDistance(colour, p)); });
    return best;
}

// Whether every pixel within one pixel of (x, y) is within kFlatness of the centre.
bool IsFlat(const QImage &image, int x, int y)
{
    const QRgb centre = image.pixel(x, y);
    int spread = 0;
    ForNeighbourhood(image, x, y, [&](QRgb p) { spread = std::max(spread, ChannelDistance(centre, p)); });
    return spread <= PictureComparison::kFlatness;
}

// Lets an edge lie up to one pixel off without counting. The search runs both ways because one way
// misses things: for a thin black line on white that only expected has, the actual white pixel
// finds white beside the line at distance 0, while the expected black pixel finds no black in
// actual and gives 255.
bool Differs(const QImage &expected, const QImage &actual, int x, int y)
{
    const QRgb e = expected.pixel(x, y);
    const QRgb a = actual.pixel(x, y);
    // Where both surroundings are flat there is no edge to have moved, so the two pixels are
    // compared directly.
    if (IsFlat(expected, x, y) && IsFlat(actual, x, y))
        return ChannelDistance(e, a) > PictureComparison::kFlatTolerance;
    return std::max(DistanceToNeighbourhood(a, expected, x, y),
                    DistanceToNeighbourhood(e, actual, x, y))
           > PictureComparison::kPixelTolerance;
}

} // namespace

PictureComparison::PictureComparison(const QImage &expected, const QImage &actual, Mode mode)
    : m_mode(mode)
    , m_expectedSize(expected.size())
    , m_actualSize(actual.size())
{
    // Two null pictures have equal sizes, yet they do not agree: there would be nothing to
    // compare.
    m_sizesAgree = !expected.isNull() && m_expectedSize == m_actualSize;
    if (!m_sizesAgree)
        return;
    m_differences = expected.convertToFormat(QImage::Format_RGB32);
    // Fades the expected picture towards white, black turning to about 192 grey, so that the
    // magenta marks stand out. The painter is a temporary and is finished before counted() writes
    // pixels.
    QPainter(&m_differences).fillRect(m_differences.rect(), QColor(255, 255, 255, 192));
    if (mode == Mode::Exact)
        compareExactly(expected, actual);
    else
        compareTolerantly(expected, actual);
}

void PictureComparison::counted(int x, int y)
{
    ++m_differing;
    // Grows the bounding box: marks at (2, 3) and (5, 4) give 4 x 2 at (2, 3).
    m_area |= QRect(x, y, 1, 1);
    m_differences.setPixel(x, y, qRgb(0xFF, 0x00, 0xFF));
}

// Premultiplied, so that every fully transparent pixel is the same whatever colour it
// was left with, and a pixel's alpha counts as much as its colour.
void PictureComparison::compareExactly(const QImage &expectedImage, const QImage &actualImage)
{
    const QImage expected = expectedImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    const QImage actual = actualImage.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < expected.height(); ++y) {
        const auto *e = reinterpret_cast<const QRgb *>(expected.constScanLine(y));
        const auto *a = reinterpret_cast<const QRgb *>(actual.constScanLine(y));
        for (int x = 0; x < expected.width(); ++x) {
            if (e[x] != a[x])
                counted(x, y);
        }
    }
}

void PictureComparison::compareTolerantly(const QImage &expectedImage, const QImage &actualImage)
{
    const QImage expected = expectedImage.convertToFormat(QImage::Format_RGB32);
    const QImage actual = actualImage.convertToFormat(QImage::Format_RGB32);

    // Rounded up, so that a partial tile at the right or bottom edge gets its own counter.
    const int columns = (expected.width() + kTile - 1) / kTile;
    const int rows = (expected.height() + kTile - 1) / kTile;
    QVector<int> strays(columns * rows, 0);
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (Differs(expected, actual, x, y)) {
                ++strays[(y / kTile) * columns + x / kTile];
                counted(x, y);
            }
        }
    }
    for (int i = 0; i < strays.size(); ++i) {
        // Strictly greater, so among equal tiles the first in reading order is reported.
        if (strays.at(i) > m_worstStrays) {
            m_worstStrays = strays.at(i);
            m_worstStrayTile = QPoint((i % columns) * kTile, (i / columns) * kTile);
        }
    }
}

bool PictureComparison::same() const
{
    if (!m_sizesAgree)
        return false;
    // A tolerant comparison can pass with differing pixels: scattered ones stay under the limit of
    // each tile, while as many crowded into one tile may exceed it.
    return m_mode == Mode::Exact ? m_differing == 0 : m_worstStrays <= kStrayPixels;
}

QString PictureComparison::summary() const
{
    if (!m_sizesAgree) {
        return QStringLiteral("sizes differ: %1 x %2 expected, %3 x %4 drawn")
            .arg(m_expectedSize.width())
            .arg(m_expectedSize.height())
            .arg(m_actualSize.width())
            .arg(m_actualSize.height());
    }
    // Widened before multiplying, so that the pixel count of a huge picture does not overflow int.
    QString area = QStringLiteral("%1 of %2 pixels differ")
                       .arg(m_differing)
                       .arg(qint64(m_expectedSize.width()) * m_expectedSize.height());
    if (m_differing > 0) {
        area += QStringLiteral(", within %1,%2 %3 x %4")
                    .arg(m_area.x())
                    .arg(m_area.y())
                    .arg(m_area.width())
                    .arg(m_area.height());
    }
    if (m_mode == Mode::Exact)
        return area;
    return QStringLiteral("%1; %2 of them in the %3-pixel tile at (%4, %5), %6 in a tile are "
                          "allowed")
        .arg(area)
        .arg(m_worstStrays)
        .arg(kTile)
        .arg(m_worstStrayTile.x())
        .arg(m_worstStrayTile.y())
        .arg(kStrayPixels);
}
