#pragma once

// The rows of the listing and the table: what one character becomes, 中(5448)
// or 中\tU+4E2D\t5448\t5650\tD6D0, and the rows --reverse writes. The
// listing's entry is inline, as TextConverter's loop writes one per
// character. Standard C++ only.

#include "Gb2312.h"
#include "Output.h"
#include "Utf8.h"

#include <array>
#include <cstddef>
#include <cstring>
#include <string>
#include <string_view>

// The columns of --table, tab-separated.
inline constexpr std::string_view TableHeader = "字符\t码位\t区位码\t国标码\t机内码\n";

// Whether a character would break a reader of the table or a line-based tool
// if it stood raw in a column: the controls (tab, CR, U+0085 among them), the
// double quote that opens a quoted field, and the line and paragraph
// separators. The table leaves its character column empty for them; messages
// escape them.
constexpr bool BreaksTextRow(char32_t c) noexcept
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == U'"' || c == 0x2028 || c == 0x2029;
}

// Whether a reader of text lines takes a character for a line end: LF, CR,
// and what Python's str.splitlines() and Unicode add (VT, FF, FS, GS, RS,
// U+0085, U+2028, U+2029). The listing writes these escaped, but for the LF
// or CR LF that ends a line of an input, so that one line in is one line out.
constexpr bool BreaksLine(char32_t c) noexcept
{
    return (c >= 0x0A && c <= 0x0D) || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Writes a character and a newline.
void WriteCharacterLine(Output &out, char32_t character);

// Writes one table row for a code point (a replaced invalid sequence is
// U+FFFD, which has no code).
void WriteTableRow(Output &out, char32_t character);

// Writes the table row of a code that --reverse refused: the text as typed,
// escaped (EscapedText.h), in the 区位码 column and the other columns empty,
// so that a reader of the table gets a row for every code.
void WriteRefusedRow(Output &out, std::string_view typed, Utf8Rule rule = Utf8Rule::Strict);

// "(5448)" for every code, "(无)" at 0: what follows a character in the
// listing, written as one 8-byte copy.
struct ListingSuffix
{
    char bytes[8];
    std::size_t size;
};
using ListingSuffixes = std::array<ListingSuffix, 9495>;
// The window's digits (102) and four (0102).
extern const ListingSuffixes WindowSuffixes;
extern const ListingSuffixes FourDigitSuffixes;

// How the listing writes what follows a character.
struct ListingStyle
{
    const ListingSuffixes *suffixes = &WindowSuffixes;
    const std::string *none = nullptr; // the text of --none, if given
};

// The listing's "(" + none + ")" for a character without a code, when
// --none asked for it, at p (reserved in out).
void WriteNoneSuffix(Output &out, char *p, const std::string &none);

// A character that ends lines for some reader, written as its escape: \n(无).
void WriteEscapedEntry(Output &out, char32_t character, ListingStyle style);

// Writes what follows a character with the code in the listing at p (room
// reserved for 16 bytes) and commits: "(5448)" or "(0102)", "(无)", or "(" +
// none + ")".
inline void WriteListingSuffix(Output &out, char *p, unsigned code, ListingStyle style)
{
    if (code == 0 && style.none) [[unlikely]]
        return WriteNoneSuffix(out, p, *style.none);
    const ListingSuffix &suffix = (*style.suffixes)[code];
    std::memcpy(p, suffix.bytes, sizeof suffix.bytes);
    out.commit(p + suffix.size);
}

// A character and what follows it, its UTF-8 copied from source (length
// bytes), or written from character where source is null (U+FFFD for an
// ill-formed sequence). Those that BreaksLine (none of which has a code) are
// written as their escapes. Inlined into the converter's loop, or the listing
// takes a quarter longer.
[[gnu::always_inline]] inline void WriteListingEntry(Output &out, char32_t character, const unsigned char *source,
                                                     std::size_t length, ListingStyle style)
{
    const unsigned code = Gb2312Code(character);
    if (code == 0 && BreaksLine(character)) [[unlikely]]
        return WriteEscapedEntry(out, character, style);
    char *p = out.reserve(16);
    if (source) {
        switch (length) {
        case 1: p[0] = static_cast<char>(source[0]); break;
        case 2: std::memcpy(p, source, 2); break;
        case 3: std::memcpy(p, source, 3); break;
        default: std::memcpy(p, source, 4); break;
        }
        p += length;
    } else {
        p = WriteUtf8(p, character);
    }
    WriteListingSuffix(out, p, code, style);
}

// One table row for a character, its UTF-8 as WriteListingEntry takes it;
// style.none stands in the 区位码 column of a character without a code.
void WriteTableRow(Output &out, char32_t character, const unsigned char *source, std::size_t length,
                   ListingStyle style);
