// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <cstdint>
#include <optional>

// Reads a whole text as a 32-bit signed integer, the way the number dialog expects it:
// leading spaces, an optional sign, then decimal digits in the 32-bit range or a
// hexadecimal prefix ($, x, X, 0x, 0X) with digits that fit in 32 bits (taken as a bit
// pattern, so $FFFFFFFF is -1; a sign before the prefix negates the pattern modulo 2^32).
// Anything else, trailing blanks, tabs and digits of other scripts included, gives no
// value.
std::optional<std::int32_t> TextToInt32(QStringView text);
