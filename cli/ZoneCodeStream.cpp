#include "ZoneCodeStream.h"

#include "Gb2312.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <unistd.h>

namespace {

constexpr char Marker[] = "无";
constexpr char HexDigits[] = "0123456789ABCDEF";

char *writeDecimal(char *out, unsigned value, int minimumDigits)
{
    char digits[10];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + value % 10);
        value /= 10;
    } while (value != 0 || count < minimumDigits);
    while (count > 0)
        *out++ = digits[--count];
    return out;
}

char *writeHexByte(char *out, unsigned byte)
{
    *out++ = HexDigits[(byte >> 4) & 0xF];
    *out++ = HexDigits[byte & 0xF];
    return out;
}

char *writeUtf8(char *out, char32_t c)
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

void Output::write(const char *data, std::size_t size)
{
    if (size > sizeof m_buffer - m_used) {
        flush();
        if (size > sizeof m_buffer) {
            // Large blocks go straight through.
            writeAll(data, size);
            return;
        }
    }
    std::memcpy(m_buffer + m_used, data, size);
    m_used += size;
}

bool Output::flush()
{
    writeAll(m_buffer, m_used);
    m_used = 0;
    return !m_failed;
}

void Output::writeAll(const char *data, std::size_t size)
{
    std::size_t done = 0;
    while (!m_failed && done < size) {
        const ssize_t written = ::write(m_fd, data + done, size - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            m_failed = true;
            m_errno = errno;
            break;
        }
        done += static_cast<std::size_t>(written);
    }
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
    suffixes[0] = {{'(', Marker[0], Marker[1], Marker[2], ')'}, 5};
    for (unsigned code = 1; code < suffixes.size(); ++code) {
        Suffix &suffix = suffixes[code];
        char digits[4] = {};
        int count = 0;
        for (unsigned value = code; value != 0; value /= 10)
            digits[count++] = static_cast<char>('0' + value % 10);
        suffix.bytes[0] = '(';
        for (int i = 0; i < count; ++i)
            suffix.bytes[1 + i] = digits[count - 1 - i];
        suffix.bytes[1 + count] = ')';
        suffix.size = static_cast<std::size_t>(count) + 2;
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
    // A control character would break the row (a tab, a newline) or the
    // terminal; its code point column names it.
    const bool control = character < 0x20 || (character >= 0x7F && character < 0xA0);
    if (!control)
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
        const unsigned zone = code / 100;
        const unsigned position = code % 100;
        p = writeDecimal(p, code, 4);
        *p++ = '\t';
        // 国标码: the standard's own two bytes, zone and position + 0x20.
        p = writeHexByte(p, zone + 0x20);
        p = writeHexByte(p, position + 0x20);
        *p++ = '\t';
        // 机内码: the EUC-CN bytes, zone and position + 0xA0.
        p = writeHexByte(p, zone + 0xA0);
        p = writeHexByte(p, position + 0xA0);
    } else {
        p = writeText(p, Marker, sizeof Marker - 1);
        p = writeText(p, "\t\t", 2);
    }
    *p++ = '\n';
    out.commit(p);
}

} // namespace

void WriteListingEntry(Output &out, char32_t character)
{
    listingEntry(out, character, nullptr, 0);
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

void Utf8Converter::feed(QByteArrayView chunk)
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
                m_onInvalid(m_line, m_lineOffset + 1, QByteArrayView(p, static_cast<qsizetype>(s.length)));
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
