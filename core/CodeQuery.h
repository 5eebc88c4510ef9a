#pragma once

// What a user types to find a cell of the code table: the window's find box
// and zonecode --explain read it with the one function here, so both accept
// and refuse the same texts for the same reasons. Standard C++ only.
//
// Read in this order (spaces and tabs around the text are ignored):
//   - one character, but an ASCII letter or digit: that character;
//   - hexadecimal with an H or h suffix or a 0x prefix (5650H, 0xD6D0), or
//     exactly four hexadecimal digits with a letter A-F among them (B3A3):
//     a 国标码 when both bytes are 21..7E, a 机内码 when both are A1..FE;
//   - anything else the window's integer syntax takes (5448, 0102, $641;
//     IntegerSyntax.h): a 区位码, so digits only are always one;
//   - a pinyin syllable (Readings.h): the next hanzi with that reading.
// A code is accepted for every cell that holds a GB 2312 character, whatever
// its form: 5601 is 亍. The refusals carry their numbers, so that the window
// can word them in Chinese; QueryRefusalText words them for the command line.

#include "Cp936.h"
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
};

enum class QueryRefusal : std::uint8_t {
    None,
    NothingTyped,
    Unreadable,
    // A character that GB 2312 lacks; QueryResult::gbk holds its code page 936
    // bytes, if it has any.
    NotInGb2312,
    // A 区位码 outside the grid; zone and position hold the numbers read.
    ZoneOutOfRange,
    PositionOutOfRange,
    ZoneAndPositionOutOfRange,
    // A cell of the grid without a GB 2312 character (CodeTable.h's states).
    GbkOnlyCell,
    UserDefinedCell,
    EmptyCell,
    // Hexadecimal whose two bytes (QueryResult::bytes) are neither both
    // 21..7E nor both A1..FE.
    BytesOutOfRange,
    // A pinyin syllable that no GB 2312 hanzi has.
    NoHanziWithReading,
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
    // For Pinyin: the syllable as read.
    PinyinSyllable syllable;

    bool accepted() const noexcept { return refusal == QueryRefusal::None; }
    // The 区位码 of the cell found, 0 when refused.
    std::uint16_t code() const noexcept
    {
        return accepted() ? static_cast<std::uint16_t>(zone * 100 + position) : std::uint16_t(0);
    }
};

// Reads a query typed as UTF-8. For a pinyin syllable the hanzi found is the
// first after the code `after` in code order, going round (pass the code last
// found to step through all of them; 0 starts at the first).
QueryResult ReadQuery(std::string_view text, std::uint16_t after = 0);

// What the query was read as, for the command line: "character", "区位码",
// "国标码", "机内码", "hexadecimal code", "pinyin", or "nothing".
std::string_view QueryFormName(QueryForm form) noexcept;

// Why a query was refused, a short English text without the query itself
// ("position 96 is out of range 1–94", "a GBK-only cell, not GB 2312"); the
// caller puts the query, escaped as its output needs, and ": " in front.
// Empty for an accepted query.
std::string QueryRefusalText(const QueryResult &result);
