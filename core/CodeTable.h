#pragma once

// The 94 x 94 grid of GB 2312 as the code table shows it, and the forms of a
// cell's code as the exam writes them: what the window's table page and
// zonecode's --grid and --explain share. Built on Gb2312.h (the standard's
// cells and the arithmetic of the code forms, NationalCode and InternalCode
// among them) and Cp936.h (what code page 936 puts in the others). Standard
// C++ only; texts are UTF-8.

#include "Gb2312.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>

// What a cell of the grid holds.
enum class CellState : std::uint8_t {
    // One of the 7,445 characters of GB 2312 (6,763 hanzi in zones 16..87).
    Gb2312,
    // Empty in GB 2312, a character of its own in code page 936: 33 cells in
    // zones 1..9, such as ⅰ at 0201, ︵ at 0664 and ɑ at 0827.
    GbkOnly,
    // Zones 10..15 and 88..94, left to users; code page 936 maps them to the
    // Private Use Area.
    UserDefined,
    // Every other cell: 131 in zones 1..9 and 5590..5594 at the end of zone 55,
    // all of them mapped to the Private Use Area by code page 936.
    Empty,
};

struct Cell
{
    int zone = 0;
    int position = 0;
    CellState state = CellState::Empty;
    // GB 2312's character in the standard's form (U+30FB at 0104, U+2015 at
    // 0110), code page 936's for a GbkOnly cell, 0 for the others.
    char16_t character = 0;
    // What code page 936 decodes the cell's bytes to: U+00B7 at 0104, U+2014
    // at 0110, a Private Use character in user-defined and empty cells.
    char16_t codePageCharacter = 0;

    // 0104 and 0110, whose standard and code page forms differ.
    bool hasTwoForms() const noexcept { return state == CellState::Gb2312 && character != codePageCharacter; }
};

// 啊 at 1601 is the first hanzi, 齄 at 8794 the last.
inline constexpr int FirstHanziZone = 16;
inline constexpr int LastHanziZone = 87;

constexpr bool IsUserDefinedZone(int zone) noexcept
{
    return (zone >= 10 && zone <= 15) || (zone >= 88 && zone <= 94);
}

// The cell at zone, position (1..94 each); outside the grid a Cell with the
// numbers given, Empty and without characters.
Cell CodeTableCell(int zone, int position) noexcept;

// The zone's line in the zone chooser and zonecode --grid, from the zones'
// contents as GB 2312 lists them: "01 区 标点、符号", "16 区 一级汉字 啊–剥",
// "56 区 二级汉字 亍–佝", "12 区 空（用户自定义区）". Empty outside 1..94.
std::string ZoneTitle(int zone);

// The code forms of a cell of the grid as the exam writes them: "0101" and
// "5448" (four digits), "5650H", "D6D0H".
std::string ZoneCodeText(int zone, int position);
std::string NationalCodeText(int zone, int position);
std::string InternalCodeText(int zone, int position);

// Which way the exam's steps go: from the 区位码 to the 机内码, or back from
// a 机内码 that was read.
enum class StepsFrom : std::uint8_t { ZoneCode, InternalCode };

// The exam's arithmetic between the 区位码 and the 机内码, on one line in the
// textbook's notation: "区位码 5448 → 十六进制 3630H → +2020H → 国标码 5650H →
// +8080H → 机内码 D6D0H", and from a 机内码 "机内码 D6D0H → −8080H → 国标码
// 5650H → −2020H → 十六进制 3630H → 区位码 5448".
std::string ExamSteps(int zone, int position, StepsFrom from = StepsFrom::ZoneCode);

// Every code form of a cell at once, as the details of the window and
// zonecode --explain write them.
struct CellCodes
{
    std::string zoneCode; // "5448"
    std::string nationalCode; // "5650H"
    std::string internalCode; // "D6D0H"
    std::string steps; // ExamSteps
};
CellCodes CodesOfCell(int zone, int position, StepsFrom from = StepsFrom::ZoneCode);

// The bytes of one glyph in an HZK dot-matrix font of pixels x pixels, each
// row padded to whole bytes: 32 for HZK16, 72 for HZK24.
constexpr int HzkGlyphBytes(int pixels) noexcept
{
    return (pixels + 7) / 8 * pixels;
}

// Where the glyph of zone, position starts in an HZK font whose first glyph
// is zone firstZone's first (1 for HZK16, 16 for the fonts of hanzi only),
// each glyphBytes long: ((zone - firstZone) * 94 + position - 1) * glyphBytes,
// 160,928 (0x274A0) for 中 in HZK16. Nothing for a cell before firstZone or
// outside the grid.
std::optional<std::int64_t> HzkOffset(int zone, int position, int firstZone = 1, int glyphBytes = 32) noexcept;
