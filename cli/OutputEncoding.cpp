/*
 * Converts UTF-8 blocks to code page 936 before handing them to the sink, writing '?' for
 * characters without a GBK form and counting them. A sequence cut by a block's end stays in
 * m_carry until the next block.
 */
#include "OutputEncoding.h"

#include "Cp936.h"
#include "Utf8.h"

#include <algorithm>
#include <cstring>

Cp936Writer::Cp936Writer(Sink sink)
    : m_sink(std::move(sink))
{
}

int Cp936Writer::write(std::string_view utf8)
{
    m_bytes.clear();
    const auto put = [&](const unsigned char *p, const unsigned char *end) {
        while (p < end) {
            const Utf8Sequence sequence = ReadUtf8(p, end);
            if (sequence.kind == Utf8Sequence::Cut)
                return p;
            // A sequence that is no character is written as '?' too.
            const Cp936Sequence gbk = sequence.kind == Utf8Sequence::Character ? Cp936Bytes(sequence.character)
                                                                               : Cp936Sequence{};
            if (gbk.empty()) {
                m_bytes += '?';
                ++m_unwritable;
            } else {
                m_bytes.append(reinterpret_cast<const char *>(gbk.bytes.data()), gbk.size);
            }
            p += sequence.length;
        }
        return p;
    };
    // Nothing ends the output: a character cut by the block waits for the
    // rest of it.
    m_carry.feed(utf8, [&](const unsigned char *p, const unsigned char *end, bool) { return put(p, end); });
    // A block that was all carried sends nothing and returns 0.
    return m_bytes.empty() ? 0 : m_sink(m_bytes);
}
