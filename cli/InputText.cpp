#include "InputText.h"

#include "Cp936.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

struct ByteOrderMark
{
    std::string_view bytes;
    InputEncoding encoding;
};

constexpr std::array<ByteOrderMark, 3> ByteOrderMarks = {{
    {"\xEF\xBB\xBF", InputEncoding::Utf8},
    {"\xFF\xFE", InputEncoding::Utf16LE},
    {"\xFE\xFF", InputEncoding::Utf16BE},
}};

// Input is converted and handed on in slices of this size, so that what waits
// between the two (the UTF-8, the problems not yet found) stays small.
constexpr std::size_t Slice = 4096;

constexpr char Marker = '\xFF';

bool readsAsUtf8(const unsigned char *p, const unsigned char *end, bool ended) noexcept
{
    while (p < end) {
        const Utf8Sequence sequence = ReadUtf8(p, end);
        if (sequence.kind == Utf8Sequence::Cut)
            return !ended; // the rest of it lies past the block
        if (sequence.kind == Utf8Sequence::Invalid)
            return false;
        p += sequence.length;
    }
    return true;
}

bool readsAsGbk(const unsigned char *p, const unsigned char *end, bool ended) noexcept
{
    bool pair = false;
    while (p < end) {
        const unsigned char byte = *p;
        if (byte < 0x80) {
            ++p;
            continue;
        }
        if (!IsCp936LeadByte(byte))
            return false; // 80 or FF alone
        if (p + 1 == end)
            return pair && !ended;
        const char16_t character = Cp936Character(byte, p[1]);
        if (character == 0 || IsPrivateUse(character))
            return false;
        pair = true;
        p += 2;
    }
    return pair;
}

bool readsAsUtf16(const unsigned char *begin, const unsigned char *end, bool little, bool ended) noexcept
{
    const auto size = static_cast<std::size_t>(end - begin);
    // More of its NULs are the high byte of a unit (ASCII, a line end) than
    // the low one (U+4E00, U+DC00): at odd places in little-endian order.
    std::size_t high = 0;
    std::size_t low = 0;
    for (std::size_t i = 0; i < size; ++i) {
        if (begin[i] == 0)
            ++((i % 2 == 1) == little ? high : low);
    }
    if (high <= low)
        return false;
    const std::size_t units = size / 2;
    const auto unitAt = [&](std::size_t i) {
        const unsigned char *at = begin + 2 * i;
        return static_cast<char16_t>(little ? at[0] | at[1] << 8 : at[0] << 8 | at[1]);
    };
    for (std::size_t i = 0; i < units; ++i) {
        const char16_t unit = unitAt(i);
        if (unit == 0 || (unit >= 0xDC00 && unit <= 0xDFFF))
            return false;
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (i + 1 == units)
                return !ended; // its partner lies past the block
            const char16_t next = unitAt(i + 1);
            if (next < 0xDC00 || next > 0xDFFF)
                return false;
            ++i;
        }
    }
    return size % 2 == 0 || !ended;
}

} // namespace

InputEncoding GuessEncoding(std::string_view head, bool ended) noexcept
{
    const auto *begin = reinterpret_cast<const unsigned char *>(head.data());
    const auto *end = begin + head.size();
    if (head.find('\0') != std::string_view::npos) {
        if (readsAsUtf16(begin, end, true, ended))
            return InputEncoding::Utf16LE;
        if (readsAsUtf16(begin, end, false, ended))
            return InputEncoding::Utf16BE;
        return InputEncoding::Utf8;
    }
    if (readsAsUtf8(begin, end, ended))
        return InputEncoding::Utf8;
    if (readsAsGbk(begin, end, ended))
        return InputEncoding::Gbk;
    return InputEncoding::Utf8;
}

std::string_view InputEncodingName(InputEncoding encoding) noexcept
{
    switch (encoding) {
    case InputEncoding::Utf8: return "UTF-8";
    case InputEncoding::Gbk: return "GBK";
    case InputEncoding::Utf16LE: return "UTF-16LE";
    case InputEncoding::Utf16BE: return "UTF-16BE";
    case InputEncoding::Auto: return "auto";
    }
    return {};
}

InputText::InputText(InputEncoding asked, Take take, Invalid invalid)
    : m_encoding(asked)
    , m_take(std::move(take))
    , m_invalid(invalid)
{
    m_utf8.reserve(3 * Slice + 8);
}

void InputText::start(std::string_view &bytes)
{
    // Hold the first bytes back while they may be a byte-order mark.
    while (!bytes.empty()) {
        m_carry[m_carried++] = static_cast<unsigned char>(bytes.front());
        bytes.remove_prefix(1);
        const std::string_view held(reinterpret_cast<const char *>(m_carry), m_carried);
        bool prefix = false;
        for (const ByteOrderMark &mark : ByteOrderMarks) {
            if (held == mark.bytes) {
                m_encoding = mark.encoding;
                m_markLength = m_lineOffset = mark.bytes.size();
                m_carried = 0;
                m_atStart = false;
                return;
            }
            prefix = prefix || mark.bytes.starts_with(held);
        }
        if (!prefix) {
            m_atStart = false; // what is held is the text's beginning
            return;
        }
    }
}

bool InputText::gather(std::string_view &bytes)
{
    // What start() held while it might be a mark is the head's beginning.
    m_head.append(reinterpret_cast<const char *>(m_carry), m_carried);
    m_carried = 0;
    // (It may end the first line itself: the LF after an EF.)
    const bool lineEnded = m_firstLine && !m_head.empty() && m_head.back() == '\n';
    std::size_t taken = lineEnded ? 0 : std::min(bytes.size(), GuessedBlock - m_head.size());
    if (m_firstLine) {
        const std::size_t lineEnd = bytes.substr(0, taken).find('\n');
        if (lineEnd != std::string_view::npos)
            taken = lineEnd + 1;
    }
    m_head.append(bytes.substr(0, taken));
    bytes.remove_prefix(taken);
    if (m_head.size() < GuessedBlock && !(m_firstLine && !m_head.empty() && m_head.back() == '\n'))
        return false;
    decide(false);
    return true;
}

void InputText::decide(bool ended)
{
    m_encoding = GuessEncoding(m_head, ended);
    m_guessed = m_encoding != InputEncoding::Utf8;
    if (m_decided)
        m_decided(m_encoding);
    const std::string head = std::move(m_head);
    m_head = std::string();
    pass(head);
}

void InputText::feed(std::string_view bytes)
{
    if (m_atStart) {
        start(bytes);
        if (m_atStart)
            return;
    }
    if (m_encoding == InputEncoding::Auto && !gather(bytes))
        return;
    pass(bytes);
}

void InputText::pass(std::string_view bytes)
{
    if (m_encoding == InputEncoding::Utf8) {
        // As it is: the reader finds its own problems.
        if (m_carried > 0) {
            const auto *held = m_carry;
            scanGbk(held, held + m_carried);
            m_take(std::string_view(reinterpret_cast<const char *>(held), m_carried));
            m_carried = 0;
        }
        const auto *p = reinterpret_cast<const unsigned char *>(bytes.data());
        scanGbk(p, p + bytes.size());
        if (!bytes.empty())
            m_take(bytes);
        return;
    }

    auto p = reinterpret_cast<const unsigned char *>(bytes.data());
    const auto end = p + bytes.size();
    const auto convert = [&](const unsigned char *begin, const unsigned char *stop, bool atEnd) {
        if (m_encoding == InputEncoding::Gbk)
            convertGbk(begin, stop, atEnd);
        else
            convertUtf16(begin, stop, atEnd);
    };
    if (m_carried > 0) {
        // Bytes cut off by the previous chunk (or held while the start was
        // unclear): complete them with a few of this one's.
        unsigned char joined[sizeof m_carry + 4];
        std::memcpy(joined, m_carry, m_carried);
        const std::size_t taken = std::min<std::size_t>(static_cast<std::size_t>(end - p), 4);
        std::memcpy(joined + m_carried, p, taken);
        const std::size_t held = m_carried;
        m_carried = 0;
        convert(joined, joined + held + taken, false);
        // What is left over is carried again: then it holds all that was taken.
        if (m_carried > taken) {
            handOn();
            return;
        }
        p += taken - m_carried;
        m_carried = 0;
        handOn();
    }
    while (p < end) {
        const auto stop = p + std::min<std::size_t>(static_cast<std::size_t>(end - p), Slice);
        if (stop == end) {
            convert(p, stop, false);
        } else {
            // A slice in the middle carries nothing: the cut is moved back to
            // where a character ends.
            const std::size_t before = m_carried;
            convert(p, stop, false);
            if (m_carried > before) {
                const std::size_t back = m_carried;
                m_carried = 0;
                handOn();
                p = stop - back;
                continue;
            }
        }
        handOn();
        p = stop;
    }
}

void InputText::finish()
{
    if (m_atStart) {
        m_atStart = false;
        if (m_encoding == InputEncoding::Utf8 && m_carried > 0) {
            const auto *held = m_carry;
            scanGbk(held, held + m_carried);
            m_take(std::string_view(reinterpret_cast<const char *>(held), m_carried));
            m_carried = 0;
        }
    }
    if (m_encoding == InputEncoding::Auto) {
        m_head.append(reinterpret_cast<const char *>(m_carry), m_carried);
        m_carried = 0;
        decide(true);
    }
    if (m_encoding == InputEncoding::Utf8)
        return;
    handOn();
    if (m_carried > 0) {
        unsigned char held[sizeof m_carry];
        std::memcpy(held, m_carry, m_carried);
        const std::size_t size = m_carried;
        m_carried = 0;
        if (m_encoding == InputEncoding::Gbk)
            convertGbk(held, held + size, true);
        else
            convertUtf16(held, held + size, true);
        handOn();
    }
}

TextProblem InputText::original(const TextProblem &found)
{
    if (m_encoding == InputEncoding::Utf8 || m_problems.empty()) {
        TextProblem problem = found;
        if (problem.place.line == 1)
            problem.place.byte += m_markLength;
        return problem;
    }
    m_found = m_problems.front();
    m_problems.pop_front();
    return {m_found.kind, m_found.place, std::string_view(reinterpret_cast<const char *>(m_found.bytes), m_found.size),
            m_found.unit};
}

void InputText::scanGbk(const unsigned char *p, const unsigned char *end) noexcept
{
    // Text in code page 936 is ASCII, the euro sign (80) and pairs of a lead
    // and a trail byte. Every pair is a character of the code page, but text
    // holds none of those in the Private Use Area, nor FF (U+F8F5): bytes
    // that hold any are no text in GBK, however they decode. The scan stops
    // at the first byte that does not fit.
    if (!m_readsAsGbk)
        return;
    const auto pair = [&](unsigned char lead, unsigned char trail) {
        const char16_t character = Cp936Character(lead, trail);
        return character != 0 && !IsPrivateUse(character);
    };
    if (m_gbkLead && p < end) {
        m_gbkLead = false;
        if (!pair(m_gbkLeadByte, *p++)) {
            m_readsAsGbk = false;
            return;
        }
    }
    while (p < end) {
        const unsigned char byte = *p;
        if (byte < 0x81) {
            ++p;
            continue;
        }
        if (byte == 0xFF) {
            m_readsAsGbk = false;
            return;
        }
        if (p + 1 == end) {
            m_gbkLead = true;
            m_gbkLeadByte = byte;
            return;
        }
        if (!pair(byte, p[1])) {
            m_readsAsGbk = false;
            return;
        }
        p += 2;
    }
}

void InputText::convertGbk(const unsigned char *p, const unsigned char *end, bool atEnd)
{
    while (p < end) {
        const unsigned char byte = *p;
        if (!IsCp936LeadByte(byte)) {
            // ASCII, and 80 (the euro sign) and FF on their own.
            character(*Cp936SingleByte(byte), 1);
            ++p;
            continue;
        }
        if (p + 1 == end && !atEnd)
            break;
        if (p + 1 == end || !IsCp936TrailByte(p[1])) {
            // The byte after a lead byte that is no trail byte starts afresh.
            invalid(TextProblem::InvalidGbk, p, 1);
            ++p;
            continue;
        }
        character(Cp936Character(byte, p[1]), 2);
        p += 2;
    }
    m_carried = static_cast<std::size_t>(end - p);
    std::memcpy(m_carry, p, m_carried);
}

void InputText::convertUtf16(const unsigned char *p, const unsigned char *end, bool atEnd)
{
    const bool little = m_encoding == InputEncoding::Utf16LE;
    const auto unitAt = [&](const unsigned char *at) {
        return static_cast<char16_t>(little ? at[0] | at[1] << 8 : at[0] << 8 | at[1]);
    };
    while (end - p >= 2) {
        const char16_t unit = unitAt(p);
        if (unit >= 0xD800 && unit <= 0xDBFF) {
            if (end - p < 4 && !atEnd)
                break; // its partner may come with the next chunk
            if (end - p >= 4) {
                const char16_t units[2] = {unit, unitAt(p + 2)};
                const Utf16Step step = ReadUtf16(units, units + 2);
                if (step.length == 2) {
                    character(step.character, 4);
                    p += 4;
                    continue;
                }
            }
        }
        if (IsSurrogate(unit))
            invalid(TextProblem::LoneSurrogate, p, 2, unit);
        else
            character(unit, 2);
        p += 2;
    }
    if (p < end && atEnd) {
        invalid(TextProblem::InvalidUtf16, p, 1);
        ++p;
    }
    m_carried = static_cast<std::size_t>(end - p);
    std::memcpy(m_carry, p, m_carried);
}

void InputText::character(char32_t character, std::size_t bytes)
{
    AppendUtf8(m_utf8, character);
    m_lineOffset += bytes;
    if (character == U'\n') {
        ++m_line;
        m_lineOffset = 0;
    }
}

void InputText::invalid(TextProblem::Kind kind, const unsigned char *bytes, std::size_t size, char16_t unit)
{
    if (m_invalid == Invalid::Replaced) {
        AppendUtf8(m_utf8, 0xFFFD);
    } else {
        Problem problem{kind, {m_line, m_lineOffset + 1}, {}, static_cast<std::uint8_t>(size), unit};
        std::memcpy(problem.bytes, bytes, size);
        m_problems.push_back(problem);
        m_utf8 += Marker;
    }
    m_lineOffset += size;
}

void InputText::handOn()
{
    if (!m_utf8.empty())
        m_take(m_utf8);
    m_utf8.clear();
}
