#include "Cp936.h"

namespace {

#include "cp936-table.inc"

// Every BMP code unit to its bytes, built at compile time from the table
// above: one load per character when a 100 MB file is written out, and
// nothing to do or to lock at start-up, at the price of 128 KiB of read-only
// data that the system pages in only where it is read. Values below 0x100 are
// the single bytes 0x80 and 0xFF (ASCII never looks here); 0 is no bytes.
constexpr std::array<std::uint16_t, 0x10000> buildBytes()
{
    std::array<std::uint16_t, 0x10000> bytes{};
    for (unsigned byte = 0x80; byte <= 0xFF; ++byte) {
        if (const char16_t character = SingleBytes[byte - 0x80])
            bytes[character] = static_cast<std::uint16_t>(byte);
    }
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            if (const char16_t character = DoubleBytes[lead - 0x81][trail - 0x40])
                bytes[character] = static_cast<std::uint16_t>(lead << 8 | trail);
        }
    }
    return bytes;
}

constexpr std::array<std::uint16_t, 0x10000> Bytes = buildBytes();

static_assert(Bytes[u'中'] == 0xD6D0 && Bytes[u'镕'] == 0xE946 && Bytes[u'€'] == 0x80);
static_assert(Bytes[u'\u00B7'] == 0xA1A4 && Bytes[u'\u30FB'] == 0);

} // namespace

std::optional<char16_t> Cp936SingleByte(unsigned char byte) noexcept
{
    if (byte < 0x80)
        return char16_t(byte);
    if (const char16_t character = SingleBytes[byte - 0x80])
        return character;
    return std::nullopt;
}

char16_t Cp936Character(unsigned char lead, unsigned char trail) noexcept
{
    if (!IsCp936LeadByte(lead) || !IsCp936TrailByte(trail))
        return 0;
    return DoubleBytes[lead - 0x81][trail - 0x40];
}

Cp936Sequence Cp936Bytes(char32_t character) noexcept
{
    if (character < 0x80)
        return {{static_cast<unsigned char>(character), 0}, 1};
    if (character >= Bytes.size())
        return {};
    const std::uint16_t bytes = Bytes[character];
    if (bytes == 0)
        return {};
    if (bytes < 0x100)
        return {{static_cast<unsigned char>(bytes), 0}, 1};
    return {{static_cast<unsigned char>(bytes >> 8), static_cast<unsigned char>(bytes & 0xFF)}, 2};
}
