#pragma once

// Hexadecimal text, the one way both programs write and read bytes and codes:
// upper case for codes as the exam and the tables write them (D6D0, 4036,
// E946), lower case where zonecode echoes bytes of bad input in its messages
// (\xff), as C and the shells write escapes; either case read. What follows
// the digits (the exam's "H") is the caller's.

#include <string>

enum class HexCase : unsigned char { Upper, Lower };

// The value of one hexadecimal digit in either case (10 for 'a' and 'A'), or
// -1 for any other character ('g', a full-width digit).
constexpr int HexDigitValue(char32_t c) noexcept
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (c >= U'a' && c <= U'f')
        return static_cast<int>(c - U'a') + 10;
    if (c >= U'A' && c <= U'F')
        return static_cast<int>(c - U'A') + 10;
    return -1;
}

// Writes the last `digits` hexadecimal digits of value at out, zero-padded;
// returns the end.
template <class Char>
constexpr Char *WriteHex(Char *out, unsigned value, int digits, HexCase letters = HexCase::Upper) noexcept
{
    const char *const alphabet = letters == HexCase::Upper ? "0123456789ABCDEF" : "0123456789abcdef";
    for (int shift = 4 * (digits - 1); shift >= 0; shift -= 4)
        *out++ = static_cast<Char>(alphabet[(value >> shift) & 0xF]);
    return out;
}

// How many digits value needs, at least one: 5 for 0x274A0.
constexpr int HexDigits(unsigned value) noexcept
{
    int digits = 1;
    while (value >>= 4)
        ++digits;
    return digits;
}

// The same as a string: HexText(0xD6D0, 4) is "D6D0", HexText(0x30, 2) "30".
inline std::string HexText(unsigned value, int digits, HexCase letters = HexCase::Upper)
{
    std::string text(static_cast<std::size_t>(digits > 0 ? digits : 0), '0');
    WriteHex(text.data(), value, digits, letters);
    return text;
}

// A code point as Unicode writes it, four hexadecimal digits at least:
// "U+4E2D", "U+1F600", "U+10FFFD".
inline std::string CodePointText(char32_t character)
{
    const auto value = static_cast<unsigned>(character);
    return "U+" + HexText(value, HexDigits(value) > 4 ? HexDigits(value) : 4);
}
