/*
 * Cuts fed bytes into lines at LF. It keeps each line's first bytes and feeds every byte except a
 * line-ending CR to the number scanner. It hands each line on with how it ended: feed holds a
 * partial line across chunks, and finish hands on the last one.
 */
#include "CodeLines.h"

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
        // Drops the part and its LF, or the whole chunk when it holds no LF.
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
    // With nothing pending, as after a final LF, no empty line is handed on.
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
        // A CR reaches the number only when another byte follows it, so the CR that ends a line
        // never does.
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
    // The CR is in the kept text only when the whole line was kept.
    if (m_heldCr && m_size <= m_kept)
        text.remove_suffix(1); // the CR of the line's end
    m_handler({text, m_number, end});
    m_line.clear();
    m_size = 0;
    m_number = {};
    m_heldCr = false;
}
