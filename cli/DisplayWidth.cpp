#include "DisplayWidth.h"

#include "Utf8.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace {

#include "wide-characters.inc"

} // namespace

bool IsWideCharacter(char32_t c) noexcept
{
    // The last range whose first code point is not past c is the one that
    // could hold it.
    const auto *next = std::upper_bound(std::begin(WideRanges), std::end(WideRanges), c,
                                        [](char32_t value, const auto &range) { return value < range.first; });
    return next != std::begin(WideRanges) && c <= std::prev(next)->second;
}

std::size_t DisplayWidth(std::string_view utf8) noexcept
{
    std::size_t columns = 0;
    const auto *p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto *const end = p + utf8.size();
    while (p < end) {
        const Utf8Sequence sequence = ReadUtf8(p, end);
        columns += sequence.kind == Utf8Sequence::Character && IsWideCharacter(sequence.character) ? 2 : 1;
        p += sequence.length;
    }
    return columns;
}
