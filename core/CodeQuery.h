#pragma once

// What a user types to find a cell of the code table: the window's find box
// and zonecode --explain read it with the one function here, so both accept
// and refuse the same texts for the same reasons. Standard C++ only.
//
// The one rule, in this order (spaces and tabs around the text are ignored,
// and full-width letters and digits, as an input method in full-width mode
// types them, are read as their ASCII forms):
//   - one character, but an ASCII letter or digit: that character;
//   - U+ and four to six hexadecimal digits (U+4E2D): the character with that
//     code point;
//   - hexadecimal with an H or h suffix or a 0x prefix (5650H, 0xD6D0), or
//     exactly four hexadecimal digits with a letter A-F among them (B3A3):
//     a 国标码 when both bytes are 21..7E, a 机内码 when both are A1..FE;
//   - anything else the window's integer syntax takes (5448, 0102, $641;
//     IntegerSyntax.h): a 区位码, so digits only are always one;
//   - a pinyin syllable (Readings.h): the next hanzi with that reading.
// A text that another form reads as a different GB 2312 character carries
// that reading too (QueryResult::other), so that both programs can say how to
// type it: four digits that are also a 国标码's (5650 is 匾 as a 区位码, 中
// as 5650H), four hexadecimal digits that are also a code point (4E2D is 苇 as
// a 国标码, 中 as U+4E2D).
// A code is accepted for every cell that holds a GB 2312 character, whatever
// its form: 5601 is 亍. A refusal is a reason code and its numbers; each
// program words it (the window in Chinese, zonecode in cli/Explanation.cpp).

#include "Cp936.h"
#include "Gb2312.h"
#include "Readings.h"

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

enum class QueryForm : std::uint8_t {
    Nothing, // empty, or not readable as any form
    Character,
    ZoneCode, // 区位码
    NationalCode, // 国标码
    InternalCode, // 机内码
    HexCode, // hexadecimal whose bytes are neither of the two above
    Pinyin,
    CodePoint, // U+4E2D
};

enum class QueryRefusal : std::uint8_t {
    None,
    NothingTyped,
    Unreadable,
    // A character that GB 2312 lacks; QueryResult::gbk holds its code page 936
    // bytes, if it has any, and zone and position the cell of the grid they
    // name (0827 for ɑ), if any.
    NotInGb2312,
    // A 区位码 outside the grid; zone and position hold the numbers read.
    ZoneOutOfRange,
    PositionOutOfRange,
    ZoneAndPositionOutOfRange,
    // A number of more than four digits (70000), or too large for an
    // integer (2147483648): no 区位码, whatever its zone and position.
    NumberOutOfRange,
    // A cell of the grid without a GB 2312 character (CodeTable.h's states).
    GbkOnlyCell,
    UserDefinedCell,
    EmptyCell,
    // Hexadecimal whose two bytes (QueryResult::bytes) are neither both
    // 21..7E nor both A1..FE.
    BytesOutOfRange,
    // A pinyin syllable that no GB 2312 hanzi has with that tone.
    NoHanziWithReading,
    // Letters that no GB 2312 hanzi reads with any tone (xx): no syllable.
    NotASyllable,
    // U+ with a number above 10FFFF or a surrogate.
    NoSuchCodePoint,
};

// Another reading of the same text: its form and the GB 2312 cell it finds.
struct OtherReading
{
    QueryForm form = QueryForm::Nothing; // Nothing when there is none
    int zone = 0;
    int position = 0;
    // How to type it so that it reads so: "5650H", "U+4E2D".
    std::string spelling;
};

struct QueryResult
{
    QueryForm form = QueryForm::Nothing;
    QueryRefusal refusal = QueryRefusal::NothingTyped;
    // The cell found, or refused; for a 区位码 out of range the numbers read
    // (code / 100 and code % 100, negative for a negative code).
    int zone = 0;
    int position = 0;
    // For Character: what was typed, and its bytes in code page 936 (empty
    // when it has none).
    char32_t character = 0;
    Cp936Sequence gbk;
    // For the hexadecimal forms: the two bytes read, the high one first.
    std::array<unsigned char, 2> bytes{};
    // For Pinyin: the syllable as read, which of its hits this is (1 for the
    // first in code order), how many hanzi have it, and whether the search
    // came round past the last to find this one.
    PinyinSyllable syllable;
    int hit = 0;
    int hits = 0;
    bool cameRound = false;
    // What another form would find (see above).
    OtherReading other;

    bool accepted() const noexcept { return refusal == QueryRefusal::None; }
    // Whether zone and position name a cell of the grid, found or refused:
    // the window goes to it either way.
    bool atCell() const noexcept
    {
        return IsGridCell(zone, position)
               && (accepted() || refusal == QueryRefusal::GbkOnlyCell || refusal == QueryRefusal::UserDefinedCell
                   || refusal == QueryRefusal::EmptyCell || refusal == QueryRefusal::NotInGb2312);
    }
    // The 区位码 of the cell found, 0 when refused.
    std::uint16_t code() const noexcept
    {
        return accepted() ? static_cast<std::uint16_t>(JoinCode(zone, position)) : std::uint16_t(0);
    }
};

// Reads a query typed as UTF-8. For a pinyin syllable the hanzi found is the
// first after the code `after` in code order, going round (pass the code last
// found to step through all of them; 0 starts at the first).
QueryResult ReadQuery(std::string_view text, std::uint16_t after = 0);
