/*
 * Hands UTF-8 fed in chunks to the handler one sequence at a time, through the carry, together
 * with the sequence's first byte.
 */
#include "CodePoints.h"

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
        // An incomplete sequence waits for more bytes unless the input has ended.
        if (sequence.kind == Utf8Sequence::Cut && !atEnd)
            return p;
        m_handler(sequence, p);
        p += sequence.length;
    }
    return p;
}
