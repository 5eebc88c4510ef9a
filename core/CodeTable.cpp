#include "CodeTable.h"

#include "Cp936.h"
#include "Gb2312.h"
#include "HexText.h"
#include "Utf8.h"

#include <string_view>

namespace {

// The titles of the zones that are not hanzi, as the standard names them.
constexpr std::string_view SymbolZoneNames[9] = {
    "标点符号", "序号", "全角字符", "日文平假名", "日文片假名", "希腊字母", "俄文字母", "汉语拼音与注音符号", "制表符",
};

constexpr int FirstHanziZone = 16;
constexpr int FirstLevel2Zone = 56;
constexpr int LastHanziZone = 87;

bool inGrid(int zone, int position) noexcept
{
    return zone >= 1 && zone <= ZoneCount && position >= 1 && position <= PositionCount;
}

std::string twoDigits(int number)
{
    return std::string{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

} // namespace

Cell CodeTableCell(int zone, int position) noexcept
{
    Cell cell;
    cell.zone = zone;
    cell.position = position;
    if (!inGrid(zone, position))
        return cell;
    cell.character = Gb2312Character(zone, position);
    cell.codePageCharacter = Cp936Character(static_cast<unsigned char>(zone + InternalCodeOffset),
                                            static_cast<unsigned char>(position + InternalCodeOffset));
    if (cell.character != 0)
        cell.state = CellState::Gb2312;
    else if (IsUserDefinedZone(zone))
        cell.state = CellState::UserDefined;
    else if (cell.codePageCharacter != 0 && !IsPrivateUse(cell.codePageCharacter))
        cell.state = CellState::GbkOnly;
    if (cell.state == CellState::GbkOnly)
        cell.character = cell.codePageCharacter;
    return cell;
}

std::string ZoneTitle(int zone)
{
    if (zone < 1 || zone > ZoneCount)
        return {};
    std::string title = twoDigits(zone) + " 区";
    if (zone < 10)
        return title.append(" ").append(SymbolZoneNames[zone - 1]);
    if (zone < FirstHanziZone)
        return title.append("（10–15 区 空）");
    if (zone > LastHanziZone)
        return title.append("（88–94 区 空）");

    // The first and the last hanzi of the zone (zone 55 ends at position 89).
    char16_t first = 0;
    char16_t last = 0;
    for (int position = 1; position <= PositionCount; ++position) {
        if (const char16_t character = Gb2312Character(zone, position)) {
            if (first == 0)
                first = character;
            last = character;
        }
    }
    title.append(zone < FirstLevel2Zone ? " 一级汉字 " : " 二级汉字 ");
    AppendUtf8(title, first);
    title.append("–");
    AppendUtf8(title, last);
    return title;
}

std::string ZoneCodeText(int zone, int position)
{
    return twoDigits(zone) + twoDigits(position);
}

std::string NationalCodeText(int zone, int position)
{
    return HexText(NationalCode(zone, position), 4) + 'H';
}

std::string InternalCodeText(int zone, int position)
{
    return HexText(InternalCode(zone, position), 4) + 'H';
}

std::string ExamSteps(int zone, int position)
{
    // Zone and position in hexadecimal first, then 20H added to each byte for
    // the national code and 80H more for the internal code.
    return twoDigits(zone) + " 区 " + twoDigits(position) + " 位 → " + HexText(static_cast<unsigned>(zone), 2) + "H "
           + HexText(static_cast<unsigned>(position), 2) + "H → +20H each → " + NationalCodeText(zone, position)
           + " → +80H each → " + InternalCodeText(zone, position);
}

std::optional<std::int64_t> HzkOffset(int zone, int position, int firstZone, int glyphBytes) noexcept
{
    if (!inGrid(zone, position) || zone < firstZone || glyphBytes <= 0)
        return std::nullopt;
    return (std::int64_t(zone - firstZone) * PositionCount + (position - 1)) * glyphBytes;
}
