#include "ZoneCodeStream.h"

#include "EscapedText.h"
#include "Gb2312.h"
#include "HexText.h"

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

using Suffixes = std::array<Suffix, 9495>;

// digits: how many the code has at least, 1 for the window's 102, 4 for 0102.
constexpr Suffixes buildSuffixes(int digits)
{
    Suffixes suffixes{};
    suffixes[0] = {{'(', Marker.bytes[0], Marker.bytes[1], Marker.bytes[2], ')'}, Marker.size + 2};
    for (unsigned code = 1; code < suffixes.size(); ++code) {
        Suffix &suffix = suffixes[code];
        suffix.bytes[0] = '(';
        char *end = WriteZoneCode(suffix.bytes + 1, code, digits);
        *end++ = ')';
        suffix.size = static_cast<std::size_t>(end - suffix.bytes);
    }
    return suffixes;
}

constexpr Suffixes WindowSuffixes = buildSuffixes(1);
constexpr Suffixes FourDigitSuffixes = buildSuffixes(4);

// How the listing writes what follows a character.
struct ListingStyle
{
    const Suffixes *suffixes = &WindowSuffixes;
    const std::string *none = nullptr; // the text of --none, if given
};

// The listing's "(" + none + ")" for a character without a code, when
// --none asked for it.
[[gnu::noinline]] void noneSuffix(Output &out, char *p, const std::string &none)
{
    out.commit(p);
    out.put('(');
    out.write(none);
    out.put(')');
}

// Writes what follows a character with the code in the listing at p (room
// reserved for 16 bytes) and commits: "(5448)" or "(0102)", "(无)", or "(" +
// none + ")".
inline void listingSuffix(Output &out, char *p, unsigned code, ListingStyle style)
{
    if (code == 0 && style.none) [[unlikely]]
        return noneSuffix(out, p, *style.none);
    const Suffix &suffix = (*style.suffixes)[code];
    std::memcpy(p, suffix.bytes, sizeof suffix.bytes);
    out.commit(p + suffix.size);
}

void escapedEntry(Output &out, char32_t character, ListingStyle style);

// A character and what follows it. Those that BreaksLine (none of which has a
// code) are written as their escapes. Inlined into the loop, or the listing
// takes a quarter longer.
[[gnu::always_inline]] inline void listingEntry(Output &out, char32_t character, const unsigned char *source,
                                                std::size_t length, ListingStyle style)
{
    const unsigned code = Gb2312Code(character);
    if (code == 0 && BreaksLine(character)) [[unlikely]]
        return escapedEntry(out, character, style);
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
    listingSuffix(out, p, code, style);
}

// A character that ends lines for some reader, written as its escape: \n(无).
[[gnu::noinline, gnu::cold]] void escapedEntry(Output &out, char32_t character, ListingStyle style)
{
    char bytes[4];
    const std::size_t length = static_cast<std::size_t>(WriteUtf8(bytes, character) - bytes);
    out.write(EscapedText(std::string_view(bytes, length)));
    listingSuffix(out, out.reserve(16), 0, style);
}

// Writes the code point column, CodePointText's "U+4E2D", at out; returns
// the end. The text of each BMP character is kept once made: the table
// writes one per character, and making a string for each row would double
// the table's time.
char *writeCodePoint(char *out, char32_t character)
{
    struct Made
    {
        char text[7];
        unsigned char size; // 0 until made
    };
    static std::array<Made, 0x10000> made{};
    if (character > 0xFFFF) {
        const std::string text = CodePointText(character);
        return writeText(out, text.data(), text.size());
    }
    Made &kept = made[character];
    if (kept.size == 0) [[unlikely]] {
        const std::string text = CodePointText(character);
        std::memcpy(kept.text, text.data(), text.size());
        kept.size = static_cast<unsigned char>(text.size());
    }
    return writeText(out, kept.text, kept.size);
}

void tableRow(Output &out, char32_t character, const unsigned char *source, std::size_t length, ListingStyle style)
{
    const std::string *const none = style.none;
    char *p = out.reserve(48);
    // The code point column names a character that would break the row.
    if (!BreaksTextRow(character))
        p = writeCharacter(p, character, source, length);
    *p++ = '\t';
    p = writeCodePoint(p, character);
    *p++ = '\t';
    if (const unsigned code = Gb2312Code(character)) {
        p = WriteZoneCode(p, code, 4);
        const ZonePosition cell = SplitCode(code);
        for (const unsigned form : {NationalCode(cell.zone, cell.position), InternalCode(cell.zone, cell.position)}) {
            *p++ = '\t';
            p = WriteHex(p, form, 4);
        }
    } else if (none) {
        out.commit(p);
        out.write(*none);
        p = writeText(out.reserve(3), "\t\t", 2);
    } else {
        p = writeText(p, Marker.bytes, Marker.size);
        p = writeText(p, "\t\t", 2);
    }
    *p++ = '\n';
    out.commit(p);
    out.lineDone();
}

// What the converter writes for each character, by form and source. Of the
// text of an input, only LF and CR LF end a line; a lone CR, VT, FF, U+2028
// and the rest that BreaksLine are listed escaped, as in an argument, so that
// one input line is one output line for every reader of lines.
struct ListingLines
{
    static constexpr bool Lines = true;
    [[gnu::always_inline]] static void character(Output &out, char32_t c, const unsigned char *source,
                                                 std::size_t length, ListingStyle style)
    {
        listingEntry(out, c, source, length, style);
    }
};

struct ListingArgument : ListingLines
{
    static constexpr bool Lines = false;
};

struct TableLines
{
    static constexpr bool Lines = true;
    static void character(Output &out, char32_t c, const unsigned char *source, std::size_t length, ListingStyle style)
    {
        tableRow(out, c, source, length, style);
    }
};

struct TableArgument : TableLines
{
    static constexpr bool Lines = false;
};

// One step of decoding: what the bytes at the front are.
struct Step
{
    enum Kind { NeedMore, Character, Invalid, Newline, CrLf } kind;
    std::size_t length;
    char32_t character = 0;
};

// What the bytes at the front are: a line end (where the text is lines), or a
// sequence as ReadUtf8 has it; a CR or a sequence cut by the end of a chunk
// waits for the next one.
template <bool Lines>
Step step(const unsigned char *p, const unsigned char *end, bool atEnd, Utf8Rule rule)
{
    const unsigned char lead = *p;
    if (Lines && lead == '\n')
        return {Step::Newline, 1};
    if (Lines && lead == '\r') {
        if (p + 1 == end)
            return atEnd ? Step{Step::Character, 1, U'\r'} : Step{Step::NeedMore, 0};
        if (p[1] == '\n')
            return {Step::CrLf, 2};
    }
    // The text of an input is strict UTF-8; only an argument from Windows
    // may hold a surrogate.
    const Utf8Sequence sequence = ReadUtf8(p, end, Lines ? Utf8Rule::Strict : rule);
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

void WriteCharacterLine(Output &out, char32_t character)
{
    out.commit(WriteUtf8(out.reserve(4), character));
    out.endLine();
}

void WriteTableRow(Output &out, char32_t character)
{
    tableRow(out, character, nullptr, 0, ListingStyle());
}

void WriteRefusedRow(Output &out, std::string_view typed, Utf8Rule rule)
{
    out.write("\t\t");
    out.write(EscapedText(typed, EchoedCharacters, rule));
    out.write("\t\t");
    out.endLine();
}

std::string TextProblemText(const TextProblem &problem)
{
    switch (problem.kind) {
    case TextProblem::InvalidUtf8: {
        std::string text = "invalid UTF-8 (";
        for (std::size_t i = 0; i < problem.bytes.size(); ++i) {
            if (i > 0)
                text += ' ';
            text += HexText(static_cast<unsigned char>(problem.bytes[i]), 2, HexCase::Lower);
        }
        return text + ')';
    }
    case TextProblem::LoneSurrogate: return "lone surrogate " + CodePointText(problem.unit);
    case TextProblem::InvalidGbk:
        return "invalid GBK (" + HexText(static_cast<unsigned char>(problem.bytes[0]), 2, HexCase::Lower) + ')';
    case TextProblem::InvalidUtf16:
        return "incomplete UTF-16 (" + HexText(static_cast<unsigned char>(problem.bytes[0]), 2, HexCase::Lower) + ')';
    }
    return {};
}

TextConverter::TextConverter(Output &out, Form form, Source source, ProblemHandler onProblem, Utf8Rule rule)
    : m_out(out)
    , m_form(form)
    , m_source(source)
    , m_rule(rule)
    , m_onProblem(std::move(onProblem))
{
}

void TextConverter::feed(std::string_view chunk)
{
    m_carry.feed(
        chunk, [this](const unsigned char *p, const unsigned char *end, bool atEnd) { return convert(p, end, atEnd); });
}

void TextConverter::finish()
{
    m_carry.finish(
        [this](const unsigned char *p, const unsigned char *end, bool atEnd) { return convert(p, end, atEnd); });
    if (m_lineOpen && m_source == Source::Lines)
        lineEnd(false);
}

const unsigned char *TextConverter::convert(const unsigned char *p, const unsigned char *end, bool atEnd)
{
    const bool lines = m_source == Source::Lines;
    if (m_form == Form::Listing)
        return lines ? convert<ListingLines>(p, end, atEnd) : convert<ListingArgument>(p, end, atEnd);
    return lines ? convert<TableLines>(p, end, atEnd) : convert<TableArgument>(p, end, atEnd);
}

template <class Emit>
const unsigned char *TextConverter::convert(const unsigned char *p, const unsigned char *end, bool atEnd)
{
    ListingStyle style;
    style.none = none();
    if (m_fourDigits)
        style.suffixes = &FourDigitSuffixes;
    while (p < end) {
        // Three bytes of a well-formed sequence, as nearly every hanzi is:
        // straight to its entry.
        if (const unsigned char lead = *p;
            (lead & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            const char32_t c = char32_t(lead & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | char32_t(p[2] & 0x3F);
            if (c >= 0x800 && !IsSurrogate(c)) {
                m_lineOpen = true;
                Emit::character(m_out, c, p, 3, style);
                p += 3;
                m_lineOffset += 3;
                continue;
            }
        }
        const Step s = step<Emit::Lines>(p, end, atEnd, m_rule);
        switch (s.kind) {
        case Step::NeedMore: return p;
        case Step::Character:
            m_lineOpen = true;
            if (!Emit::Lines && IsSurrogate(s.character)) [[unlikely]] {
                problem(TextProblem::LoneSurrogate, p, s.length, static_cast<char16_t>(s.character));
                Emit::character(m_out, 0xFFFD, nullptr, 0, style);
                break;
            }
            Emit::character(m_out, s.character, p, s.length, style);
            break;
        case Step::Invalid:
            m_lineOpen = true;
            problem(TextProblem::InvalidUtf8, p, s.length);
            Emit::character(m_out, 0xFFFD, nullptr, 0, style);
            break;
        case Step::Newline:
        case Step::CrLf:
            lineEnd(s.kind == Step::CrLf);
            p += s.length;
            continue;
        }
        p += s.length;
        m_lineOffset += s.length;
    }
    return p;
}

void TextConverter::problem(TextProblem::Kind kind, const unsigned char *bytes, std::size_t length, char16_t unit)
{
    ++m_problems;
    if (m_onProblem)
        m_onProblem({kind, {m_line, m_lineOffset + 1}, {reinterpret_cast<const char *>(bytes), length}, unit});
}

void TextConverter::lineEnd(bool crlf)
{
    if (m_form == Form::Listing)
        m_out.endLine(crlf);
    ++m_line;
    m_lineOffset = 0;
    m_lineOpen = false;
}

CodeLines::CodeLines(Handler handler, std::size_t longest, std::size_t kept)
    : m_handler(std::move(handler))
    , m_longest(longest)
    , m_kept(kept)
{
}

void CodeLines::feed(std::string_view chunk)
{
    while (!chunk.empty()) {
        const std::size_t newline = chunk.find('\n');
        const std::string_view part = chunk.substr(0, newline);
        chunk.remove_prefix(newline == std::string_view::npos ? chunk.size() : newline + 1);
        if (m_skipping) {
            m_skipping = newline == std::string_view::npos;
            continue;
        }
        // One byte more than the limit may be the CR of a CR LF.
        if (m_size + part.size() > m_longest + 1) {
            take(part.substr(0, m_longest + 1 - m_size));
            handOn(End::TooLong);
            m_skipping = newline == std::string_view::npos;
            continue;
        }
        take(part);
        if (newline == std::string_view::npos)
            break;
        // A CR held back is the line's end.
        handOn(m_size - m_heldCr > m_longest ? End::TooLong : End::Line);
    }
}

void CodeLines::finish(bool complete)
{
    if (m_skipping || m_size == 0)
        return;
    handOn(!complete ? End::Cut : m_size - m_heldCr > m_longest ? End::TooLong : End::Line);
}

void CodeLines::take(std::string_view part)
{
    if (m_line.size() < m_kept) {
        if (m_line.capacity() < m_line.size() + part.size() && m_line.size() + part.size() > 4096)
            m_line.reserve(m_kept); // once, not doubled past what is kept
        m_line.append(part.substr(0, m_kept - m_line.size()));
    }
    m_size += part.size();
    for (const char c : part) {
        if (m_heldCr)
            m_number.feed(U'\r');
        m_heldCr = c == '\r';
        if (!m_heldCr)
            m_number.feed(static_cast<unsigned char>(c));
    }
}

void CodeLines::handOn(End end)
{
    std::string_view text = m_line;
    if (m_heldCr && m_size <= m_kept)
        text.remove_suffix(1); // the CR of the line's end
    m_handler({text, m_number, end});
    m_line.clear();
    m_size = 0;
    m_number = {};
    m_heldCr = false;
}

CodePoints::CodePoints(Handler handler)
    : m_handler(std::move(handler))
{
}

void CodePoints::feed(std::string_view chunk)
{
    m_carry.feed(
        chunk, [this](const unsigned char *p, const unsigned char *end, bool atEnd) { return convert(p, end, atEnd); });
}

void CodePoints::finish()
{
    m_carry.finish(
        [this](const unsigned char *p, const unsigned char *end, bool atEnd) { return convert(p, end, atEnd); });
}

const unsigned char *CodePoints::convert(const unsigned char *p, const unsigned char *end, bool atEnd)
{
    while (p < end) {
        const Utf8Sequence sequence = ReadUtf8(p, end);
        if (sequence.kind == Utf8Sequence::Cut && !atEnd)
            return p;
        m_handler(sequence, p);
        p += sequence.length;
    }
    return p;
}
