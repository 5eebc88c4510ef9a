#include "TextConverter.h"

#include "ListingRows.h"

namespace {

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
        WriteListingEntry(out, c, source, length, style);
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
        WriteTableRow(out, c, source, length, style);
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
