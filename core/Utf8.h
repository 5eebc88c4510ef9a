#pragma once

// Unicode's encoding forms as both programs write and read them: UTF-8 for
// core/'s texts (zone titles, readings, messages), for what a user typed and
// for zonecode's streams; UTF-16's surrogate pairs for what Windows and
// "Unicode" text files hand over. Standard C++ only.

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

// Writes the UTF-8 of a code point at out (1 to 4 bytes); returns the end. A
// surrogate (U+D800..U+DFFF) gets the three-byte form that strict UTF-8
// forbids: how a lone one from UTF-16 is carried on (see Utf8Rule).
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

constexpr bool IsSurrogate(char32_t c) noexcept
{
    return c >= 0xD800 && c <= 0xDFFF;
}

// Which sequences a reader takes as characters. Strict is Unicode's UTF-8.
// Surrogates also takes the three-byte form of a surrogate code point
// (ED A0..BF 80..BF), the form WriteUtf8 gives a lone surrogate of UTF-16
// text, so that a reader can name it as the one code unit it was instead of
// three bad bytes.
enum class Utf8Rule : unsigned char { Strict, Surrogates };

// What the bytes at the front of UTF-8 text are.
struct Utf8Sequence
{
    enum Kind : unsigned char {
        Character, // a well-formed sequence of `length` bytes
        Invalid, // an ill-formed one: its maximal subpart, `length` bytes (1..3)
        Cut, // a well-formed beginning that the end of the bytes cuts off
    };
    Kind kind = Invalid;
    std::size_t length = 0;
    char32_t character = 0;
};

// Reads the sequence at the front of [p, end) (not empty) by Unicode's table
// of well-formed UTF-8 (chapter 3, table 3-7): an ill-formed sequence ends at
// the first byte that cannot continue it, so one bad byte never swallows the
// good character after it. Cut lets a stream wait for its next piece; at the
// real end those bytes are Invalid, of the same length.
constexpr Utf8Sequence ReadUtf8(const unsigned char *p, const unsigned char *end,
                                Utf8Rule rule = Utf8Rule::Strict) noexcept
{
    const unsigned char lead = *p;
    if (lead < 0x80)
        return {Utf8Sequence::Character, 1, lead};

    std::size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        value = lead & 0x0F;
        if (lead == 0xE0)
            low = 0xA0;
        else if (lead == 0xED && rule == Utf8Rule::Strict)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {Utf8Sequence::Invalid, 1};
    }

    for (std::size_t i = 1; i < length; ++i) {
        if (p + i == end)
            return {Utf8Sequence::Cut, i};
        const unsigned char byte = p[i];
        if (byte < low || byte > high)
            return {Utf8Sequence::Invalid, i};
        value = (value << 6) | (byte & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {Utf8Sequence::Character, length, value};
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
    const auto *begin = reinterpret_cast<const unsigned char *>(text.data());
    const Utf8Sequence sequence = ReadUtf8(begin, begin + text.size());
    if (sequence.kind != Utf8Sequence::Character)
        return std::nullopt;
    return Utf8Step{sequence.character, sequence.length};
}

// One code point read from the front of UTF-16 text (not empty): a pair of
// surrogates is one character of two units; a surrogate without its partner
// is itself, one unit long, for the caller to name or replace.
struct Utf16Step
{
    char32_t character = 0;
    std::size_t length = 0;
};

constexpr Utf16Step ReadUtf16(const char16_t *p, const char16_t *end) noexcept
{
    const char16_t unit = *p;
    if (unit >= 0xD800 && unit <= 0xDBFF && p + 1 != end && p[1] >= 0xDC00 && p[1] <= 0xDFFF)
        return {0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(p[1]) - 0xDC00), 2};
    return {unit, 1};
}

// Appends the UTF-16 of a code point: one unit, or a pair past U+FFFF.
inline void AppendUtf16(std::u16string &text, char32_t c)
{
    if (c >= 0x10000) {
        text += static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10));
        text += static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF));
    } else {
        text += static_cast<char16_t>(c);
    }
}

// UTF-16 text as UTF-8, a lone surrogate in the three-byte form that
// Utf8Rule::Surrogates reads back.
inline std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string utf8;
    utf8.reserve(text.size() * 3);
    const char16_t *p = text.data();
    const char16_t *const end = p + text.size();
    while (p != end) {
        const Utf16Step step = ReadUtf16(p, end);
        AppendUtf8(utf8, step.character);
        p += step.length;
    }
    return utf8;
}

// UTF-8 text as UTF-16, read by rule (so that what Utf16ToUtf8 made of a lone
// surrogate comes back as it was); each ill-formed sequence becomes U+FFFD.
inline std::u16string Utf8ToUtf16(std::string_view text, Utf8Rule rule = Utf8Rule::Strict)
{
    std::u16string utf16;
    utf16.reserve(text.size());
    const auto *p = reinterpret_cast<const unsigned char *>(text.data());
    const auto *const end = p + text.size();
    while (p != end) {
        const Utf8Sequence sequence = ReadUtf8(p, end, rule);
        AppendUtf16(utf16, sequence.kind == Utf8Sequence::Character ? sequence.character : 0xFFFD);
        p += sequence.length;
    }
    return utf16;
}

// UTF-8 read in pieces cut anywhere, as reads and writes hand it over: the
// bytes of a sequence cut by the end of one piece are kept, and completed by
// the next. The reader's own step is convert(begin, end, atEnd): it converts
// what is complete in [begin, end) and returns where the rest starts, a
// sequence cut by the end (at most three bytes; a reader of lines may also
// leave a CR that a LF could follow); at the end (atEnd) it takes everything.
class Utf8Carry
{
public:
    template <class Convert>
    void feed(std::string_view piece, Convert &&convert)
    {
        auto p = reinterpret_cast<const unsigned char *>(piece.data());
        const auto end = p + piece.size();
        if (m_carried > 0) {
            // What is carried is a valid beginning: complete it with the
            // bytes it needs, and it is used up whole by the next step.
            unsigned char joined[2 * sizeof m_carry];
            std::memcpy(joined, m_carry, m_carried);
            const std::size_t taken = std::min<std::size_t>(static_cast<std::size_t>(end - p), sizeof m_carry);
            std::memcpy(joined + m_carried, p, taken);
            const unsigned char *rest = convert(joined, joined + m_carried + taken, false);
            const auto used = static_cast<std::size_t>(rest - joined);
            if (used < m_carried) { // still incomplete: the piece was tiny
                m_carried += taken;
                std::memcpy(m_carry, joined, m_carried);
                return;
            }
            p += used - m_carried;
            m_carried = 0;
        }
        const unsigned char *rest = convert(p, end, false);
        m_carried = static_cast<std::size_t>(end - rest);
        std::memcpy(m_carry, rest, m_carried);
    }

    // Ends the text: what is carried is converted as the end.
    template <class Convert>
    void finish(Convert &&convert)
    {
        if (m_carried > 0) {
            const unsigned char *carry = m_carry;
            convert(carry, carry + m_carried, true);
            m_carried = 0;
        }
    }

private:
    unsigned char m_carry[4] = {};
    std::size_t m_carried = 0;
};
