#include "IntegerSyntax.h"

#include "HexText.h"

#include <type_traits>

namespace {

template <class Char>
IntegerScanner scan(std::basic_string_view<Char> text) noexcept
{
    IntegerScanner scanner;
    // Bytes compare as unsigned: 0xB0 is no digit, whatever char's sign.
    for (const Char c : text)
        scanner.feed(static_cast<char32_t>(static_cast<std::make_unsigned_t<Char>>(c)));
    return scanner;
}

} // namespace

void IntegerScanner::feed(char32_t c) noexcept
{
    switch (m_state) {
    case State::Spaces:
        if (c == U' ')
            return;
        if (c == U'+' || c == U'-') {
            m_negative = c == U'-';
            m_state = State::Start;
            return;
        }
        [[fallthrough]];
    case State::Start:
        if (c == U'$' || c == U'x' || c == U'X') {
            m_base = 16;
            m_state = State::Digits;
            return;
        }
        if (c == U'0') {
            // A digit, unless an x follows.
            m_digits = true;
            m_state = State::Zero;
            return;
        }
        m_state = State::Digits;
        break;
    case State::Zero:
        m_state = State::Digits;
        if (c == U'x' || c == U'X') {
            m_base = 16;
            m_digits = false;
            return;
        }
        break;
    case State::Digits: break;
    case State::Invalid: return;
    }

    // A letter's value is at least 10, no digit of a decimal number.
    const int digit = HexDigitValue(c);
    if (digit < 0 || static_cast<unsigned>(digit) >= m_base) {
        m_state = State::Invalid;
        return;
    }
    m_digits = true;
    // The magnitude never exceeds 2^31 before it is checked, so it cannot
    // overflow 64 bits; past the limit only the syntax is read on.
    if (!m_tooLarge) {
        m_magnitude = m_magnitude * m_base + static_cast<unsigned>(digit);
        m_tooLarge = m_magnitude > 2147483648ULL;
    }
}

std::optional<std::int32_t> IntegerScanner::value() const noexcept
{
    const std::uint64_t limit = m_negative ? 2147483648ULL : 2147483647ULL;
    if (!isNumberText() || m_tooLarge || m_magnitude > limit)
        return std::nullopt;
    return static_cast<std::int32_t>(m_negative ? -static_cast<std::int64_t>(m_magnitude)
                                                : static_cast<std::int64_t>(m_magnitude));
}

std::optional<std::int32_t> ParseInteger(std::u16string_view text) noexcept
{
    return scan(text).value();
}

std::optional<std::int32_t> ParseInteger(std::string_view text) noexcept
{
    return scan(text).value();
}

bool IsIntegerText(std::string_view text) noexcept
{
    return scan(text).isNumberText();
}

IntegerScanner ScanInteger(std::string_view text) noexcept
{
    return scan(text);
}
