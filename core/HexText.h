#pragma once

// Upper-case hexadecimal, the one way core/ writes bytes and codes: D6D0,
// 4036, E946, A1. What follows the digits (the exam's "H") is the caller's.

#include <string>

// Writes the last `digits` hexadecimal digits of value at out, upper case and
// zero-padded; returns the end.
template <class Char>
constexpr Char *WriteHex(Char *out, unsigned value, int digits) noexcept
{
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        *out++ = static_cast<Char>("0123456789ABCDEF"[(value >> shift) & 0xF]);
    return out;
}

// The same as a string: HexText(0xD6D0, 4) is "D6D0", HexText(0x30, 2) "30".
inline std::string HexText(unsigned value, int digits)
{
    std::string text(static_cast<std::size_t>(digits > 0 ? digits : 0), '0');
    WriteHex(text.data(), value, digits);
    return text;
}
