#include "ZoneCodeStream.h"

#include "Gb2312.h"
#include "HexText.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The marker in UTF-8, three bytes.
struct Utf8Marker
{
    char bytes[4] = {};
    std::size_t size = 0;
};
constexpr Utf8Marker Marker = [] {
    Utf8Marker marker;
    marker.size = static_cast<std::size_t>(WriteUtf8(marker.bytes, NoCodeMarker) - marker.bytes);
    return marker;
}();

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

// What the bytes at the front are: a line end, or a sequence as ReadUtf8 has
// it; a CR or a sequence cut by the end of a chunk waits for the next one.
Step step(const unsigned char *p, const unsigned char *end, bool atEnd)
{
    const unsigned char lead = *p;
    if (lead == '\n')
        return {Step::Newline, 1};
    if (lead == '\r') {
        if (p + 1 == end)
            return atEnd ? Step{Step::Character, 1, U'\r'} : Step{Step::NeedMore, 0};
        if (p[1] == '\n')
            return {Step::CrLf, 2};
    }
    const Utf8Sequence sequence = ReadUtf8(p, end);
    switch (sequence.kind) {
    case Utf8Sequence::Character: return {Step::Character, sequence.length, sequence.character};
    case Utf8Sequence::Invalid: break;
    case Utf8Sequence::Cut:
        if (!atEnd)
            return {Step::NeedMore, 0};
        break;
    }
    return {Step::Invalid, sequence.length};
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
    return WriteUtf8(out, character);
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
        p = WriteUtf8(p, character);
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
    p = WriteHex(p, character, character > 0xFFFFF ? 6 : character > 0xFFFF ? 5 : 4);
    *p++ = '\t';
    if (const unsigned code = Gb2312Code(character)) {
        p = WriteZoneCode(p, code, 4);
        for (const unsigned offset : {NationalCodeOffset, InternalCodeOffset}) {
            *p++ = '\t';
            const auto bytes = ZoneCodeBytes(code, offset);
            p = WriteHex(p, bytes[0] * 0x100u + bytes[1], 4);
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
    char *p = WriteUtf8(out.reserve(5), character);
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
            escaped += HexText(bytes[i], 2, HexCase::Lower);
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
