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
    auto p = reinterpret_cast<const unsigned char *>(utf8.data());
    const auto end = p + utf8.size();
    if (m_carried > 0) {
        // The rest of a character cut by the previous block.
        unsigned char joined[8];
        std::memcpy(joined, m_carry, m_carried);
        const std::size_t taken = std::min<std::size_t>(static_cast<std::size_t>(end - p), 4);
        std::memcpy(joined + m_carried, p, taken);
        const unsigned char *rest = put(joined, joined + m_carried + taken);
        const auto used = static_cast<std::size_t>(rest - joined);
        if (used < m_carried) {
            m_carried += taken;
            std::memcpy(m_carry, joined, m_carried);
            return 0;
        }
        p += used - m_carried;
        m_carried = 0;
    }
    const unsigned char *rest = put(p, end);
    m_carried = static_cast<std::size_t>(end - rest);
    std::memcpy(m_carry, rest, m_carried);
    return m_bytes.empty() ? 0 : m_sink(m_bytes);
}
