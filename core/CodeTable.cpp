/*
 * Builds each grid cell's view by combining the GB 2312 lookup with what code page 936 decodes the
 * cell's 机内码 bytes to. It then turns cells into the texts the table and the exam show: zone
 * titles, the three code forms, the step-by-step arithmetic between them, and where a cell's glyph
 * sits in an HZK font.
 */
#include "CodeTable.h"

#include "Cp936.h"
#include "Gb2312.h"
#include "HexText.h"
#include "Utf8.h"

#include <string_view>

namespace {

// The titles of the zones that are not hanzi, as the standard names them.
constexpr std::string_view SymbolZoneNames[9] = {
    "标点、符号", "序号",     "全角字符",           "日文平假名", "日文片假名",
    "希腊字母",   "俄文字母", "汉语拼音与注音符号", "制表符",
};

// Zones below this one are labelled level-one hanzi in ZoneTitle, the rest level-two.
constexpr int FirstLevel2Zone = 56;

std::string twoDigits(int number)
{
    // Only given zones 1..94, so the result is always two digits: 1 becomes "01".
    return std::string{static_cast<char>('0' + number / 10), static_cast<char>('0' + number % 10)};
}

} // namespace

Cell CodeTableCell(int zone, int position) noexcept
{
    Cell cell;
    cell.zone = zone;
    cell.position = position;
    // A cell outside the grid keeps its numbers, the default Empty state and no characters.
    if (!IsGridCell(zone, position))
        return cell;
    cell.character = Gb2312Character(zone, position);
    const std::array<unsigned char, 2> bytes = CellBytes(zone, position, InternalCodeOffset);
    cell.codePageCharacter = Cp936Character(bytes[0], bytes[1]);
    // The checks run in order. A GB 2312 character wins, then a user-defined zone, then a code
    // page 936 character outside the Private Use Area. Anything left stays Empty.
    if (cell.character != 0)
        cell.state = CellState::Gb2312;
    else if (IsUserDefinedZone(zone))
        cell.state = CellState::UserDefined;
    else if (cell.codePageCharacter != 0 && !IsPrivateUse(cell.codePageCharacter))
        cell.state = CellState::GbkOnly;
    // A GbkOnly cell shows code page 936's character, so its character is never 0.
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
    if (IsUserDefinedZone(zone))
        return title.append(" 空（用户自定义区）");

    // The first and the last hanzi of the zone (zone 55 ends at position 89).
    char16_t first = 0;
    char16_t last = 0;
    // The scan keeps the first and last nonzero characters, so trailing empty cells like
    // 5590..5594 are skipped.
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
    char digits[12];
    return std::string(digits, WriteZoneCode(digits, static_cast<unsigned>(JoinCode(zone, position)), 4));
}

std::string NationalCodeText(int zone, int position)
{
    return HexText(NationalCode(zone, position), 4) + 'H';
}

std::string InternalCodeText(int zone, int position)
{
    return HexText(InternalCode(zone, position), 4) + 'H';
}

std::string ExamSteps(int zone, int position, StepsFrom from)
{
    // Zone and position each in hexadecimal, then 20H added to each byte for
    // the 国标码 and 80H more for the 机内码; back from a 机内码 the same
    // subtracted.
    const std::string zoneCode = "区位码 " + ZoneCodeText(zone, position);
    // Offset 0 gives the zone and position bytes themselves: 5448 becomes 36H, 30H, written 3630H.
    const std::string hex = "十六进制 " + HexText(CellBytesValue(zone, position, 0), 4) + "H";
    const std::string national = "国标码 " + NationalCodeText(zone, position);
    const std::string internal = "机内码 " + InternalCodeText(zone, position);
    // A step adds its offset to both bytes, as zone 0, position 0 would have.
    const auto step = [](unsigned offset) { return HexText(CellBytesValue(0, 0, offset), 4) + "H"; };
    const std::string toNational = step(NationalCodeOffset);
    const std::string toInternal = step(InternalCodeOffset - NationalCodeOffset);
    const std::string arrow = " → ";
    // From a 机内码 the same values appear in reverse order, with minus signs.
    if (from == StepsFrom::InternalCode)
        return internal + arrow + "−" + toInternal + arrow + national + arrow + "−" + toNational + arrow + hex + arrow
               + zoneCode;
    return zoneCode + arrow + hex + arrow + "+" + toNational + arrow + national + arrow + "+" + toInternal + arrow
           + internal;
}

CellCodes CodesOfCell(int zone, int position, StepsFrom from)
{
    return {ZoneCodeText(zone, position), NationalCodeText(zone, position), InternalCodeText(zone, position),
            ExamSteps(zone, position, from)};
}

std::optional<std::int64_t> HzkOffset(int zone, int position, int firstZone, int glyphBytes) noexcept
{
    if (!IsGridCell(zone, position) || zone < firstZone || glyphBytes <= 0)
        return std::nullopt;
    // For 中 at 5448 with firstZone 1: (53 * 94 + 47) * 32 = 5029 * 32 = 160,928.
    return (std::int64_t(zone - firstZone) * PositionCount + (position - 1)) * glyphBytes;
}
