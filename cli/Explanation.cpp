#include "Explanation.h"

#include "CodeQuery.h"
#include "CodeTable.h"
#include "EscapedText.h"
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

// The block of one cell, its labels padded so that the values line up.
std::string block(int zone, int position)
{
    const Cell cell = CodeTableCell(zone, position);
    std::string text = "  字符    ";
    if (cell.hasTwoForms())
        text += codePoint(cell.codePageCharacter) + " (code page 936), " + codePoint(cell.character) + " (GB 2312)";
    else
        text += codePoint(cell.character);
    text += "\n  区位码  " + ZoneCodeText(zone, position) + " = " + std::to_string(zone) + " 区 "
            + std::to_string(position) + " 位";
    text += "\n  国标码  " + NationalCodeText(zone, position);
    text += "\n  机内码  " + InternalCodeText(zone, position);
    text += "\n  步骤    " + ExamSteps(zone, position);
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
        return {{}, QueryRefusalText(result)};
    std::string text = EscapedText(typed) + ": " + std::string(QueryFormName(result.form));
    if (result.form != QueryForm::Pinyin)
        return {text + '\n' + block(result.zone, result.position), {}};

    // Every hanzi with the reading, in code order.
    std::string blocks;
    int count = 0;
    for (std::uint16_t code = result.code(), last = 0; code > last;
         last = code, code = NextHanziWithReading(result.syllable, code)) {
        if (count++ > 0)
            blocks += '\n';
        blocks += block(code / 100, code % 100);
    }
    return {text + ", " + std::to_string(count) + " hanzi\n" + blocks, {}};
}
