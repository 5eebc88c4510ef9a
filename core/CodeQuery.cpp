#include "CodeQuery.h"

#include "CodeTable.h"
#include "Gb2312.h"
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

void setCell(QueryResult &result, std::uint16_t code) noexcept
{
    result.zone = code / 100;
    result.position = code % 100;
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
        if (high >= 0xA1 && high <= 0xFE && low >= 0xA1 && low <= 0xFE) {
            result.zone = static_cast<int>(high - InternalCodeOffset);
            result.position = static_cast<int>(low - InternalCodeOffset);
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
    std::uint32_t value = 0;
    for (const char c : digits)
        value = value * 16 + static_cast<std::uint32_t>(hexValue(c));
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
    unsigned value = 0;
    for (const char c : digits)
        value = value * 16 + static_cast<unsigned>(hexValue(c));
    const std::uint16_t code = Gb2312Code(value);
    if (code == 0 || code == found.code())
        return {};
    return {QueryForm::CodePoint, code / 100, code % 100, "U+" + std::string(digits)};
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
            const auto code = static_cast<std::uint16_t>(zone * 100 + position);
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
