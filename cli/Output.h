#pragma once

// Buffered writes to a sink (standard output in the program, memory in the
// tests). Standard C++ only.

#include <cstddef>
#include <functional>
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
