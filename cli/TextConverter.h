#pragma once

// The command line's conversion of text, in bounded memory: bytes go in chunk
// by chunk, the listing or the table comes out through a buffered writer. One
// entry per code point (not per UTF-16 unit, as the window does), each looked
// up with Gb2312Code, so both programs give every character the same code or
// the same marker. Standard C++ only.

#include "Output.h"
#include "TextProblem.h"
#include "Utf8.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Decodes UTF-8 fed in chunks of any size and writes the listing of each
// character or one table row per code point. Each maximal ill-formed
// subsequence becomes one U+FFFD entry and is reported.
//
// The text of an input (standard input, a file; InputText.h reads its
// encoding) is lines: each line's listing is one output line, its terminator
// ("\n" or "\r\n") copied, and a last line without one gets "\n"; the other
// characters that BreaksLine (a lone CR among them) are listed escaped (\r(无)).
// The text of an argument is one line: every character is listed, those that
// BreaksLine escaped (\n(无)), and the caller ends the line.
class TextConverter
{
public:
    enum class Form : unsigned char { Listing, Table };
    enum class Source : unsigned char { Lines, Argument };
    using ProblemHandler = std::function<void(const TextProblem &problem)>;

    // rule: Utf8Rule::Surrogates for the text of Windows' UTF-16 arguments,
    // whose lone surrogates arrive in UTF-8's three-byte form.
    TextConverter(Output &out, Form form, Source source, ProblemHandler onProblem, Utf8Rule rule = Utf8Rule::Strict);

    // The text written in place of 无 for a character without a code (the
    // exam's forms write 0000), in the listing and in the table's 区位码.
    void setNoCodeText(std::string_view text) { m_noCodeText = text; }
    // Codes in the listing as four digits (0102, as forms and scripts want
    // them) instead of the window's (102). The table has four anyway.
    void setFourDigits(bool on) noexcept { m_fourDigits = on; }

    void feed(std::string_view chunk);
    // Ends the input: an incomplete sequence at the end is ill-formed, and an
    // unterminated last line gets its newline.
    void finish();

    std::uint64_t problems() const noexcept { return m_problems; }

private:
    // Converts what is complete in [begin, end); returns where the rest starts.
    template <class Emit>
    const unsigned char *convert(const unsigned char *begin, const unsigned char *end, bool atEnd);
    const unsigned char *convert(const unsigned char *begin, const unsigned char *end, bool atEnd);
    void problem(TextProblem::Kind kind, const unsigned char *bytes, std::size_t length, char16_t unit = 0);
    void lineEnd(bool crlf);
    const std::string *none() const noexcept { return m_noCodeText ? &*m_noCodeText : nullptr; }

    Output &m_out;
    Form m_form;
    Source m_source;
    Utf8Rule m_rule;
    ProblemHandler m_onProblem;
    std::optional<std::string> m_noCodeText;
    bool m_fourDigits = false;
    // Bytes of a sequence (or a "\r") cut by the end of a chunk.
    Utf8Carry m_carry;
    std::uint64_t m_line = 1;
    std::uint64_t m_lineOffset = 0; // bytes of the current line before the next one
    bool m_lineOpen = false; // the current line has content not yet ended
    std::uint64_t m_problems = 0;
};
