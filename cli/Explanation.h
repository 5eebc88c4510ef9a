#pragma once

// zonecode --explain: what a character or a code is in every form the exam
// asks for, with the arithmetic from one to the next. What was typed is read
// by core/'s query reader (CodeQuery.h), as the window's find box reads it.
// Standard C++ only.

#include <string>
#include <string_view>

// The explanation of what was typed, or the reason it is refused.
struct Explanation
{
    // A first line that says what the text was read as ("4036H: 国标码"),
    // then a block for the cell found (a block per hanzi for a pinyin
    // syllable): the character and its code point, the 区位码 with its zone
    // and position, the 国标码 and the 机内码, the exam's steps, the Mandarin
    // readings of a hanzi, and the glyph's offset in HZK16.
    std::string text;
    // Empty when explained: "zone 95 and position 96 are out of range 1–94".
    std::string refusal;
};

Explanation Explain(std::string_view typed);
