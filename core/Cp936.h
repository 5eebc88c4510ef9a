#pragma once

// Code page 936, Microsoft's GBK, as ICU's "windows-936-2000" converter has it
// (the one the window decodes with): what the command line reads and writes
// with --input-encoding=gbk and --output-encoding=gbk, and what the code table
// shows in the cells GB 2312 leaves empty. Standard C++ only.
//
// Bytes 0x00..0x7F are ASCII. 0x80 is the euro sign and 0xFF U+F8F5 on their
// own; every other byte 0x81..0xFE leads a pair, whose trail byte is 0x40..0x7E
// or 0x80..0xFE. Every such pair is a character, 2,149 of them in the Private
// Use Area (among them the user-defined zones 10..15 and 88..94 of the grid).
// The table is generated from ICU by core/make-cp936-table.

#include <array>
#include <cstdint>
#include <optional>

// The bytes a character is stored as: one or two, or none when the code page
// cannot store it.
struct Cp936Sequence
{
    std::array<unsigned char, 2> bytes{};
    std::uint8_t size = 0;

    constexpr bool empty() const noexcept { return size == 0; }
    // The bytes as one number, the lead byte high: 0xE946 for 镕, 0x80 for €.
    constexpr unsigned value() const noexcept { return size == 2 ? bytes[0] * 0x100u + bytes[1] : bytes[0]; }
    friend constexpr bool operator==(const Cp936Sequence &, const Cp936Sequence &) noexcept = default;
};

constexpr bool IsCp936LeadByte(unsigned char byte) noexcept
{
    return byte >= 0x81 && byte <= 0xFE;
}

constexpr bool IsCp936TrailByte(unsigned char byte) noexcept
{
    return byte >= 0x40 && byte <= 0xFE && byte != 0x7F;
}

// The Private Use Area of the BMP, where code page 936 puts the cells no
// standard assigns (user-defined, and the rest of the grid GB 2312 leaves empty).
constexpr bool IsPrivateUse(char32_t character) noexcept
{
    return character >= 0xE000 && character <= 0xF8FF;
}

// The character of a byte that stands alone: ASCII as itself, 0x80 the euro
// sign, 0xFF U+F8F5; nothing for a lead byte, which needs its trail.
std::optional<char16_t> Cp936SingleByte(unsigned char byte) noexcept;

// The character of a lead byte and a trail byte, or 0 when either is not one
// (a lead byte followed by 0x30 is no character of this code page).
char16_t Cp936Character(unsigned char lead, unsigned char trail) noexcept;

// The bytes the code page stores a character as, the inverse of the two
// functions above (every character they give comes back to its bytes); empty
// for what it cannot store: most of Unicode, and everything outside the BMP.
Cp936Sequence Cp936Bytes(char32_t character) noexcept;
