// SPDX-License-Identifier: GPL-3.0-or-later
#include "picturecomparison.h"

#include <QList>

#include <algorithm>
#include <cstdlib>

namespace {

// Compares two pictures pixel by pixel and judges them by their worst tile. The constructor does
// all the work: it checks the sizes, asks Differs about each pixel, counts the strays per tile and
// keeps the highest count. same() and summary() only read those stored results. Flat areas are
// compared directly, while pixels near an edge may match a neighbour, so an edge moved by one
// pixel can pass.
int ChannelDistance(QRgb a, QRgb b)
{
    return std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                     std::abs(qBlue(a) - qBlue(b))});
}

// The pixels within one pixel of (x, y), the pixel itself among them.
template<typename Visit>
void ForNeighbourhood(const QImage &image, int x, int y, Visit visit)
{
    for (int ny = std::max(0, y - 1); ny <= std::min(image.height() - 1, y + 1); ++ny) {
        for (int nx = std::max(0, x - 1); nx <= std::min(image.width() - 1, x + 1); ++nx)
            visit(image.pixel(nx, ny));
    }
}

// How far colour is from the nearest match within one pixel of (x, y) in image.
int DistanceToNeighbourhood(QRgb colour, const QImage &image, int x, int y)
{
    // 255 is the largest distance two channels can have, so a neighbour can only lower it.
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

bool Differs(const QImage &expected, const QImage &actual, int x, int y)
{
    const QRgb e = expected.pixel(x, y);
    const QRgb a = actual.pixel(x, y);
    if (IsFlat(expected, x, y) && IsFlat(actual, x, y))
        return ChannelDistance(e, a) > PictureComparison::kFlatTolerance;
    // Both directions are needed: where a one-pixel black line on white is missing from actual,
    // white still finds white in expected (0), but black finds no match in actual (255).
    return std::max(DistanceToNeighbourhood(a, expected, x, y),
                    DistanceToNeighbourhood(e, actual, x, y))
           > PictureComparison::kPixelTolerance;
}

} // namespace

PictureComparison::PictureComparison(const QImage &expectedImage, const QImage &actualImage)
    : m_expectedSize(expectedImage.size())
    , m_actualSize(actualImage.size())
{
    // Two null images have equal sizes, so the null check keeps them from agreeing.
    m_sizesAgree = !expectedImage.isNull() && m_expectedSize == m_actualSize;
    if (!m_sizesAgree)
        return;
    const QImage expected = expectedImage.convertToFormat(QImage::Format_RGB32);
    const QImage actual = actualImage.convertToFormat(QImage::Format_RGB32);

    // Rounds up so that a partial last tile is counted: a width of kTile + 1 gives 2 columns.
    const int columns = (expected.width() + kTile - 1) / kTile;
    const int rows = (expected.height() + kTile - 1) / kTile;
    QList<int> strays(columns * rows, 0);
    for (int y = 0; y < expected.height(); ++y) {
        for (int x = 0; x < expected.width(); ++x) {
            if (Differs(expected, actual, x, y)) {
                ++strays[(y / kTile) * columns + x / kTile];
                ++m_strayPixels;
            }
        }
    }
    for (int i = 0; i < strays.size(); ++i) {
        // On a tie the first tile in row order stays.
        if (strays.at(i) > m_worstStrays) {
            m_worstStrays = strays.at(i);
            m_worstStrayTile = QPoint((i % columns) * kTile, (i / columns) * kTile);
        }
    }
}

bool PictureComparison::same() const
{
    // The total of stray pixels doesn't matter here, only how densely they cluster in one tile.
    return m_sizesAgree && m_worstStrays <= kStrayPixels;
}

QString PictureComparison::summary() const
{
    if (!m_sizesAgree) {
        return QStringLiteral("sizes differ: %1 x %2 committed, %3 x %4 drawn")
            .arg(m_expectedSize.width())
            .arg(m_expectedSize.height())
            .arg(m_actualSize.width())
            .arg(m_actualSize.height());
    }
    // The position is the tile's top left corner in pixels, not a tile index.
    return QStringLiteral("%1 pixels differ, %2 of them in the %3-pixel tile at (%4, %5); "
                          "%6 in a tile are allowed")
        .arg(m_strayPixels)
        .arg(m_worstStrays)
        .arg(kTile)
        .arg(m_worstStrayTile.x())
        .arg(m_worstStrayTile.y())
        .arg(kStrayPixels);
}
