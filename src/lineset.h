// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <bitset>
#include <initializer_list>

// A set of listing line numbers from 0 to 255; larger or negative numbers are never
// members, neither when building a set nor when asking.
class LineSet
{
public:
    static constexpr int kSize = 256;

    LineSet() = default;
    LineSet(std::initializer_list<int> lines)
    {
        for (int line : lines) {
            if (line >= 0 && line < kSize)
                m_bits.set(std::size_t(line));
        }
    }

    bool contains(int line) const
    {
        return line >= 0 && line < kSize && m_bits.test(std::size_t(line));
    }

private:
    std::bitset<kSize> m_bits;
};
