#include "CodeQuery.h"

#include "CodeTable.h"
#include "Gb2312.h"
#include "HexText.h"
#include "IntegerSyntax.h"
#include "Utf8.h"

namespace {

bool isAsciiLetterOrDigit(char32_t c) noexcept
{
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

int hexValue(char c) noexcept
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isHex(std::string_view digits) noexcept
{
    for (const char c : digits) {
        if (hexValue(c) < 0)
            return false;
    }
    return !digits.empty();
}

std::string_view trimmed(std::string_view text) noexcept
{
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    return text;
}

// A cell of the grid, read from some code: accepted when GB 2312 has a
// character there, refused with the cell's state otherwise.
QueryResult &atCell(QueryResult &result, int zone, int position)
{
    result.zone = zone;
    result.position = position;
    switch (CodeTableCell(zone, position).state) {
    case CellState::Gb2312: result.refusal = QueryRefusal::None; break;
    case CellState::GbkOnly: result.refusal = QueryRefusal::GbkOnlyCell; break;
    case CellState::UserDefined: result.refusal = QueryRefusal::UserDefinedCell; break;
    case CellState::Empty: result.refusal = QueryRefusal::EmptyCell; break;
    }
    return result;
}

QueryResult readHex(std::string_view digits)
{
    QueryResult result;
    if (digits.size() > 4) {
        result.refusal = QueryRefusal::Unreadable;
        return result;
    }
    unsigned value = 0;
    for (const char c : digits)
        value = value * 16 + static_cast<unsigned>(hexValue(c));
    const unsigned high = value >> 8;
    const unsigned low = value & 0xFF;
    result.bytes = {static_cast<unsigned char>(high), static_cast<unsigned char>(low)};
    const auto within = [&](unsigned first, unsigned last) {
        return high >= first && high <= last && low >= first && low <= last;
    };
    if (within(0x21, 0x7E)) {
        result.form = QueryForm::NationalCode;
        return atCell(result, static_cast<int>(high - NationalCodeOffset), static_cast<int>(low - NationalCodeOffset));
    }
    if (within(0xA1, 0xFE)) {
        result.form = QueryForm::InternalCode;
        return atCell(result, static_cast<int>(high - InternalCodeOffset), static_cast<int>(low - InternalCodeOffset));
    }
    result.form = QueryForm::HexCode;
    result.refusal = QueryRefusal::BytesOutOfRange;
    return result;
}

QueryResult readZoneCode(std::int32_t code)
{
    QueryResult result;
    result.form = QueryForm::ZoneCode;
    result.zone = code / 100;
    result.position = code % 100;
    const bool zoneOut = result.zone < 1 || result.zone > ZoneCount;
    const bool positionOut = result.position < 1 || result.position > PositionCount;
    if (zoneOut || positionOut) {
        result.refusal = zoneOut && positionOut ? QueryRefusal::ZoneAndPositionOutOfRange
                         : zoneOut              ? QueryRefusal::ZoneOutOfRange
                                                : QueryRefusal::PositionOutOfRange;
        return result;
    }
    return atCell(result, result.zone, result.position);
}

QueryResult readCharacter(char32_t character)
{
    QueryResult result;
    result.form = QueryForm::Character;
    result.character = character;
    if (const std::uint16_t code = Gb2312Code(character)) {
        result.zone = code / 100;
        result.position = code % 100;
        result.refusal = QueryRefusal::None;
        return result;
    }
    result.gbk = Cp936Bytes(character);
    result.refusal = QueryRefusal::NotInGb2312;
    return result;
}

QueryResult readPinyin(const PinyinSyllable &syllable, std::uint16_t after)
{
    QueryResult result;
    result.form = QueryForm::Pinyin;
    result.syllable = syllable;
    if (const std::uint16_t code = NextHanziWithReading(syllable, after)) {
        result.zone = code / 100;
        result.position = code % 100;
        result.refusal = QueryRefusal::None;
    } else {
        result.refusal = QueryRefusal::NoHanziWithReading;
    }
    return result;
}

} // namespace

QueryResult ReadQuery(std::string_view text, std::uint16_t after)
{
    text = trimmed(text);
    QueryResult unreadable;
    unreadable.refusal = QueryRefusal::Unreadable;
    if (text.empty())
        return QueryResult{};

    // One character, but letters and digits, which are pinyin and codes.
    if (const std::optional<Utf8Step> step = DecodeUtf8(text);
        step && step->length == text.size() && !isAsciiLetterOrDigit(step->character))
        return readCharacter(step->character);

    // Hexadecimal marked as such: 0x4036, 5650H. A prefix 0x makes a byte
    // code, not the window's hexadecimal integer.
    if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
        const std::string_view digits = text.substr(2);
        return isHex(digits) ? readHex(digits) : unreadable;
    }
    if (text.size() > 1 && (text.back() == 'h' || text.back() == 'H')) {
        const std::string_view digits = text.substr(0, text.size() - 1);
        if (isHex(digits))
            return readHex(digits);
    }
    // Bare hexadecimal only with a letter in it: 1601 stays a 区位码.
    if (text.size() == 4 && isHex(text) && text.find_first_not_of("0123456789") != std::string_view::npos)
        return readHex(text);

    if (const std::optional<std::int32_t> code = ParseInteger(text))
        return readZoneCode(*code);
    if (const std::optional<PinyinSyllable> syllable = ParsePinyin(text))
        return readPinyin(*syllable, after);
    return unreadable;
}

std::string_view QueryFormName(QueryForm form) noexcept
{
    switch (form) {
    case QueryForm::Nothing: return "nothing";
    case QueryForm::Character: return "character";
    case QueryForm::ZoneCode: return "区位码";
    case QueryForm::NationalCode: return "国标码";
    case QueryForm::InternalCode: return "机内码";
    case QueryForm::HexCode: return "hexadecimal code";
    case QueryForm::Pinyin: return "pinyin";
    }
    return {};
}

std::string QueryRefusalText(const QueryResult &result)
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
    case QueryRefusal::GbkOnlyCell: return "a GBK-only cell, not GB 2312";
    case QueryRefusal::UserDefinedCell: return "a user-defined cell, not GB 2312";
    case QueryRefusal::EmptyCell: return "the cell is empty";
    case QueryRefusal::BytesOutOfRange:
        return "bytes " + HexText(result.bytes[0], 2) + " " + HexText(result.bytes[1], 2)
               + " are neither both 21–7E nor both A1–FE";
    case QueryRefusal::NoHanziWithReading: return "no GB 2312 hanzi has this reading";
    }
    return {};
}
