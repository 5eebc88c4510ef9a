#pragma once

// UTF-8 for core/'s texts (zone titles, readings, messages) and for reading
// what a user typed. Standard C++ only.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// Writes the UTF-8 of a Unicode scalar value at out (1 to 4 bytes); returns
// the end.
constexpr char *WriteUtf8(char *out, char32_t c) noexcept
{
    if (c < 0x80) {
        *out++ = static_cast<char>(c);
    } else if (c < 0x800) {
        *out++ = static_cast<char>(0xC0 | (c >> 6));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        *out++ = static_cast<char>(0xE0 | (c >> 12));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    } else {
        *out++ = static_cast<char>(0xF0 | (c >> 18));
        *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        *out++ = static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
}

inline void AppendUtf8(std::string &text, char32_t c)
{
    char bytes[4];
    text.append(bytes, WriteUtf8(bytes, c));
}

// One code point read from the front of UTF-8 text, and how many bytes it took.
struct Utf8Step
{
    char32_t character = 0;
    std::size_t length = 0;
};

// The first code point of text, or nothing when text is empty or does not
// start with a well-formed sequence (overlong forms, surrogates and values
// past U+10FFFF are ill-formed).
constexpr std::optional<Utf8Step> DecodeUtf8(std::string_view text) noexcept
{
    if (text.empty())
        return std::nullopt;
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned lead = byte(0);
    if (lead < 0x80)
        return Utf8Step{lead, 1};
    // The sequence's length, the lead byte's payload and the smallest value
    // that needs this many bytes.
    std::size_t length = 0;
    char32_t character = 0;
    char32_t minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        character = lead & 0x1F;
        minimum = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        character = lead & 0x0F;
        minimum = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        character = lead & 0x07;
        minimum = 0x10000;
    } else {
        return std::nullopt;
    }
    if (text.size() < length)
        return std::nullopt;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return std::nullopt;
        character = character << 6 | (byte(i) & 0x3F);
    }
    if (character < minimum || character > 0x10FFFF || (character >= 0xD800 && character <= 0xDFFF))
        return std::nullopt;
    return Utf8Step{character, length};
}
