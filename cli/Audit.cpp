/*
 * Finds, in UTF-8 fed in chunks, each character that ASCII plus GB 2312 cannot hold and each
 * ill-formed sequence, and reports its line and column. A bit set built once from the code table
 * answers whether a character fits. feed and finish pass the bytes through the carry to scan,
 * which tracks lines and columns and calls found or invalid. Both of those count through counted
 * before calling the handler. Line and column stay in members between chunks, so chunks must come
 * in input order, with finish last.
 */
#include "Audit.h"

#include "CodeTable.h"
#include "Gb2312.h"
#include "Utf8.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

namespace {

// A bit per BMP code point that EUC-CN can store: 8 KiB, which stays in the
// processor's nearest cache while the audit runs.
using Membership = std::array<std::uint64_t, 0x10000 / 64>;

// Sets ASCII and, for each GB 2312 cell, both its standard character and its code page 936 form,
// so either form of a two-form cell fits. GBK-only, user-defined and empty cells stay clear.
Membership buildMembership() noexcept
{
    Membership bits{};
    const auto set = [&](char32_t c) { bits[c / 64] |= std::uint64_t(1) << (c % 64); };
    for (char32_t c = 0; c < 0x80; ++c)
        set(c);
    for (int zone = 1; zone <= ZoneCount; ++zone) {
        for (int position = 1; position <= PositionCount; ++position) {
            const Cell cell = CodeTableCell(zone, position);
            if (cell.state == CellState::Gb2312) {
                set(cell.character);
                set(cell.codePageCharacter);
            }
        }
    }
    return bits;
}

const Membership &membership() noexcept
{
    // Built on the first call, once; every later call returns the same set.
    static const Membership bits = buildMembership();
    return bits;
}

inline bool fits(const Membership &bits, char32_t c) noexcept
{
    // The bound check keeps the index inside the array, so nothing past the BMP ever fits.
    return c < 0x10000 && (bits[c / 64] >> (c % 64) & 1) != 0;
}

} // namespace

bool FitsGb2312(char32_t character) noexcept
{
    return fits(membership(), character);
}

Gb2312Audit::Gb2312Audit(FindingHandler onFinding)
    : m_onFinding(std::move(onFinding))
{
}

void Gb2312Audit::feed(std::string_view utf8)
{
    m_carry.feed(utf8,
                 [this](const unsigned char *p, const unsigned char *end, bool atEnd) { return scan(p, end, atEnd); });
}

void Gb2312Audit::finish()
{
    m_carry.finish(
        [this](const unsigned char *p, const unsigned char *end, bool atEnd) { return scan(p, end, atEnd); });
}

const unsigned char *Gb2312Audit::scan(const unsigned char *p, const unsigned char *end, bool atEnd)
{
    const Membership &bits = membership();
    // The place in locals, so that the loop keeps it in registers; written
    // back before each finding, which reads it.
    std::uint64_t line = m_line;
    std::uint64_t column = m_column;
    const auto place = [&](std::uint64_t at) {
        m_line = line;
        m_column = at;
    };
    while (p < end) {
        const unsigned char lead = *p;
        if (lead < 0x80) {
            // Only LF ends a line; a CR counts as a column like any other byte under 0x80.
            if (lead == '\n') {
                ++line;
                column = 0;
            } else {
                ++column;
            }
            ++p;
            continue;
        }
        // Three bytes, as nearly every hanzi is: a run of them read in place,
        // four bytes at a time, the lead and both continuation bytes checked
        // at once (the bytes in memory order: the lead lowest).
        if constexpr (std::endian::native == std::endian::little) {
            const unsigned char *const start = p;
            while (end - p >= 4) {
                std::uint32_t word;
                std::memcpy(&word, p, sizeof word);
                // The mask keeps the top four bits of the lead and the top two of each
                // continuation byte. The fourth byte is read but not tested, and needing four
                // readable bytes leaves a sequence in the last three bytes to the path below.
                if ((word & 0xC0C0F0) != 0x8080E0)
                    break;
                // Example: 啊 is E5 95 8A, giving 0x5000 | 0x540 | 0x0A = U+554A.
                const char32_t c = (word & 0x0F) << 12 | (word >> 2 & 0xFC0) | (word >> 16 & 0x3F);
                // Overlong forms and surrogates end the run and are left to ReadUtf8 below.
                if (c < 0x800 || IsSurrogate(c))
                    break;
                if (!fits(bits, c)) [[unlikely]] {
                    // column does not move within the run, so the character's 1-based column is
                    // the count before the run, plus the characters passed in it, plus one.
                    place(column + static_cast<std::uint64_t>(p - start) / 3 + 1);
                    found(c);
                }
                p += 3;
            }
            column += static_cast<std::uint64_t>(p - start) / 3;
            // If the first word already failed, nothing was consumed and the lead falls through to
            // the paths below; otherwise the outer loop restarts at the next lead.
            if (p != start)
                continue;
        }
        // A single three-byte character outside the run, such as one in the last three bytes of a
        // chunk.
        if ((lead & 0xF0) == 0xE0 && end - p >= 3 && (p[1] & 0xC0) == 0x80 && (p[2] & 0xC0) == 0x80) {
            const char32_t c = char32_t(lead & 0x0F) << 12 | char32_t(p[1] & 0x3F) << 6 | char32_t(p[2] & 0x3F);
            if (c >= 0x800 && !IsSurrogate(c)) {
                ++column;
                if (!fits(bits, c)) [[unlikely]] {
                    place(column);
                    found(c);
                }
                p += 3;
                continue;
            }
        }
        const Utf8Sequence sequence = ReadUtf8(p, end);
        // An incomplete sequence before the end of input stops the scan; the pointer returned then
        // marks the bytes not yet consumed.
        if (sequence.kind == Utf8Sequence::Cut && !atEnd)
            break;
        ++column;
        // Written back before found or invalid, which read m_line and m_column.
        place(column);
        if (sequence.kind == Utf8Sequence::Character) {
            if (!fits(bits, sequence.character))
                found(sequence.character);
        } else {
            // Any other kind, Cut at the end among them, is one finding that spans its length.
            invalid(p, sequence.length);
        }
        p += sequence.length;
    }
    // Saves the place for the next chunk: the line, and the code points already on it.
    place(column);
    return p;
}

void Gb2312Audit::found(char32_t character)
{
    ++m_characters;
    counted();
    Finding finding;
    finding.line = m_line;
    finding.column = m_column;
    finding.character = character;
    finding.gbk = Cp936Bytes(character);
    if (m_onFinding)
        m_onFinding(finding);
}

void Gb2312Audit::invalid(const unsigned char *bytes, std::size_t length)
{
    counted();
    Finding finding;
    finding.line = m_line;
    finding.column = m_column;
    // The problem's place holds the line and 0, and its text is the sequence's own bytes.
    finding.problem = {TextProblem::InvalidUtf8, {m_line, 0}, {reinterpret_cast<const char *>(bytes), length}};
    if (m_onFinding)
        m_onFinding(finding);
}

void Gb2312Audit::counted()
{
    ++m_findings;
    // Findings arrive in line order, so one comparison counts each line once. m_lastLine starts at
    // 0 and lines at 1, so the first finding always counts a line.
    if (m_lastLine != m_line) {
        m_lastLine = m_line;
        ++m_lines;
    }
}
