#pragma once

// The command line's conversion of UTF-8 text, in bounded memory: bytes go in
// chunk by chunk, the listing or the table comes out through a buffered file
// descriptor. One entry per code point (not per UTF-16 unit, as the window
// does), each looked up with Gb2312Code, so both programs give every
// character the same code or the same marker.

#include <QByteArray>
#include <QByteArrayView>

#include <cstddef>
#include <cstdint>
#include <functional>

// Buffered writes to a file descriptor. A write error other than a closed
// pipe (which ends the process through SIGPIPE, quietly) is remembered and
// further output is dropped.
class Output
{
public:
    explicit Output(int fd) noexcept
        : m_fd(fd)
    {
    }
    ~Output() { flush(); }
    Output(const Output &) = delete;
    Output &operator=(const Output &) = delete;

    void write(const char *data, std::size_t size);
    void write(QByteArrayView bytes) { write(bytes.data(), static_cast<std::size_t>(bytes.size())); }
    void put(char byte)
    {
        if (m_used == sizeof m_buffer)
            flush();
        m_buffer[m_used++] = byte;
    }
    // Room for at least n bytes at reserve(n), filled by the caller, then
    // committed with commit(end).
    char *reserve(std::size_t n)
    {
        if (sizeof m_buffer - m_used < n)
            flush();
        return m_buffer + m_used;
    }
    void commit(const char *end) noexcept { m_used = static_cast<std::size_t>(end - m_buffer); }

    // Returns false when any write failed; errno says why.
    bool flush();
    bool failed() const noexcept { return m_failed; }
    int error() const noexcept { return m_errno; }

private:
    void writeAll(const char *data, std::size_t size);

    int m_fd;
    bool m_failed = false;
    int m_errno = 0;
    std::size_t m_used = 0;
    char m_buffer[64 * 1024];
};

// The columns of --table, tab-separated.
inline constexpr QByteArrayView TableHeader = "字符\t码位\t区位码\t国标码\t机内码\n";

// Writes one entry or row for a code point (a replaced invalid sequence is
// U+FFFD, which has no code).
void WriteListingEntry(Output &out, char32_t character);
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
    using InvalidHandler = std::function<void(std::uint64_t line, std::uint64_t byte, QByteArrayView bytes)>;

    Utf8Converter(Output &out, Form form, InvalidHandler onInvalid);

    void feed(QByteArrayView chunk);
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
