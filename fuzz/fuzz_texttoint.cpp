// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for TextToInt32: every input is also read by a reference reader built
// another way (a character-by-character state machine with wide arithmetic instead of
// std::from_chars on a byte copy), and any disagreement aborts with both answers.

#include "toolkit/texttoint.h"

#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace {

// Turns the fuzzer's bytes into text. ASCII bytes stand for themselves, so the seed
// corpus is readable and most mutations stay near real input. Byte 0xFF followed by two
// bytes is one raw UTF-16 code unit (big-endian), which reaches surrogate halves,
// full-width and Arabic-Indic digits and characters whose low byte looks like a digit.
// Any other byte from 0x80 up is the Latin-1 character of that code.
QString Decode(const std::uint8_t *data, std::size_t size)
{
    QString text;
    text.reserve(static_cast<qsizetype>(size));
    for (std::size_t i = 0; i < size; ++i) {
        if (data[i] == 0xFF && i + 2 < size) {
            text.append(QChar(static_cast<char16_t>((data[i + 1] << 8) | data[i + 2])));
            i += 2;
        } else {
            text.append(QChar(static_cast<char16_t>(data[i])));
        }
    }
    return text;
}

bool IsDecimalDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

int HexDigitValue(char16_t c)
{
    if (IsDecimalDigit(c))
        return c - u'0';
    if (c >= u'a' && c <= u'f')
        return c - u'a' + 10;
    if (c >= u'A' && c <= u'F')
        return c - u'A' + 10;
    return -1;
}

bool IsHexMarker(char16_t c)
{
    return c == u'$' || c == u'x' || c == u'X';
}

enum class State { Blanks, Sign, Zero, Decimal, HexPrefix, Hex };

constexpr std::int64_t kTwoTo32 = std::int64_t(1) << 32;
constexpr std::int64_t kTwoTo31 = std::int64_t(1) << 31;

// The reference reader. The magnitude is accumulated in 64 bits and clamped just above
// 2^32, which is already out of range for both forms, so it is exact where it matters.
std::optional<std::int32_t> Reference(const QString &text)
{
    State state = State::Blanks;
    bool negative = false;
    std::int64_t magnitude = 0;
    auto accumulate = [&magnitude](int base, int digit) {
        magnitude = magnitude * base + digit;
        if (magnitude > kTwoTo32)
            magnitude = kTwoTo32 + 1;
    };

    for (QChar qc : text) {
        const char16_t c = qc.unicode();
        switch (state) {
        case State::Blanks:
            if (c == u' ')
                continue;
            if (c == u'+' || c == u'-') {
                negative = c == u'-';
                state = State::Sign;
                continue;
            }
            [[fallthrough]];
        case State::Sign:
            if (c == u'0') {
                state = State::Zero;
            } else if (IsDecimalDigit(c)) {
                state = State::Decimal;
                accumulate(10, c - u'0');
            } else if (IsHexMarker(c)) {
                state = State::HexPrefix;
            } else {
                return std::nullopt;
            }
            continue;
        case State::Zero:
            if (c == u'x' || c == u'X') {
                state = State::HexPrefix;
            } else if (IsDecimalDigit(c)) {
                state = State::Decimal;
                accumulate(10, c - u'0');
            } else {
                return std::nullopt;
            }
            continue;
        case State::Decimal:
            if (!IsDecimalDigit(c))
                return std::nullopt;
            accumulate(10, c - u'0');
            continue;
        case State::HexPrefix:
        case State::Hex:
            if (HexDigitValue(c) < 0)
                return std::nullopt;
            state = State::Hex;
            accumulate(16, HexDigitValue(c));
            continue;
        }
    }

    const std::int64_t signedValue = negative ? -magnitude : magnitude;
    switch (state) {
    case State::Zero:
    case State::Decimal:
        if (signedValue < -kTwoTo31 || signedValue >= kTwoTo31)
            return std::nullopt;
        return static_cast<std::int32_t>(signedValue);
    case State::Hex: {
        if (magnitude >= kTwoTo32)
            return std::nullopt;
        // Reduce into [0, 2^32), then move the upper half down to the negatives.
        std::int64_t reduced = ((signedValue % kTwoTo32) + kTwoTo32) % kTwoTo32;
        if (reduced >= kTwoTo31)
            reduced -= kTwoTo32;
        return static_cast<std::int32_t>(reduced);
    }
    default:
        return std::nullopt;
    }
}

void Print(const char *label, const std::optional<std::int32_t> &value)
{
    if (value)
        std::fprintf(stderr, "%s: %ld\n", label, static_cast<long>(*value));
    else
        std::fprintf(stderr, "%s: no value\n", label);
}

void ReportMismatch(const QString &text, const std::optional<std::int32_t> &actual,
                    const std::optional<std::int32_t> &expected)
{
    std::fprintf(stderr, "TextToInt32 disagrees with the reference reader\ninput (%ld code units):",
                 static_cast<long>(text.size()));
    for (QChar c : text)
        std::fprintf(stderr, " %04X", static_cast<unsigned>(c.unicode()));
    std::fprintf(stderr, "\n");
    Print("TextToInt32", actual);
    Print("reference", expected);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QString text = Decode(data, size);
    const std::optional<std::int32_t> actual = TextToInt32(text);
    const std::optional<std::int32_t> expected = Reference(text);
    if (actual != expected) {
        ReportMismatch(text, actual, expected);
        std::abort();
    }
    return 0;
}
