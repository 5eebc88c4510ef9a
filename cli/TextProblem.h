#pragma once

// What an input held that is no character, and where: what the readers of
// text (TextConverter, InputText, the audit) report and the messages word.
// Standard C++ only.

#include <cstdint>
#include <string>
#include <string_view>

// Where a problem lies in an input: the line from 1, and the byte from 1
// within that line (within the whole text for an argument, which is one line).
struct TextPlace
{
    std::uint64_t line = 1;
    std::uint64_t byte = 1;
};

// A sequence of an input that is no character: it is listed as one U+FFFD
// entry, and its bytes (or the UTF-16 unit) are reported.
struct TextProblem
{
    enum Kind : unsigned char {
        InvalidUtf8, // an ill-formed UTF-8 sequence (its maximal subpart)
        LoneSurrogate, // half of a UTF-16 pair without the other (unit)
        InvalidGbk, // a lead byte of code page 936 without its trail byte
        InvalidUtf16, // a last byte short of a UTF-16 unit
    };
    Kind kind = InvalidUtf8;
    TextPlace place;
    std::string_view bytes;
    char16_t unit = 0;
};

// What a problem is: "invalid UTF-8 (e4 b8)", "lone surrogate U+D800",
// "invalid GBK (81)", "incomplete UTF-16 (41)". In English for what scripts
// read (the findings of --check), in the user's language for a message.
std::string TextProblemText(const TextProblem &problem);
std::string TextProblemMessage(const TextProblem &problem);
