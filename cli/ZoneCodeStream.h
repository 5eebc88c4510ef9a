#pragma once

// The command line's conversion of UTF-8 text, in bounded memory: bytes go in
// chunk by chunk, the listing or the table comes out through a buffered
// writer. One entry per code point (not per UTF-16 unit, as the window does),
// each looked up with Gb2312Code, so both programs give every character the
// same code or the same marker. Standard C++ only.

#include <cstddef>
#include <cstdint>
#include <functional>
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

    // Hands what is buffered to the sink; returns false when any write failed.
    bool flush();
    bool failed() const noexcept { return m_error != 0; }
    // The error number of the first failure, 0 while there was none.
    int error() const noexcept { return m_error; }

private:
    void send(std::string_view bytes);

    Sink m_sink;
    int m_error = 0;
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

// A text for a message, safe to print: valid UTF-8 as it is, but a backslash
// as \\, tab, CR and LF as \t, \r, \n, every other character that
// BreaksTextRow but '"' and every byte of an ill-formed sequence as \xNN.
std::string EscapedText(std::string_view text);

// Writes a character and a newline.
void WriteCharacterLine(Output &out, char32_t character);

// Writes one table row for a code point (a replaced invalid sequence is
// U+FFFD, which has no code).
void WriteTableRow(Output &out, char32_t character);

// Decodes UTF-8 fed in chunks of any size and writes, line by line, the
// listing of each line (each line's terminator, "\n" or "\r\n", is copied;
// a last line without one gets "\n") or one table row per code point. Each
// maximal ill-formed subsequence becomes one U+FFFD entry and is reported.
class Utf8Converter
{
public:
    enum class Form { Listing, Table };
    // line: 1-based; byte: 1-based offset within that line; bytes: the
    // ill-formed subsequence.
    using InvalidHandler = std::function<void(std::uint64_t line, std::uint64_t byte, std::string_view bytes)>;

    Utf8Converter(Output &out, Form form, InvalidHandler onInvalid);

    void feed(std::string_view chunk);
    // Ends the input: an incomplete sequence at the end is ill-formed, and an
    // unterminated last line gets its newline.
    void finish();

    std::uint64_t invalidSequences() const noexcept { return m_invalid; }

private:
    // Converts what is complete in [begin, end); returns where the rest starts.
    const unsigned char *convert(const unsigned char *begin, const unsigned char *end, bool atEnd);
    void character(char32_t character, const unsigned char *source, std::size_t length);
    void endLine(bool crlf);

    Output &m_out;
    Form m_form;
    InvalidHandler m_onInvalid;
    // Bytes of a sequence (or a "\r") cut by the end of a chunk.
    unsigned char m_carry[4] = {};
    std::size_t m_carried = 0;
    std::uint64_t m_line = 1;
    std::uint64_t m_lineOffset = 0; // bytes of the current line before the next one
    bool m_lineOpen = false; // the current line has content not yet ended
    std::uint64_t m_invalid = 0;
};
