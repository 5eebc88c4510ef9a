#include "Gb2312.h"

namespace {

constexpr char16_t Cells[ZoneCount][PositionCount] = {
#include "gb2312-table.inc"
};

// Code page 936 writes two cells with other code points than the standard.
struct Alias
{
    char16_t character;
    std::uint16_t code;
};
constexpr Alias CodePageForms[] = {
    {u'\u00B7', 104}, // MIDDLE DOT for KATAKANA MIDDLE DOT
    {u'\u2014', 110}, // EM DASH for HORIZONTAL BAR
};

// Every BMP code unit to its code: one load per character of a listing. Built
// at compile time (128 KiB of read-only data, nothing to do at start-up).
constexpr std::array<std::uint16_t, 0x10000> buildCodes()
{
    std::array<std::uint16_t, 0x10000> codes{};
    for (int zone = 1; zone <= ZoneCount; ++zone) {
        for (int position = 1; position <= PositionCount; ++position) {
            if (const char16_t character = Cells[zone - 1][position - 1])
                codes[character] = static_cast<std::uint16_t>(JoinCode(zone, position));
        }
    }
    for (const Alias &alias : CodePageForms)
        codes[alias.character] = alias.code;
    return codes;
}

constexpr std::array<std::uint16_t, 0x10000> Codes = buildCodes();

static_assert(Codes[u'中'] == 5448 && Codes[u'啊'] == 1601 && Codes[u'、'] == 102);
static_assert(Codes[u'\u30FB'] == 104 && Codes[u'\u00B7'] == 104);
static_assert(ZoneCodeBytes(5448)[0] == 0xD6 && ZoneCodeBytes(5448)[1] == 0xD0);
static_assert(ZoneCodeBytes(5448, NationalCodeOffset)[0] == 0x56 && ZoneCodeBytes(5448, NationalCodeOffset)[1] == 0x50);

} // namespace

char16_t Gb2312Character(int zone, int position) noexcept
{
    if (!IsGridCell(zone, position))
        return 0;
    return Cells[zone - 1][position - 1];
}

std::uint16_t Gb2312Code(char32_t character) noexcept
{
    return character < Codes.size() ? Codes[character] : 0;
}

std::uint16_t ZoneCodeOfBytes(unsigned char lead, unsigned char trail) noexcept
{
    const ZonePosition cell = CellOfBytes(lead, trail);
    // Only a cell that holds a GB 2312 character has a code; any other pair of
    // bytes would give a number that belongs to no character, or to another.
    if (Gb2312Character(cell.zone, cell.position) == 0)
        return 0;
    return static_cast<std::uint16_t>(JoinCode(cell.zone, cell.position));
}

char16_t Gb2312CharacterOfCode(std::int64_t code) noexcept
{
    if (code < JoinCode(1, 1) || code > JoinCode(ZoneCount, PositionCount))
        return 0;
    for (const Alias &alias : CodePageForms) {
        if (alias.code == code)
            return alias.character;
    }
    const ZonePosition cell = SplitCode(code);
    return Gb2312Character(cell.zone, cell.position);
}
