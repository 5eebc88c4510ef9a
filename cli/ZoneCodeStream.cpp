#include "ZoneCodeStream.h"

#include "Gb2312.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstring>

namespace {

constexpr char HexDigits[] = "0123456789ABCDEF";

constexpr char *writeUtf8(char *out, char32_t c)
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

// The marker in UTF-8, three bytes.
struct Utf8Marker
{
    char bytes[4] = {};
    std::size_t size = 0;
};
constexpr Utf8Marker Marker = [] {
    Utf8Marker marker;
    marker.size = static_cast<std::size_t>(writeUtf8(marker.bytes, NoCodeMarker) - marker.bytes);
    return marker;
}();

char *writeHexByte(char *out, unsigned byte)
{
    *out++ = HexDigits[(byte >> 4) & 0xF];
    *out++ = HexDigits[byte & 0xF];
    return out;
}

char *writeText(char *out, const char *text, std::size_t size)
{
    std::memcpy(out, text, size);
    return out + size;
}

// One step of decoding: what the bytes at the front are.
struct Step
{
    enum Kind { NeedMore, Character, Invalid, Newline, CrLf } kind;
    std::size_t length;
    char32_t character = 0;
};

// Unicode's table of well-formed UTF-8 (chapter 3, table 3-7). An ill-formed
// sequence ends at the first byte that cannot continue it (its maximal
// subpart), so one bad byte never swallows the good character after it.
Step step(const unsigned char *p, const unsigned char *end, bool atEnd)
{
    const unsigned char lead = *p;
    if (lead < 0x80) {
        if (lead == '\n')
            return {Step::Newline, 1};
        if (lead == '\r') {
            if (p + 1 == end)
                return atEnd ? Step{Step::Character, 1, U'\r'} : Step{Step::NeedMore, 0};
            if (p[1] == '\n')
                return {Step::CrLf, 2};
        }
        return {Step::Character, 1, lead};
    }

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
        else if (lead == 0xED)
            high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        value = lead & 0x07;
        if (lead == 0xF0)
            low = 0x90;
        else if (lead == 0xF4)
            high = 0x8F;
    } else {
        return {Step::Invalid, 1};
    }

    for (std::size_t i = 1; i < length; ++i) {
        if (p + i == end)
            return atEnd ? Step{Step::Invalid, i} : Step{Step::NeedMore, 0};
        const unsigned char byte = p[i];
        if (byte < low || byte > high)
            return {Step::Invalid, i};
        value = (value << 6) | (byte & 0x3F);
        low = 0x80;
        high = 0xBF;
    }
    return {Step::Character, length, value};
}

} // namespace

void Output::write(std::string_view bytes)
{
    if (bytes.size() > sizeof m_buffer - m_used) {
        flush();
        if (bytes.size() > sizeof m_buffer) {
            // Large blocks go straight through.
            send(bytes);
            return;
        }
    }
    std::memcpy(m_buffer + m_used, bytes.data(), bytes.size());
    m_used += bytes.size();
}

bool Output::flush()
{
    send(std::string_view(m_buffer, m_used));
    m_used = 0;
    return !failed();
}

void Output::send(std::string_view bytes)
{
    if (m_error == 0 && !bytes.empty())
        m_error = m_sink(bytes);
}

namespace {

// The character as written in the output: its own UTF-8, or U+FFFD for an
// ill-formed sequence (source is null then).
char *writeCharacter(char *out, char32_t character, const unsigned char *source, std::size_t length)
{
    if (source)
        return writeText(out, reinterpret_cast<const char *>(source), length);
    return writeUtf8(out, character);
}

// "(5448)" for every code, "(无)" at 0: what follows a character in the
// listing, written as one 8-byte copy.
struct Suffix
{
    char bytes[8];
    std::size_t size;
};

constexpr std::array<Suffix, 9495> buildSuffixes()
{
    std::array<Suffix, 9495> suffixes{};
    suffixes[0] = {{'(', Marker.bytes[0], Marker.bytes[1], Marker.bytes[2], ')'}, Marker.size + 2};
    for (unsigned code = 1; code < suffixes.size(); ++code) {
        Suffix &suffix = suffixes[code];
        suffix.bytes[0] = '(';
        char *end = WriteZoneCode(suffix.bytes + 1, code);
        *end++ = ')';
        suffix.size = static_cast<std::size_t>(end - suffix.bytes);
    }
    return suffixes;
}

constexpr std::array<Suffix, 9495> Suffixes = buildSuffixes();

void listingEntry(Output &out, char32_t character, const unsigned char *source, std::size_t length)
{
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
        p = writeUtf8(p, character);
    }
    const Suffix &suffix = Suffixes[Gb2312Code(character)];
    std::memcpy(p, suffix.bytes, sizeof suffix.bytes);
    out.commit(p + suffix.size);
}

void tableRow(Output &out, char32_t character, const unsigned char *source, std::size_t length)
{
    char *p = out.reserve(48);
    // The code point column names a character that would break the row.
    if (!BreaksTextRow(character))
        p = writeCharacter(p, character, source, length);
    p = writeText(p, "\tU+", 3);
    if (character > 0xFFFF) {
        if (character > 0xFFFFF)
            *p++ = HexDigits[(character >> 20) & 0xF];
        *p++ = HexDigits[(character >> 16) & 0xF];
    }
    p = writeHexByte(p, (character >> 8) & 0xFF);
    p = writeHexByte(p, character & 0xFF);
    *p++ = '\t';
    if (const unsigned code = Gb2312Code(character)) {
        p = WriteZoneCode(p, code, 4);
        for (const unsigned offset : {NationalCodeOffset, InternalCodeOffset}) {
            *p++ = '\t';
            for (const unsigned char byte : ZoneCodeBytes(code, offset))
                p = writeHexByte(p, byte);
        }
    } else {
        p = writeText(p, Marker.bytes, Marker.size);
        p = writeText(p, "\t\t", 2);
    }
    *p++ = '\n';
    out.commit(p);
}

} // namespace

void WriteCharacterLine(Output &out, char32_t character)
{
    char *p = writeUtf8(out.reserve(5), character);
    *p++ = '\n';
    out.commit(p);
}

void WriteTableRow(Output &out, char32_t character)
{
    tableRow(out, character, nullptr, 0);
}

Utf8Converter::Utf8Converter(Output &out, Form form, InvalidHandler onInvalid)
    : m_out(out)
    , m_form(form)
    , m_onInvalid(std::move(onInvalid))
{
}

void Utf8Converter::feed(std::string_view chunk)
{
    auto p = reinterpret_cast<const unsigned char *>(chunk.data());
    const auto end = p + chunk.size();
    if (m_carried > 0) {
        // A sequence cut by the previous chunk's end: complete it with the
        // bytes it needs. What is carried is always a valid beginning, so it
        // is used up whole by the next step.
        unsigned char joined[8];
        std::memcpy(joined, m_carry, m_carried);
        const std::size_t taken = std::min<std::size_t>(static_cast<std::size_t>(end - p), 4);
        std::memcpy(joined + m_carried, p, taken);
        const unsigned char *rest = convert(joined, joined + m_carried + taken, false);
        const std::size_t used = static_cast<std::size_t>(rest - joined);
        if (used < m_carried) { // still incomplete: the chunk was tiny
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

void Utf8Converter::finish()
{
    if (m_carried > 0) {
        const unsigned char *carry = m_carry;
        convert(carry, carry + m_carried, true);
        m_carried = 0;
    }
    if (m_lineOpen)
        endLine(false);
}

const unsigned char *Utf8Converter::convert(const unsigned char *p, const unsigned char *end, bool atEnd)
{
    while (p < end) {
        const Step s = step(p, end, atEnd);
        switch (s.kind) {
        case Step::NeedMore: return p;
        case Step::Character: character(s.character, p, s.length); break;
        case Step::Invalid:
            ++m_invalid;
            if (m_onInvalid)
                m_onInvalid(m_line, m_lineOffset + 1, std::string_view(reinterpret_cast<const char *>(p), s.length));
            character(0xFFFD, nullptr, 0);
            break;
        case Step::Newline:
        case Step::CrLf:
            endLine(s.kind == Step::CrLf);
            p += s.length;
            continue;
        }
        p += s.length;
        m_lineOffset += s.length;
    }
    return p;
}

void Utf8Converter::character(char32_t character, const unsigned char *source, std::size_t length)
{
    m_lineOpen = true;
    if (m_form == Form::Listing)
        listingEntry(m_out, character, source, length);
    else
        tableRow(m_out, character, source, length);
}

void Utf8Converter::endLine(bool crlf)
{
    if (m_form == Form::Listing) {
        if (crlf)
            m_out.put('\r');
        m_out.put('\n');
    }
    ++m_line;
    m_lineOffset = 0;
    m_lineOpen = false;
}

std::string EscapedText(std::string_view text)
{
    std::string escaped;
    escaped.reserve(text.size());
    const auto escapeBytes = [&](const unsigned char *bytes, std::size_t length) {
        for (std::size_t i = 0; i < length; ++i) {
            escaped += "\\x";
            escaped += static_cast<char>(std::tolower(HexDigits[bytes[i] >> 4]));
            escaped += static_cast<char>(std::tolower(HexDigits[bytes[i] & 0xF]));
        }
    };
    auto p = reinterpret_cast<const unsigned char *>(text.data());
    const auto end = p + text.size();
    while (p < end) {
        const Step s = step(p, end, true);
        const char32_t c = s.kind == Step::Character ? s.character : s.kind == Step::CrLf ? U'\r' : U'\n';
        const std::size_t length = s.kind == Step::CrLf ? 1 : s.length;
        if (s.kind == Step::Invalid)
            escapeBytes(p, length);
        else if (c == U'\\')
            escaped += "\\\\";
        else if (c == U'\t')
            escaped += "\\t";
        else if (c == U'\r')
            escaped += "\\r";
        else if (c == U'\n')
            escaped += "\\n";
        else if (BreaksTextRow(c) && c != U'"')
            escapeBytes(p, length);
        else
            escaped.append(reinterpret_cast<const char *>(p), length);
        p += length;
    }
    return escaped;
}
