#include "Readings.h"

#include "CodeTable.h"
#include "Gb2312.h"
#include "Utf8.h"

#include <algorithm>

namespace {

#include "readings-table.inc"

// The table holds the cells of the hanzi zones, a zone after another.
constexpr int CellCount = (LastHanziZone - FirstHanziZone + 1) * PositionCount;
static_assert(std::size(ReadingStart) == CellCount + 1);
static_assert(ReadingStart[CellCount] == sizeof ReadingText - 1);

int cellIndex(int zone, int position) noexcept
{
    return (zone - FirstHanziZone) * PositionCount + (position - 1);
}

std::string_view readingsAt(int index) noexcept
{
    return std::string_view(ReadingText + ReadingStart[index],
                            static_cast<std::size_t>(ReadingStart[index + 1] - ReadingStart[index]));
}

// A letter as pinyin writes it: its base letter ('v' for ü) and its tone, 0
// for none.
struct Letter
{
    char base;
    std::uint8_t tone;
};

struct MarkedLetter
{
    char32_t character;
    Letter letter;
};

// The tone-marked letters of pinyin, lower and upper case, and the nasal
// syllables' marked n and m (ńg, ḿ).
constexpr MarkedLetter MarkedLetters[] = {
    {U'ā', {'a', 1}}, {U'á', {'a', 2}}, {U'ǎ', {'a', 3}}, {U'à', {'a', 4}}, {U'Ā', {'a', 1}}, {U'Á', {'a', 2}},
    {U'Ǎ', {'a', 3}}, {U'À', {'a', 4}}, {U'ē', {'e', 1}}, {U'é', {'e', 2}}, {U'ě', {'e', 3}}, {U'è', {'e', 4}},
    {U'Ē', {'e', 1}}, {U'É', {'e', 2}}, {U'Ě', {'e', 3}}, {U'È', {'e', 4}}, {U'ī', {'i', 1}}, {U'í', {'i', 2}},
    {U'ǐ', {'i', 3}}, {U'ì', {'i', 4}}, {U'Ī', {'i', 1}}, {U'Í', {'i', 2}}, {U'Ǐ', {'i', 3}}, {U'Ì', {'i', 4}},
    {U'ō', {'o', 1}}, {U'ó', {'o', 2}}, {U'ǒ', {'o', 3}}, {U'ò', {'o', 4}}, {U'Ō', {'o', 1}}, {U'Ó', {'o', 2}},
    {U'Ǒ', {'o', 3}}, {U'Ò', {'o', 4}}, {U'ū', {'u', 1}}, {U'ú', {'u', 2}}, {U'ǔ', {'u', 3}}, {U'ù', {'u', 4}},
    {U'Ū', {'u', 1}}, {U'Ú', {'u', 2}}, {U'Ǔ', {'u', 3}}, {U'Ù', {'u', 4}}, {U'ü', {'v', 0}}, {U'ǖ', {'v', 1}},
    {U'ǘ', {'v', 2}}, {U'ǚ', {'v', 3}}, {U'ǜ', {'v', 4}}, {U'Ü', {'v', 0}}, {U'Ǖ', {'v', 1}}, {U'Ǘ', {'v', 2}},
    {U'Ǚ', {'v', 3}}, {U'Ǜ', {'v', 4}}, {U'ń', {'n', 2}}, {U'ň', {'n', 3}}, {U'ǹ', {'n', 4}}, {U'Ń', {'n', 2}},
    {U'Ň', {'n', 3}}, {U'Ǹ', {'n', 4}}, {U'ḿ', {'m', 2}}, {U'Ḿ', {'m', 2}},
};

// Tone marks written as combining characters after their letter.
std::uint8_t combiningTone(char32_t character) noexcept
{
    switch (character) {
    case U'\u0304': return 1; // macron
    case U'\u0301': return 2; // acute
    case U'\u030C': return 3; // caron
    case U'\u0300': return 4; // grave
    default: return 0;
    }
}

std::optional<Letter> letterOf(char32_t character) noexcept
{
    if (character >= U'a' && character <= U'z')
        return Letter{static_cast<char>(character), 0};
    if (character >= U'A' && character <= U'Z')
        return Letter{static_cast<char>(character - U'A' + U'a'), 0};
    for (const MarkedLetter &marked : MarkedLetters) {
        if (marked.character == character)
            return marked.letter;
    }
    return std::nullopt;
}

} // namespace

std::optional<PinyinSyllable> ParsePinyin(std::string_view text) noexcept
{
    PinyinSyllable syllable;
    std::size_t count = 0;
    std::uint8_t markedTone = 0;
    const auto setTone = [&](std::uint8_t tone) {
        if (markedTone != 0)
            return false; // one tone mark per syllable
        markedTone = tone;
        return true;
    };
    while (!text.empty()) {
        if (text.size() == 1 && text[0] >= '1' && text[0] <= '5') {
            const auto number = static_cast<std::uint8_t>(text[0] - '0');
            if (count == 0 || (markedTone != 0 && markedTone != number))
                return std::nullopt;
            markedTone = number;
            break;
        }
        if (text.starts_with(':')) { // u: for ü
            if (count == 0 || syllable.letters[count - 1] != 'u')
                return std::nullopt;
            syllable.letters[count - 1] = 'v';
            text.remove_prefix(1);
            continue;
        }
        const std::optional<Utf8Step> step = DecodeUtf8(text);
        if (!step)
            return std::nullopt;
        text.remove_prefix(step->length);
        if (const std::uint8_t tone = combiningTone(step->character)) {
            if (count == 0 || !setTone(tone))
                return std::nullopt;
            continue;
        }
        const std::optional<Letter> letter = letterOf(step->character);
        if (!letter || count == syllable.letters.size() - 1)
            return std::nullopt;
        if (letter->tone != 0 && !setTone(letter->tone))
            return std::nullopt;
        syllable.letters[count++] = letter->base;
    }
    if (count == 0)
        return std::nullopt;
    // Pinyin writes ü as u after j, q, x and y, where u cannot stand; and
    // Mandarin has no lue or nue, which input methods take for lüe and nüe.
    const std::string_view spelling = syllable.spelling();
    if (count > 1 && spelling[1] == 'v' && std::string_view("jqxy").find(spelling[0]) != std::string_view::npos)
        syllable.letters[1] = 'u';
    else if (spelling == "lue" || spelling == "nue")
        syllable.letters[1] = 'v';
    syllable.tone = markedTone;
    return syllable;
}

std::string_view HanziReadings(int zone, int position) noexcept
{
    if (zone < FirstHanziZone || zone > LastHanziZone || position < 1 || position > PositionCount)
        return {};
    return readingsAt(cellIndex(zone, position));
}

std::string_view HanziReadings(char32_t character) noexcept
{
    const ZonePosition cell = SplitCode(Gb2312Code(character));
    return HanziReadings(cell.zone, cell.position);
}

bool HasReading(std::string_view readings, const PinyinSyllable &syllable) noexcept
{
    while (!readings.empty()) {
        const std::size_t space = readings.find(' ');
        const std::string_view reading = readings.substr(0, space);
        readings.remove_prefix(space == std::string_view::npos ? readings.size() : space + 1);
        // Most readings start with an unmarked consonant: no need to read them
        // through when it is the wrong one.
        if (reading.empty()
            || (static_cast<unsigned char>(reading.front()) < 0x80 && reading.front() != syllable.letters[0]))
            continue;
        const std::optional<PinyinSyllable> parsed = ParsePinyin(reading);
        if (!parsed || parsed->letters != syllable.letters)
            continue;
        if (syllable.tone == 0 || syllable.tone == (parsed->tone == 0 ? 5 : parsed->tone))
            return true;
    }
    return false;
}

std::uint16_t NextHanziWithReading(const PinyinSyllable &syllable, std::uint16_t after) noexcept
{
    // The first cell whose code is above `after`, then round the table once.
    const ZonePosition from = SplitCode(after);
    int start = 0;
    if (from.zone > LastHanziZone)
        start = CellCount;
    else if (from.zone >= FirstHanziZone)
        start = cellIndex(from.zone, 1) + std::min(from.position, PositionCount);
    for (int step = 0; step < CellCount; ++step) {
        const int index = (start + step) % CellCount;
        if (HasReading(readingsAt(index), syllable))
            return static_cast<std::uint16_t>(
                JoinCode(FirstHanziZone + index / PositionCount, index % PositionCount + 1));
    }
    return 0;
}
