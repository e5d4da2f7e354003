// SPDX-License-Identifier: GPL-3.0-or-later
#include "texttoint.h"

#include <QByteArray>

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>

namespace {

constexpr std::uint32_t kMaxPositive = std::numeric_limits<std::int32_t>::max();

// The prefixes that mark a hexadecimal number. A "0" not followed by x or X is an
// ordinary decimal digit, so "0" reads as zero while "0x" alone has no digits.
constexpr std::string_view kHexPrefixes[] = {"$", "x", "X", "0x", "0X"};

bool IsAscii(QStringView text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < 0x80; });
}

// Removes a hexadecimal prefix from the front of rest; tells whether there was one.
bool TakeHexPrefix(std::string_view &rest)
{
    for (std::string_view prefix : kHexPrefixes) {
        if (rest.starts_with(prefix)) {
            rest.remove_prefix(prefix.size());
            return true;
        }
    }
    return false;
}

// Reads the whole of digits as an unsigned magnitude. std::from_chars takes neither a
// sign nor blanks for an unsigned type, so "--5", "- 5" or "$-1" cannot slip through.
std::optional<std::uint32_t> ReadMagnitude(std::string_view digits, int base)
{
    std::uint32_t value = 0;
    const char *end = digits.data() + digits.size();
    const auto [ptr, ec] = std::from_chars(digits.data(), end, value, base);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<std::int32_t> TextToInt32(QStringView text)
{
    // QString::toInt() would take digits of other scripts; only ASCII can be part of a
    // number here, and checking that first makes the Latin-1 copy below lossless.
    if (!IsAscii(text))
        return std::nullopt;
    const QByteArray ascii = text.toLatin1();
    std::string_view rest(ascii.constData(), static_cast<std::size_t>(ascii.size()));

    rest.remove_prefix(std::min(rest.find_first_not_of(' '), rest.size()));

    bool negative = false;
    if (rest.starts_with('+') || rest.starts_with('-')) {
        negative = rest.front() == '-';
        rest.remove_prefix(1);
    }

    const bool hex = TakeHexPrefix(rest);
    const std::optional<std::uint32_t> magnitude = ReadMagnitude(rest, hex ? 16 : 10);
    if (!magnitude)
        return std::nullopt;
    // A hexadecimal number is a bit pattern and may use all 32 bits; a decimal one must
    // fit the signed range, whose negative side is one longer.
    if (!hex && *magnitude > kMaxPositive + (negative ? 1u : 0u))
        return std::nullopt;

    // Negating in unsigned arithmetic wraps modulo 2^32 without any signed overflow;
    // the conversion back to a signed type is modular since C++20.
    const std::uint32_t pattern = negative ? 0u - *magnitude : *magnitude;
    return static_cast<std::int32_t>(pattern);
}
