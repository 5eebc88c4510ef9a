#include "Explanation.h"

#include "CodeQuery.h"
#include "CodeTable.h"
#include "EscapedText.h"
#include "Gb2312.h"
#include "HexText.h"
#include "Readings.h"
#include "Utf8.h"

#include <cstdint>

namespace {

std::string codePoint(char32_t character)
{
    std::string text;
    AppendUtf8(text, character);
    return text + ' ' + CodePointText(character);
}

// What the query was read as: "character", "区位码", "国标码", "机内码",
// "hexadecimal code", "pinyin", "code point", or "nothing".
std::string_view formName(QueryForm form) noexcept
{
    switch (form) {
    case QueryForm::Nothing: return "nothing";
    case QueryForm::Character: return "character";
    case QueryForm::ZoneCode: return "区位码";
    case QueryForm::NationalCode: return "国标码";
    case QueryForm::InternalCode: return "机内码";
    case QueryForm::HexCode: return "hexadecimal code";
    case QueryForm::Pinyin: return "pinyin";
    case QueryForm::CodePoint: return "code point";
    }
    return {};
}

// Why a query was refused, without the query itself ("position 96 is out of
// range 1–94", "a GBK-only cell, not GB 2312").
std::string refusalText(const QueryResult &result)
{
    const std::string range = " out of range 1–94";
    switch (result.refusal) {
    case QueryRefusal::None: return {};
    case QueryRefusal::NothingTyped: return "nothing to look up";
    case QueryRefusal::Unreadable: return "not a character, a code or a pinyin syllable";
    case QueryRefusal::NotInGb2312:
        if (result.gbk.empty())
            return "not in GB 2312, nor in GBK";
        return "not in GB 2312 (GBK " + HexText(result.gbk.value(), 2 * result.gbk.size) + ")";
    case QueryRefusal::ZoneOutOfRange: return "zone " + std::to_string(result.zone) + " is" + range;
    case QueryRefusal::PositionOutOfRange: return "position " + std::to_string(result.position) + " is" + range;
    case QueryRefusal::ZoneAndPositionOutOfRange:
        return "zone " + std::to_string(result.zone) + " and position " + std::to_string(result.position) + " are"
               + range;
    case QueryRefusal::NumberOutOfRange: return "out of the range of 区位码, 0101–9494";
    case QueryRefusal::GbkOnlyCell: return "a GBK-only cell, not GB 2312";
    case QueryRefusal::UserDefinedCell: return "a user-defined cell, not GB 2312";
    case QueryRefusal::EmptyCell: return "the cell is empty";
    case QueryRefusal::BytesOutOfRange:
        return "bytes " + HexText(result.bytes[0], 2) + " " + HexText(result.bytes[1], 2)
               + " are neither both 21–7E nor both A1–FE";
    case QueryRefusal::NoHanziWithReading: return "no GB 2312 hanzi has this reading";
    case QueryRefusal::NotASyllable: return "not a pinyin syllable";
    case QueryRefusal::NoSuchCodePoint: return "no such code point";
    }
    return {};
}

// The other reading of the text, when there is one: " (as a 国标码 write
// 5650H: 中)".
std::string otherReadingText(const QueryResult &result)
{
    const OtherReading &other = result.other;
    if (other.form == QueryForm::Nothing)
        return {};
    std::string character;
    AppendUtf8(character, CodeTableCell(other.zone, other.position).character);
    return " (as a " + std::string(formName(other.form)) + " write " + other.spelling + ": " + character + ")";
}

// The block of one cell, its labels padded so that the values line up.
std::string block(int zone, int position, StepsFrom from = StepsFrom::ZoneCode)
{
    const Cell cell = CodeTableCell(zone, position);
    std::string text = "  字符    ";
    if (cell.hasTwoForms())
        text += codePoint(cell.codePageCharacter) + " (code page 936), " + codePoint(cell.character) + " (GB 2312)";
    else
        text += codePoint(cell.character);
    const CellCodes codes = CodesOfCell(zone, position, from);
    text += "\n  区位码  " + codes.zoneCode + " = " + std::to_string(zone) + " 区 " + std::to_string(position) + " 位";
    text += "\n  国标码  " + codes.nationalCode;
    text += "\n  机内码  " + codes.internalCode;
    text += "\n  步骤    " + codes.steps;
    if (const std::string_view readings = HanziReadings(zone, position); !readings.empty())
        text += "\n  读音    " + std::string(readings);
    const auto offset = static_cast<unsigned>(*HzkOffset(zone, position));
    text += "\n  HZK16   " + std::to_string(offset) + " (0x" + HexText(offset, HexDigits(offset)) + ")\n";
    return text;
}

} // namespace

Explanation Explain(std::string_view typed)
{
    const QueryResult result = ReadQuery(typed);
    if (!result.accepted())
        return {{}, refusalText(result)};
    std::string text = EscapedText(typed) + ": " + std::string(formName(result.form));
    if (result.form != QueryForm::Pinyin) {
        const StepsFrom from = result.form == QueryForm::InternalCode ? StepsFrom::InternalCode : StepsFrom::ZoneCode;
        return {text + otherReadingText(result) + '\n' + block(result.zone, result.position, from), {}};
    }

    // Every hanzi with the reading, in code order.
    std::string blocks;
    int count = 0;
    for (std::uint16_t code = result.code(), last = 0; code > last;
         last = code, code = NextHanziWithReading(result.syllable, code)) {
        if (count++ > 0)
            blocks += '\n';
        const ZonePosition cell = SplitCode(code);
        blocks += block(cell.zone, cell.position);
    }
    return {text + ", " + std::to_string(count) + " hanzi\n" + blocks, {}};
}
