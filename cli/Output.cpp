/*
 * Buffers writes in a fixed array and passes them to the sink through send, which stops calling it
 * after the first error, so flush reports that failure.
 */
#include "Output.h"

#include <cstring>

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
