// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QString>

// Whether two pictures show the same thing, in one of two ways.
//
// Exact: every pixel the same, alpha included. For what is drawn on one machine twice (the
// window under another desktop setting, a frame before and after a change) and for drawings
// without text, which hold to the pixel everywhere.
//
// Tolerant: the same to a person, allowing for what differs from one machine's text
// rendering to the next's (a glyph's edge a few levels lighter, a stem a pixel over) but
// nothing a person would see as a change: a moved highlight, another colour, another text,
// a control in another place. A pixel differs when it is further than kPixelTolerance (on
// the channel that differs most) from every pixel within one pixel of the same place in the
// other picture: a rendering difference moves an edge by a pixel at most, a change moves
// whole strokes or areas. Where both pictures are flat around the pixel (its 3 x 3
// neighbourhood within kFlatness levels), far from any edge, nothing of the text rendering
// reaches it and the pixel must be within kFlatTolerance: that sees a colour changed by too
// little for an edge to stand out. Scattered differing pixels are rendering; kStrayPixels in
// one square tile of kTile pixels are a change.
class PictureComparison
{
public:
    enum class Mode { Tolerant, Exact };

    static constexpr int kTile = 16;
    static constexpr int kPixelTolerance = 48;
    static constexpr int kFlatness = 8;
    static constexpr int kFlatTolerance = 6;
    static constexpr int kStrayPixels = 6;

    PictureComparison(const QImage &expected, const QImage &actual, Mode mode = Mode::Tolerant);

    bool same() const;
    bool sizesAgree() const { return m_sizesAgree; }
    // What differs, in one line: the figures, the box around the differing pixels and, when
    // tolerant, the worst tile.
    QString summary() const;

    int differingPixels() const { return m_differing; }  // in the whole picture
    QRect differingArea() const { return m_area; }        // empty when none differs
    int worstTileStrays() const { return m_worstStrays; }
    // The expected picture faded, with every differing pixel in magenta: where to look.
    // Null when the sizes differ.
    QImage differences() const { return m_differences; }
    QPoint worstStrayTile() const { return m_worstStrayTile; }

private:
    void compareExactly(const QImage &expected, const QImage &actual);
    void compareTolerantly(const QImage &expected, const QImage &actual);
    void counted(int x, int y);

    Mode m_mode;
    bool m_sizesAgree = false;
    QSize m_expectedSize;
    QSize m_actualSize;
    int m_differing = 0;
    QRect m_area;
    QImage m_differences;
    int m_worstStrays = 0;
    QPoint m_worstStrayTile;
};
