#pragma once

// The window's rules for reading a number typed as a code, in standard C++
// so that zonecode reads codes exactly as the window does without Qt.

#include <cstdint>
#include <optional>
#include <string_view>

// Reads a number a character at a time by the rules of ParseInteger, in
// constant memory, however long the text: what zonecode needs for a line of
// standard input it must not hold whole. ParseInteger is this, fed a whole
// text.
class IntegerScanner
{
public:
    void feed(char32_t c) noexcept;

    // The number the text fed so far is, or nothing when it is none or does
    // not fit in 32 bits.
    std::optional<std::int32_t> value() const noexcept;
    // Whether the text fed so far is written as a number, whatever its size:
    // 2147483648 is, though it does not fit.
    bool isNumberText() const noexcept { return (m_state == State::Digits || m_state == State::Zero) && m_digits; }

private:
    enum class State : std::uint8_t {
        Spaces, // leading spaces, before anything else
        Start, // after the sign: a prefix or the first digit
        Zero, // a first 0, which an x makes the prefix 0x
        Digits,
        Invalid,
    };
    State m_state = State::Spaces;
    bool m_negative = false;
    bool m_digits = false; // a digit has been read
    bool m_tooLarge = false;
    unsigned m_base = 10;
    std::uint64_t m_magnitude = 0;
};

// Parses a signed 32-bit integer: spaces (U+0020) may lead; then an optional
// '+' or '-'; then decimal digits, or hexadecimal digits after "$", "x", "X",
// "0x" or "0X". Nothing may follow. Returns nothing for any other text.
std::optional<std::int32_t> ParseInteger(std::u16string_view text) noexcept;
// The same rules on UTF-8 bytes: every byte they accept is ASCII, so any
// other byte (an invalid one included) makes the text no number.
std::optional<std::int32_t> ParseInteger(std::string_view text) noexcept;
// Whether the text is written as ParseInteger reads a number, whatever its
// size: 2147483648 is, though it does not fit.
bool IsIntegerText(std::string_view text) noexcept;
// The scanner fed the whole of a UTF-8 text.
IntegerScanner ScanInteger(std::string_view text) noexcept;
