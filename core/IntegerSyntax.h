#pragma once

// The window's rules for reading a number typed as a code, in standard C++
// so that zonecode reads codes exactly as the window does without Qt.

#include <cstdint>
#include <optional>
#include <type_traits>
#include <string_view>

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
