/*
 * Makes outside text printable in two ways. EscapedText writes a C-like escaped form that is cut
 * after a number of characters. QuotedName leaves a name as typed unless some character in it is
 * not plain, and then quotes the whole name for a shell. Both read UTF-8 through ReadUtf8 and
 * treat each byte of an ill-formed sequence on its own. Both send characters past ASCII to
 * IsEscapedCharacter, which searches the sorted ranges of the included table.
 */
#include "EscapedText.h"

#include "HexText.h"

#include <algorithm>
#include <utility>

namespace {

#include "escaped-characters.inc"

} // namespace

bool IsEscapedCharacter(char32_t c) noexcept
{
    // The ranges are in order and apart: the one that could hold c is the
    // last whose first code point is not past it.
    const auto *next = std::upper_bound(std::begin(EscapedRanges), std::end(EscapedRanges), c,
                                        [](char32_t value, const auto &range) { return value < range.first; });
    // Take ranges [10, 20] and [30, 40]. For c = 35 the search finds [30, 40], so c is escaped.
    // For c = 25 it finds [10, 20], but 25 lies past 20. For c = 5, next stays at the start, so no
    // range can hold it.
    return next != std::begin(EscapedRanges) && c <= std::prev(next)->second;
}

std::string QuotedName(std::string_view name, Utf8Rule rule)
{
    // Plain means a well-formed character that is not an ASCII control, DEL or an escaped
    // character. The quote and the backslash count as plain, so a name holding only those besides
    // plain text is returned unquoted.
    const auto plain = [](const Utf8Sequence &sequence) {
        const char32_t c = sequence.character;
        return sequence.kind == Utf8Sequence::Character && c >= 0x20 && c != 0x7F
               && !(c >= 0x80 && IsEscapedCharacter(c));
    };
    const auto *const begin = reinterpret_cast<const unsigned char *>(name.data());
    const auto *const end = begin + name.size();
    const auto *p = begin;
    while (p < end) {
        const Utf8Sequence sequence = ReadUtf8(p, end, rule);
        if (!plain(sequence))
            break;
        p += sequence.length;
    }
    // Every sequence was plain, and an empty name counts too, so the name is returned untouched.
    if (p == end)
        return std::string(name);

    std::string quoted;
    bool inQuotes = false; // '...'
    bool inEscapes = false; // $'...'
    for (p = begin; p < end;) {
        Utf8Sequence sequence = ReadUtf8(p, end, rule);
        if (sequence.kind != Utf8Sequence::Character)
            sequence.length = 1; // one bad byte at a time
        if (plain(sequence)) {
            if (inEscapes)
                quoted += '\'';
            inEscapes = false;
            if (!inQuotes)
                quoted += '\'';
            inQuotes = true;
            // A quote cannot be written inside '...', so it closes the quotes, adds \' and reopens
            // them. For example, a'b followed by LF becomes 'a'\''b'$'\n'.
            if (*p == '\'')
                quoted += "'\\''";
            else
                quoted.append(reinterpret_cast<const char *>(p), sequence.length);
        } else {
            if (inQuotes)
                quoted += '\'';
            inQuotes = false;
            if (!inEscapes)
                quoted += "$'";
            inEscapes = true;
            constexpr std::string_view Named = "\a\b\t\n\v\f\r";
            const std::size_t at = sequence.length == 1 ? Named.find(static_cast<char>(*p)) : std::string_view::npos;
            if (at != std::string_view::npos && *p != 0) {
                quoted += '\\';
                quoted += "abtnvfr"[at];
            } else {
                // Each byte becomes three octal digits, starting from its top two bits. For
                // example, 0xE2 is 226, which gives 3, 4 and 2, so it is written as \342.
                for (std::size_t i = 0; i < sequence.length; ++i) {
                    const unsigned byte = p[i];
                    quoted += '\\';
                    quoted += static_cast<char>('0' + (byte >> 6));
                    quoted += static_cast<char>('0' + ((byte >> 3) & 7));
                    quoted += static_cast<char>('0' + (byte & 7));
                }
            }
        }
        p += sequence.length;
    }
    // Closes whichever of the two quotings is still open.
    if (inQuotes || inEscapes)
        quoted += '\'';
    return quoted;
}

std::string EscapedText(std::string_view text, std::size_t limit, Utf8Rule rule)
{
    std::string escaped;
    // Leaves room for the usual case, where little is escaped, capped at four bytes per echoed
    // character plus a few for the ellipsis.
    escaped.reserve(std::min(text.size(), 4 * limit) + 4);
    auto p = reinterpret_cast<const unsigned char *>(text.data());
    const auto end = p + text.size();
    for (std::size_t count = 0; p < end; ++count) {
        // Checked only while text remains, so a text of exactly limit characters gets no ellipsis.
        // A limit of 0 turns any non-empty text into the ellipsis alone.
        if (count == limit) {
            escaped += "…";
            break;
        }
        Utf8Sequence sequence = ReadUtf8(p, end, rule);
        if (sequence.kind != Utf8Sequence::Character) {
            // One byte at a time, each counted: a long run of bad bytes is
            // cut like any other text.
            escaped += "\\x";
            escaped += HexText(*p, 2, HexCase::Lower);
            ++p;
            continue;
        }
        const char32_t c = sequence.character;
        switch (c) {
        case U'\\': escaped += "\\\\"; break;
        case U'\'': escaped += "\\'"; break;
        case U'"': escaped += "\\\""; break;
        case U'\t': escaped += "\\t"; break;
        case U'\r': escaped += "\\r"; break;
        case U'\n': escaped += "\\n"; break;
        default:
            // The other ASCII controls and DEL are written as two lowercase hex digits, so ESC
            // (0x1B) becomes \x1b.
            if (c < 0x20 || c == 0x7F) {
                escaped += "\\x";
                escaped += HexText(c, 2, HexCase::Lower);
            } else if (c >= 0x80 && IsEscapedCharacter(c)) {
                // Four digits cover code points up to U+FFFF; a character past that takes \U and
                // eight digits.
                escaped += c > 0xFFFF ? "\\U" : "\\u";
                escaped += HexText(c, c > 0xFFFF ? 8 : 4);
            } else {
                escaped.append(reinterpret_cast<const char *>(p), sequence.length);
            }
        }
        p += sequence.length;
    }
    return escaped;
}
