// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>

#include <cstdint>

// A colour as the window's designers wrote it down: red in the low byte, then green, then
// blue (0x00BBGGRR). A value whose top byte is 0xFF names a system colour, taken from the
// application's palette. That palette is the classic light scheme, set once at start-up
// (SetUpApplication), so a system colour never follows the desktop's scheme: the window's
// fixed colours read well only on these.
using TColor = std::uint32_t;

constexpr TColor RGBToColor(int r, int g, int b)
{
    return TColor(r & 0xFF) | TColor(g & 0xFF) << 8 | TColor(b & 0xFF) << 16;
}

inline constexpr TColor clBlack = RGBToColor(0x00, 0x00, 0x00);
inline constexpr TColor clMaroon = RGBToColor(0x80, 0x00, 0x00);
inline constexpr TColor clGreen = RGBToColor(0x00, 0x80, 0x00);
inline constexpr TColor clBlue = RGBToColor(0x00, 0x00, 0xFF);
inline constexpr TColor clSilver = RGBToColor(0xC0, 0xC0, 0xC0);
inline constexpr TColor clYellow = RGBToColor(0xFF, 0xFF, 0x00);
inline constexpr TColor clWhite = RGBToColor(0xFF, 0xFF, 0xFF);
inline constexpr TColor clCream = RGBToColor(0xFF, 0xFB, 0xF0);

// System colours: the low byte says which palette role stands behind them.
inline constexpr TColor clSystemColor = 0xFF000000;
inline constexpr TColor clWindowText = clSystemColor | 8;
inline constexpr TColor clBtnFace = clSystemColor | 15;
inline constexpr TColor clInfoBk = clSystemColor | 24;

constexpr bool IsSystemColor(TColor c)
{
    return (c & 0xFF000000u) == clSystemColor;
}

// The toolkit's colour for c; system colours come from the application palette.
QColor ColorToQColor(TColor c);
