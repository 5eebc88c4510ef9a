#include "Explanation.h"

#include "CodeQuery.h"
#include "CodeTable.h"
#include "EscapedText.h"
#include "Gb2312.h"
#include "HexText.h"
#include "Messages.h"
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
std::string_view formName(QueryForm form)
{
    switch (form) {
    case QueryForm::Nothing: return "nothing";
    // TRANSLATORS: what "-e 中" read 中 as; the code table's word for the
    // character of a cell, any GB 2312 character (、 too).
    case QueryForm::Character: return _("character");
    case QueryForm::ZoneCode: return "区位码";
    case QueryForm::NationalCode: return "国标码";
    case QueryForm::InternalCode: return "机内码";
    case QueryForm::HexCode: return _("hexadecimal code");
    case QueryForm::Pinyin: return _("pinyin");
    case QueryForm::CodePoint: return _("code point");
    }
    return {};
}

// Why a query was refused, without the query itself ("position 96 is out of
// range 1–94", "a GBK-only cell, not GB 2312").
std::string refusalText(const QueryResult &result)
{
    const std::string zone = std::to_string(result.zone);
    const std::string position = std::to_string(result.position);
    switch (result.refusal) {
    case QueryRefusal::None: return {};
    case QueryRefusal::NothingTyped: return _("nothing to look up");
    case QueryRefusal::Unreadable: return _("not a character, a code or a pinyin syllable");
    case QueryRefusal::NotInGb2312:
        if (result.gbk.empty())
            return _("not in GB 2312, nor in GBK");
        return Format(_("not in GB 2312 (GBK %s)"), {HexText(result.gbk.value(), 2 * result.gbk.size)});
    case QueryRefusal::ZoneOutOfRange: return Format(_("zone %s is out of range 1–94"), {zone});
    case QueryRefusal::PositionOutOfRange: return Format(_("position %s is out of range 1–94"), {position});
    case QueryRefusal::ZoneAndPositionOutOfRange:
        return Format(_("zone %s and position %s are out of range 1–94"), {zone, position});
    case QueryRefusal::NumberOutOfRange: return _("out of the range of 区位码, 0101–9494");
    case QueryRefusal::GbkOnlyCell: return _("a GBK-only cell, not GB 2312");
    case QueryRefusal::UserDefinedCell: return _("a user-defined cell, not GB 2312");
    case QueryRefusal::EmptyCell: return _("the cell is empty");
    case QueryRefusal::BytesOutOfRange:
        return Format(_("bytes %s %s are neither both 21–7E nor both A1–FE"),
                      {HexText(result.bytes[0], 2), HexText(result.bytes[1], 2)});
    case QueryRefusal::NoHanziWithReading: return _("no GB 2312 hanzi has this reading");
    case QueryRefusal::NotASyllable: return _("not a pinyin syllable");
    case QueryRefusal::NoSuchCodePoint: return _("no such code point");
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
    // TRANSLATORS: after "5650: 区位码": how to write the text to have it
    // read in the other form, and the character it has then.
    return Format(_(" (as a %s write %s: %s)"), {formName(other.form), other.spelling, character});
}

// The block of one cell, its labels padded so that the values line up.
std::string block(int zone, int position, StepsFrom from = StepsFrom::ZoneCode)
{
    const Cell cell = CodeTableCell(zone, position);
    std::string text = "  字符    ";
    if (cell.hasTwoForms())
        text += Format(_("%s (code page 936), %s (GB 2312)"),
                       {codePoint(cell.codePageCharacter), codePoint(cell.character)});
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
    return {text + Format(TranslatedPlural(", %s hanzi", ", %s hanzi", count), {std::to_string(count)}) + '\n' + blocks,
            {}};
}
