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
    return next != std::begin(EscapedRanges) && c <= std::prev(next)->second;
}

std::string EscapedText(std::string_view text, std::size_t limit, Utf8Rule rule)
{
    std::string escaped;
    escaped.reserve(std::min(text.size(), 4 * limit) + 4);
    auto p = reinterpret_cast<const unsigned char *>(text.data());
    const auto end = p + text.size();
    for (std::size_t count = 0; p < end; ++count) {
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
            if (c < 0x20 || c == 0x7F) {
                escaped += "\\x";
                escaped += HexText(c, 2, HexCase::Lower);
            } else if (c >= 0x80 && IsEscapedCharacter(c)) {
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
