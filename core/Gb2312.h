#pragma once

// Which characters GB 2312 holds, where, and how their codes are written: the
// one home of the zone-position arithmetic, shared by the window (through
// ZoneCode.h) and by zonecode. Standard C++ only, so that the command line
// needs no Qt.
//
// GB 2312 places every character in a zone (1..94) and a position (1..94).
// Its zone-position code is zone * 100 + position, written in decimal: 中 is
// 5448, 啊 is 1601, 、 is 102. Files store it as two bytes, zone and position
// each plus an offset.
//
// The membership comes from a table generated from glibc's GB2312 charmap
// (core/make-gb2312-table), not from code page 936: 936 is GBK, which fills 33
// empty cells of the 94 x 94 grid with its own additions (ɑ at 0827, ⅰ at 0201)
// and maps the grid's user-defined rows to the Private Use Area. A code shown
// for one of those would be a GBK position that no GB 2312 table has.

#include <array>
#include <cstdint>

// Shown in place of a code for a character that is not one of the 7,445 of GB
// 2312: ASCII, the GBK additions inside the grid (ɑ, ⅰ) and outside it (镕),
// the user-defined cells, anything the code page replaces by '?'. A number
// there would be negative, a GBK position, or the code of another character.
inline constexpr char16_t NoCodeMarker = u'\u65E0'; // 无

// The grid: 94 zones of 94 positions each, numbered from 1.
inline constexpr int ZoneCount = 94;
inline constexpr int PositionCount = 94;

// Whether zone and position name a cell of the grid.
constexpr bool IsGridCell(int zone, int position) noexcept
{
    return zone >= 1 && zone <= ZoneCount && position >= 1 && position <= PositionCount;
}

// A zone-position code split into its two numbers: 54 and 48 for 5448.
struct ZonePosition
{
    int zone = 0;
    int position = 0;

    friend constexpr bool operator==(ZonePosition, ZonePosition) noexcept = default;
};

// The zone (code / 100) and the position (code % 100) of a code, negative for
// a negative code. Nothing checks the range; the zone of any 32-bit number
// fits an int.
constexpr ZonePosition SplitCode(std::int64_t code) noexcept
{
    return {static_cast<int>(code / 100), static_cast<int>(code % 100)};
}

// The code of zone, position: zone * 100 + position, 5448 for 54, 48.
constexpr int JoinCode(int zone, int position) noexcept
{
    return zone * 100 + position;
}

// The exam's steps from a code to its stored forms: zone and position each as
// one byte, 20H added to each for the 国标码 (national code, the standard's
// own), then 80H more for the 机内码 (internal code, EUC-CN, what code page
// 936 stores). These are the offsets from zone and position to each byte.
inline constexpr unsigned NationalCodeOffset = 0x20;
inline constexpr unsigned InternalCodeOffset = NationalCodeOffset + 0x80;

// The two bytes of zone, position: each plus offset, modulo 256. Nothing
// checks the range.
constexpr std::array<unsigned char, 2> CellBytes(int zone, int position, unsigned offset = InternalCodeOffset) noexcept
{
    return {static_cast<unsigned char>((static_cast<unsigned>(zone) + offset) % 256),
            static_cast<unsigned char>((static_cast<unsigned>(position) + offset) % 256)};
}

// The two bytes of a code (CellBytes of its zone and position).
constexpr std::array<unsigned char, 2> ZoneCodeBytes(unsigned code, unsigned offset = InternalCodeOffset) noexcept
{
    const ZonePosition cell = SplitCode(code);
    return CellBytes(cell.zone, cell.position, offset);
}

// Back from two bytes: the zone and the position they hold with offset, which
// may lie outside 1..94.
constexpr ZonePosition CellOfBytes(unsigned lead, unsigned trail, unsigned offset = InternalCodeOffset) noexcept
{
    return {static_cast<int>(lead) - static_cast<int>(offset), static_cast<int>(trail) - static_cast<int>(offset)};
}

// The two bytes of zone, position as one number, the zone's first: 0x3630
// for 5448 with no offset, its 国标码 0x5650, its 机内码 0xD6D0.
constexpr unsigned CellBytesValue(int zone, int position, unsigned offset) noexcept
{
    const std::array<unsigned char, 2> bytes = CellBytes(zone, position, offset);
    return static_cast<unsigned>(bytes[0]) << 8 | bytes[1];
}

// The 国标码 of a cell as one number, 0x5650 for 5448.
constexpr unsigned NationalCode(int zone, int position) noexcept
{
    return CellBytesValue(zone, position, NationalCodeOffset);
}

// The 机内码 of a cell as one number, 0xD6D0 for 5448: the 国标码 plus 8080H.
constexpr unsigned InternalCode(int zone, int position) noexcept
{
    return CellBytesValue(zone, position, InternalCodeOffset);
}

// The character at zone, position (1..94 each) in the standard's own form, or
// 0 when the cell is empty or out of range.
char16_t Gb2312Character(int zone, int position) noexcept;

// The zone-position code (zone * 100 + position, 101..9494) of a GB 2312
// character, or 0 for anything else. Both forms in use are recognised: the
// standard's and code page 936's (0104 is U+30FB or U+00B7, 0110 is U+2015 or
// U+2014); every other character has one form.
std::uint16_t Gb2312Code(char32_t character) noexcept;

// The code of the GB 2312 character stored as the internal-code bytes lead,
// trail, or 0 when they hold none.
std::uint16_t ZoneCodeOfBytes(unsigned char lead, unsigned char trail) noexcept;

// The character of a zone-position code in code page 936's form (U+00B7 for
// 0104, U+2014 for 0110, the standard's everywhere else), or 0 when the code
// is no GB 2312 character's. No reduction modulo anything: 70000 is not 4464.
char16_t Gb2312CharacterOfCode(std::int64_t code) noexcept;

// Writes the decimal digits of code, at least minimumDigits of them (the
// listing writes 102, the table 0104), at out; returns the end.
template <class Char>
constexpr Char *WriteZoneCode(Char *out, unsigned code, int minimumDigits = 1) noexcept
{
    Char digits[10] = {};
    int count = 0;
    do {
        digits[count++] = static_cast<Char>(u'0' + code % 10);
        code /= 10;
    } while (code != 0 || count < minimumDigits);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}
