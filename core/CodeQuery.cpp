#include "CodeQuery.h"

#include "CodeTable.h"
#include "Gb2312.h"
#include "HexText.h"
#include "IntegerSyntax.h"
#include "Utf8.h"

#include <optional>

namespace {

bool isAsciiLetterOrDigit(char32_t c) noexcept
{
    return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
}

// A byte as a character: the bytes of UTF-8 above 7F are no digit, whatever
// char's sign.
int hexValue(char c) noexcept
{
    return HexDigitValue(static_cast<unsigned char>(c));
}

bool isHex(std::string_view digits) noexcept
{
    for (const char c : digits) {
        if (hexValue(c) < 0)
            return false;
    }
    return !digits.empty();
}

// The number written by hexadecimal digits that isHex accepts, at most six.
std::uint32_t hexNumber(std::string_view digits) noexcept
{
    std::uint32_t value = 0;
    for (const char c : digits)
        value = value * 16 + static_cast<std::uint32_t>(hexValue(c));
    return value;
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

// Full-width ASCII letters and digits (U+FF10..FF19, FF21..FF3A, FF41..FF5A)
// as their ASCII forms, ideographic spaces as spaces; a text of one character
// stays as it is, since ５ alone is the GB 2312 character at 0321.
std::string halfWidth(std::string_view text)
{
    std::string result;
    std::size_t characters = 0;
    for (std::string_view rest = text; !rest.empty(); ++characters) {
        const std::optional<Utf8Step> step = DecodeUtf8(rest);
        if (!step)
            return std::string(text);
        rest.remove_prefix(step->length);
    }
    if (characters < 2)
        return std::string(text);
    while (!text.empty()) {
        const std::optional<Utf8Step> step = DecodeUtf8(text);
        const char32_t c = step->character;
        if ((c >= U'\uFF10' && c <= U'\uFF19') || (c >= U'\uFF21' && c <= U'\uFF3A')
            || (c >= U'\uFF41' && c <= U'\uFF5A'))
            result += static_cast<char>(c - 0xFEE0);
        else if (c == U'\u3000')
            result += ' ';
        else
            result.append(text.substr(0, step->length));
        text.remove_prefix(step->length);
    }
    return result;
}

// The zone and position of a code, read or found; negative for a negative
// code.
void setCell(QueryResult &result, std::int32_t code) noexcept
{
    const ZonePosition cell = SplitCode(code);
    result.zone = cell.zone;
    result.position = cell.position;
}

// The cell two bytes name with offset, when both lie in the grid's range:
// 21..7E for the 国标码, A1..FE for the 机内码.
std::optional<ZonePosition> gridCellOfBytes(unsigned high, unsigned low, unsigned offset) noexcept
{
    const ZonePosition cell = CellOfBytes(high, low, offset);
    if (!IsGridCell(cell.zone, cell.position))
        return std::nullopt;
    return cell;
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
    const unsigned value = hexNumber(digits);
    const unsigned high = value >> 8;
    const unsigned low = value & 0xFF;
    result.bytes = {static_cast<unsigned char>(high), static_cast<unsigned char>(low)};
    if (const std::optional<ZonePosition> cell = gridCellOfBytes(high, low, NationalCodeOffset)) {
        result.form = QueryForm::NationalCode;
        return atCell(result, cell->zone, cell->position);
    }
    if (const std::optional<ZonePosition> cell = gridCellOfBytes(high, low, InternalCodeOffset)) {
        result.form = QueryForm::InternalCode;
        return atCell(result, cell->zone, cell->position);
    }
    result.form = QueryForm::HexCode;
    result.refusal = QueryRefusal::BytesOutOfRange;
    return result;
}

QueryResult readZoneCode(std::int32_t code)
{
    QueryResult result;
    result.form = QueryForm::ZoneCode;
    setCell(result, code);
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
        setCell(result, code);
        result.refusal = QueryRefusal::None;
        return result;
    }
    result.gbk = Cp936Bytes(character);
    result.refusal = QueryRefusal::NotInGb2312;
    // A GBK character inside the grid (ɑ at A8BB) names its cell.
    if (result.gbk.size == 2) {
        const unsigned value = result.gbk.value();
        const unsigned high = value >> 8;
        const unsigned low = value & 0xFF;
        if (const std::optional<ZonePosition> cell = gridCellOfBytes(high, low, InternalCodeOffset)) {
            result.zone = cell->zone;
            result.position = cell->position;
        }
    }
    return result;
}

QueryResult readCodePoint(std::string_view digits)
{
    QueryResult unreadable;
    unreadable.refusal = QueryRefusal::Unreadable;
    if (digits.size() < 4 || digits.size() > 6 || !isHex(digits))
        return unreadable;
    const std::uint32_t value = hexNumber(digits);
    if (value > 0x10FFFF || IsSurrogate(value)) {
        QueryResult result;
        result.form = QueryForm::CodePoint;
        result.character = value;
        result.refusal = QueryRefusal::NoSuchCodePoint;
        return result;
    }
    QueryResult result = readCharacter(value);
    result.form = QueryForm::CodePoint;
    return result;
}

// The code point read from the same hexadecimal digits, when it is a GB 2312
// character other than the one found.
OtherReading otherAsCodePoint(std::string_view digits, const QueryResult &found)
{
    const std::uint16_t code = Gb2312Code(hexNumber(digits));
    if (code == 0 || code == found.code())
        return {};
    const ZonePosition cell = SplitCode(code);
    return {QueryForm::CodePoint, cell.zone, cell.position, "U+" + std::string(digits)};
}

// The 国标码 read from the same four digits, when it is a GB 2312 character
// other than the one found.
OtherReading otherAsNationalCode(std::string_view digits, const QueryResult &found)
{
    if (digits.size() != 4 || !isHex(digits))
        return {};
    const QueryResult national = readHex(digits);
    if (national.form != QueryForm::NationalCode || !national.accepted() || national.code() == found.code())
        return {};
    return {QueryForm::NationalCode, national.zone, national.position, std::string(digits) + "H"};
}

QueryResult readPinyin(const PinyinSyllable &syllable, std::uint16_t after)
{
    QueryResult result;
    result.form = QueryForm::Pinyin;
    result.syllable = syllable;
    // One pass over the hanzi: which hit comes after `after`, and how many.
    std::uint16_t first = 0;
    for (int zone = FirstHanziZone; zone <= LastHanziZone; ++zone) {
        for (int position = 1; position <= PositionCount; ++position) {
            if (!HasReading(HanziReadings(zone, position), syllable))
                continue;
            const auto code = static_cast<std::uint16_t>(JoinCode(zone, position));
            ++result.hits;
            if (first == 0)
                first = code;
            if (result.hit == 0 && code > after) {
                result.hit = result.hits;
                setCell(result, code);
            }
        }
    }
    if (result.hits == 0) {
        // Letters no hanzi reads with any tone are no syllable at all.
        PinyinSyllable anyTone = syllable;
        anyTone.tone = 0;
        result.refusal = syllable.tone != 0 && NextHanziWithReading(anyTone) != 0 ? QueryRefusal::NoHanziWithReading
                                                                                  : QueryRefusal::NotASyllable;
        return result;
    }
    if (result.hit == 0) {
        result.hit = 1;
        result.cameRound = after != 0;
        setCell(result, first);
    }
    result.refusal = QueryRefusal::None;
    return result;
}

} // namespace

QueryResult ReadQuery(std::string_view typed, std::uint16_t after)
{
    const std::string normal = halfWidth(trimmed(typed));
    const std::string_view text = trimmed(normal);
    QueryResult unreadable;
    unreadable.refusal = QueryRefusal::Unreadable;
    if (text.empty())
        return QueryResult{};

    // One character, but letters and digits, which are pinyin and codes.
    if (const std::optional<Utf8Step> step = DecodeUtf8(text);
        step && step->length == text.size() && !isAsciiLetterOrDigit(step->character))
        return readCharacter(step->character);

    // A code point as Unicode writes it.
    if (text.size() > 2 && (text[0] == 'U' || text[0] == 'u') && text[1] == '+')
        return readCodePoint(text.substr(2));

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
    // Bare hexadecimal only with a letter in it: 1601 stays a 区位码. The same
    // digits may be a code point.
    if (text.size() == 4 && isHex(text) && text.find_first_not_of("0123456789") != std::string_view::npos) {
        QueryResult result = readHex(text);
        result.other = otherAsCodePoint(text, result);
        return result;
    }

    // One answer for a number no 区位码 can be, whether or not it fits an
    // integer: 70000 as 2147483648.
    if (IsIntegerText(text)) {
        const std::optional<std::int32_t> code = ParseInteger(text);
        if (!code || *code > 9999 || *code < -9999) {
            QueryResult result;
            result.form = QueryForm::ZoneCode;
            result.refusal = QueryRefusal::NumberOutOfRange;
            return result;
        }
    }
    if (const std::optional<std::int32_t> code = ParseInteger(text)) {
        QueryResult result = readZoneCode(*code);
        // Four digits that are also a 国标码 without its H.
        if (text.size() == 4 && text.find_first_not_of("0123456789") == std::string_view::npos)
            result.other = otherAsNationalCode(text, result);
        return result;
    }
    if (const std::optional<PinyinSyllable> syllable = ParsePinyin(text))
        return readPinyin(*syllable, after);
    return unreadable;
}
