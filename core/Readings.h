#pragma once

// The Mandarin readings of the 6,763 GB 2312 hanzi (zones 16..87) and the
// search of the code table by pinyin. The readings are those of the 2013
// standard dictionary as Unihan records them (kTGHZ2013), else of Xiandai
// Hanyu Cidian (kXHC1983), else Unihan's kMandarin, so every hanzi has at
// least one: core/make-readings-table generates them into one block of text
// with an offset per cell, built at compile time. Standard C++ only.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

// A pinyin syllable reduced to what a search compares: its letters and its
// tone. zhōng, Zhong1 and ZHŌNG are the same; lü, lv, lu: and lǘ differ from
// lu; after j, q, x and y the ü is written u, as pinyin writes it (jv is ju),
// and lue and nue, which Mandarin lacks, are lüe and nüe as input methods
// read them.
struct PinyinSyllable
{
    // Lower-case ASCII, ü as 'v', NUL after the last letter (at most six).
    std::array<char, 7> letters{};
    // 1..4, 5 for the neutral tone, 0 when none was given.
    std::uint8_t tone = 0;

    std::string_view spelling() const noexcept { return std::string_view(letters.data()); }
    friend constexpr bool operator==(const PinyinSyllable &, const PinyinSyllable &) noexcept = default;
};

// Reads one syllable as a user types it: letters (either case), a tone mark on
// a vowel (precomposed or combining), or a tone number 1..5 at the end (both
// only when they agree); ü as ü, v or u:. Nothing for anything else, such as
// two syllables, digits inside, or more than six letters.
std::optional<PinyinSyllable> ParsePinyin(std::string_view text) noexcept;

// The readings of the hanzi at zone, position (16..87, 1..94) as UTF-8 with
// tone marks, space-separated, in the dictionary's order: "zhōng zhòng" for
// 5448. Empty for any other cell.
std::string_view HanziReadings(int zone, int position) noexcept;

// The readings of a GB 2312 hanzi; empty for any other character.
std::string_view HanziReadings(char32_t character) noexcept;

// Whether one of the readings (as HanziReadings gives them) is the syllable;
// a syllable without a tone matches every tone, a reading without a mark has
// the neutral tone 5.
bool HasReading(std::string_view readings, const PinyinSyllable &syllable) noexcept;

// The zone-position code of the first GB 2312 hanzi in code order after
// `after` that has the syllable among its readings, going round past 8794 to
// 1601 (so `after` itself comes last); 0 when no hanzi has it. After 0 (or any
// code below 1601) the search starts at 1601.
std::uint16_t NextHanziWithReading(const PinyinSyllable &syllable, std::uint16_t after = 0) noexcept;
