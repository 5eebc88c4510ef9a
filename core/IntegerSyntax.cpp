#include "IntegerSyntax.h"

namespace {

int digitValue(char32_t c, int base) noexcept
{
    if (c >= U'0' && c <= U'9')
        return static_cast<int>(c - U'0');
    if (base == 16) {
        if (c >= U'a' && c <= U'f')
            return static_cast<int>(c - U'a') + 10;
        if (c >= U'A' && c <= U'F')
            return static_cast<int>(c - U'A') + 10;
    }
    return -1;
}

// The value of text, or nothing; with anyRange, the syntax alone is checked
// and a number of any size gives 0.
template <class Char>
std::optional<std::int32_t> parse(std::basic_string_view<Char> text, bool anyRange = false) noexcept
{
    // Bytes compare as unsigned: 0xB0 is no digit, whatever char's sign.
    const auto at = [&](std::size_t i) {
        return static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(text[i]));
    };
    const std::size_t n = text.size();
    std::size_t i = 0;
    while (i < n && at(i) == U' ')
        ++i;

    bool negative = false;
    if (i < n && (at(i) == U'+' || at(i) == U'-')) {
        negative = at(i) == U'-';
        ++i;
    }

    int base = 10;
    if (i < n && (at(i) == U'$' || at(i) == U'x' || at(i) == U'X')) {
        base = 16;
        ++i;
    } else if (i + 1 < n && at(i) == U'0' && (at(i + 1) == U'x' || at(i + 1) == U'X')) {
        base = 16;
        i += 2;
    }
    if (i == n)
        return std::nullopt;

    // The magnitude never exceeds 2^31, so it cannot overflow 64 bits.
    const std::uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
    std::uint64_t magnitude = 0;
    for (; i < n; ++i) {
        const int digit = digitValue(at(i), base);
        if (digit < 0)
            return std::nullopt;
        if (anyRange)
            continue;
        magnitude = magnitude * static_cast<unsigned>(base) + static_cast<unsigned>(digit);
        if (magnitude > limit)
            return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? -static_cast<std::int64_t>(magnitude)
                                              : static_cast<std::int64_t>(magnitude));
}

} // namespace

std::optional<std::int32_t> ParseInteger(std::u16string_view text) noexcept
{
    return parse(text);
}

std::optional<std::int32_t> ParseInteger(std::string_view text) noexcept
{
    return parse(text);
}

bool IsIntegerText(std::string_view text) noexcept
{
    return parse(text, true).has_value();
}
