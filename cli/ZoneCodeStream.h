#pragma once

// The command line's conversion of text, in bounded memory: bytes go in chunk
// by chunk, the listing or the table comes out through a buffered writer. One
// entry per code point (not per UTF-16 unit, as the window does), each looked
// up with Gb2312Code, so both programs give every character the same code or
// the same marker. Standard C++ only.

#include "IntegerSyntax.h"
#include "Utf8.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// Buffered writes to a sink (standard output in the program, memory in the
// tests). The first write that fails is remembered and everything after it is
// dropped, so the caller can stop at its next check.
class Output
{
public:
    // Writes all of the bytes, or returns the error number of the failure.
    using Sink = std::function<int(std::string_view bytes)>;

    explicit Output(Sink sink) noexcept
        : m_sink(std::move(sink))
    {
    }
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    void write(std::string_view bytes);
    void put(char byte)
    {
        if (m_used == sizeof m_buffer)
            flush();
        m_buffer[m_used++] = byte;
    }
    // Room for at least n (at most the buffer's size) bytes at reserve(n),
    // filled by the caller, then committed with commit(end).
    char *reserve(std::size_t n)
    {
        if (sizeof m_buffer - m_used < n)
            flush();
        return m_buffer + m_used;
    }
    void commit(const char *end) noexcept { m_used = static_cast<std::size_t>(end - m_buffer); }

    // Ends an output line. Line by line (for a terminal, or a program that
    // waits for each answer), the line goes to the sink at once; otherwise
    // it waits in the buffer with the rest.
    void endLine(bool crlf = false)
    {
        if (crlf)
            put('\r');
        put('\n');
        lineDone();
    }
    // For a caller that wrote the line's end itself.
    void lineDone()
    {
        if (m_lineByLine)
            flush();
    }
    void setLineByLine(bool on) noexcept { m_lineByLine = on; }

    // Hands what is buffered to the sink; returns false when any write failed.
    bool flush();
    bool failed() const noexcept { return m_error != 0; }
    // Takes a failure found without writing as the first failed write.
    void fail(int error) noexcept
    {
        if (m_error == 0)
            m_error = error;
    }
    // The error number of the first failure, 0 while there was none.
    int error() const noexcept { return m_error; }

private:
    void send(std::string_view bytes);

    Sink m_sink;
    int m_error = 0;
    bool m_lineByLine = false;
    std::size_t m_used = 0;
    char m_buffer[64 * 1024];
};

// The columns of --table, tab-separated.
inline constexpr std::string_view TableHeader = "字符\t码位\t区位码\t国标码\t机内码\n";

// Whether a character would break a reader of the table or a line-based tool
// if it stood raw in a column: the controls (tab, CR, U+0085 among them), the
// double quote that opens a quoted field, and the line and paragraph
// separators. The table leaves its character column empty for them; messages
// escape them.
constexpr bool BreaksTextRow(char32_t c) noexcept
{
    return c < 0x20 || (c >= 0x7F && c < 0xA0) || c == U'"' || c == 0x2028 || c == 0x2029;
}

// Whether a reader of text lines takes a character for a line end: LF, CR,
// and what Python's str.splitlines() and Unicode add (VT, FF, FS, GS, RS,
// U+0085, U+2028, U+2029). The listing writes these escaped, but for the LF
// or CR LF that ends a line of an input, so that one line in is one line out.
constexpr bool BreaksLine(char32_t c) noexcept
{
    return (c >= 0x0A && c <= 0x0D) || (c >= 0x1C && c <= 0x1E) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

// Writes a character and a newline.
void WriteCharacterLine(Output &out, char32_t character);

// Writes one table row for a code point (a replaced invalid sequence is
// U+FFFD, which has no code).
void WriteTableRow(Output &out, char32_t character);

// Writes the table row of a code that --reverse refused: the text as typed,
// escaped (EscapedText.h), in the 区位码 column and the other columns empty,
// so that a reader of the table gets a row for every code.
void WriteRefusedRow(Output &out, std::string_view typed, Utf8Rule rule = Utf8Rule::Strict);

// Where a problem lies in an input: the line from 1, and the byte from 1
// within that line (within the whole text for an argument, which is one line).
struct TextPlace
{
    std::uint64_t line = 1;
    std::uint64_t byte = 1;
};

// A sequence of an input that is no character: it is listed as one U+FFFD
// entry, and its bytes (or the UTF-16 unit) are reported.
struct TextProblem
{
    enum Kind : unsigned char {
        InvalidUtf8, // an ill-formed UTF-8 sequence (its maximal subpart)
        LoneSurrogate, // half of a UTF-16 pair without the other (unit)
        InvalidGbk, // a lead byte of code page 936 without its trail byte
        InvalidUtf16, // a last byte short of a UTF-16 unit
    };
    Kind kind = InvalidUtf8;
    TextPlace place;
    std::string_view bytes;
    char16_t unit = 0;
};

// What a problem is, for a message: "invalid UTF-8 (e4 b8)", "lone surrogate
// U+D800", "invalid GBK (81)", "incomplete UTF-16 (41)".
std::string TextProblemText(const TextProblem &problem);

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

// The longest line of codes that --reverse keeps: no code is nearly this
// long, but the window's syntax allows any number of leading spaces.
inline constexpr std::size_t LongestCodeLine = 1 << 20;

// The beginning of a line that --reverse keeps, to echo it: more than a
// message shows (EchoedCharacters).
inline constexpr std::size_t KeptOfACodeLine = 256;

// Standard input of --reverse cut into lines, one code each: each line
// without its "\n" or "\r\n", read as a number as it comes (IntegerScanner),
// so that a line need not be held whole. Of each line the first `kept` bytes
// are handed on. A line longer than `longest` bytes (the CR of a CR LF not
// counted) is handed on at once as too long, and the rest of it is skipped,
// so that memory stays bounded and even an endless line gets its answer.
class CodeLines
{
public:
    enum class End : unsigned char {
        Line, // a whole line (the last may lack its "\n")
        TooLong, // the beginning of a line past the limit
        Cut, // the last line, cut short where reading failed
    };
    struct Line
    {
        std::string_view text; // the line, or its first `kept` bytes
        const IntegerScanner &number; // all of it read as a number
        End end;
    };
    using Handler = std::function<void(const Line &line)>;

    explicit CodeLines(Handler handler, std::size_t longest = LongestCodeLine, std::size_t kept = KeptOfACodeLine);

    void feed(std::string_view chunk);
    // Ends the input, normally (complete) or where reading failed.
    void finish(bool complete);
    // Whether the rest of a line answered as too long is being skipped.
    bool skipping() const noexcept { return m_skipping; }

private:
    void take(std::string_view part);
    void handOn(End end);

    Handler m_handler;
    std::size_t m_longest;
    std::size_t m_kept;
    std::string m_line; // its first m_kept bytes
    std::size_t m_size = 0; // its bytes so far
    IntegerScanner m_number;
    bool m_heldCr = false; // a CR read last, which a LF would end the line with
    bool m_skipping = false; // the rest of a line already answered as too long
};

// UTF-8 fed in chunks of any size, handed on a sequence at a time with its
// bytes (a character, or an ill-formed sequence: Invalid, or Cut at the
// end), for --font, which looks up characters one by one and needs no line.
class CodePoints
{
public:
    using Handler = std::function<void(const Utf8Sequence &sequence, const unsigned char *bytes)>;

    explicit CodePoints(Handler handler);

    void feed(std::string_view chunk);
    // Ends the input: an incomplete sequence at the end is handed on as Cut.
    void finish();

private:
    const unsigned char *convert(const unsigned char *p, const unsigned char *end, bool atEnd);

    Handler m_handler;
    Utf8Carry m_carry;
};
