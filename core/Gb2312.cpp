#include "Gb2312.h"

#include <array>

namespace {

constexpr char16_t Cells[94][94] = {
#include "gb2312-table.inc"
};

// Code page 936 writes two cells with other code points than the standard.
struct Alias
{
    char16_t character;
    quint16 code;
};
constexpr Alias CodePageForms[] = {
    {u'\u00B7', 104}, // MIDDLE DOT for KATAKANA MIDDLE DOT
    {u'\u2014', 110}, // EM DASH for HORIZONTAL BAR
};

// Every BMP code unit to its code: one load per character of a listing. Built
// at compile time (128 KiB of read-only data, nothing to do at start-up).
constexpr std::array<quint16, 0x10000> buildCodes()
{
    std::array<quint16, 0x10000> codes{};
    for (int zone = 1; zone <= 94; ++zone) {
        for (int position = 1; position <= 94; ++position) {
            if (const char16_t character = Cells[zone - 1][position - 1])
                codes[character] = static_cast<quint16>(zone * 100 + position);
        }
    }
    for (const Alias &alias : CodePageForms)
        codes[alias.character] = alias.code;
    return codes;
}

constexpr std::array<quint16, 0x10000> Codes = buildCodes();

static_assert(Codes[u'中'] == 5448 && Codes[u'啊'] == 1601 && Codes[u'、'] == 102);
static_assert(Codes[u'\u30FB'] == 104 && Codes[u'\u00B7'] == 104);

} // namespace

char16_t Gb2312Character(int zone, int position) noexcept
{
    if (zone < 1 || zone > 94 || position < 1 || position > 94)
        return 0;
    return Cells[zone - 1][position - 1];
}

quint16 Gb2312Code(char32_t character) noexcept
{
    return character < Codes.size() ? Codes[character] : 0;
}
