#include "CodeTableTexts.h"

#include "Gb2312.h"
#include "HexText.h"
#include "Readings.h"

using namespace Qt::StringLiterals;

namespace {

// Between the fields of a details line: an ideographic space, as wide as a
// character, so that the fields stand apart in a proportional font.
constexpr QStringView Gap = u"\u3000";
constexpr QStringView NoCode = QStringView(&NoCodeMarker, 1);

QString fromUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString characterText(char32_t character)
{
    return character == 0 ? QString() : QString::fromUcs4(&character, 1);
}

// U+4E2D: at least four digits, as Unicode writes code points.
QString codePointText(char32_t character)
{
    const int digits = character > 0xFFFFF ? 6 : character > 0xFFFF ? 5 : 4;
    return u"U+"_s + fromUtf8(HexText(static_cast<unsigned>(character), digits));
}

QString twoDigits(int number)
{
    return QString::number(number).rightJustified(2, u'0');
}

QString placeText(int zone, int position)
{
    return twoDigits(zone) + u" 区 "_s + twoDigits(position) + u" 位"_s;
}

// The HZK16 offset in decimal and hexadecimal: 160928 (0x274A0).
QString hzk16Text(const Cell &cell)
{
    const std::optional<std::int64_t> offset = HzkOffset(cell.zone, cell.position);
    if (!offset)
        return u"HZK16 偏移 "_s + NoCode;
    int digits = 1;
    while (digits < 8 && (*offset >> (4 * digits)) != 0)
        ++digits;
    return u"HZK16 偏移 "_s + QString::number(*offset) + u" (0x"_s
           + fromUtf8(HexText(static_cast<unsigned>(*offset), digits)) + u')';
}

QString noCodes()
{
    return u"区位码 "_s + NoCode + Gap + u"国标码 "_s + NoCode + Gap + u"机内码 "_s + NoCode;
}

QString quoted(QStringView typed)
{
    return u"“"_s + typed + u"”"_s;
}

} // namespace

QString CellShownText(const Cell &cell)
{
    switch (cell.state) {
    case CellState::Gb2312:
        if (cell.hasTwoForms())
            return characterText(cell.character) + u' ' + characterText(cell.codePageCharacter);
        return characterText(cell.character);
    case CellState::GbkOnly: return characterText(cell.character);
    case CellState::UserDefined:
    case CellState::Empty: break;
    }
    return {};
}

QString CellCopiedCharacter(const Cell &cell)
{
    switch (cell.state) {
    case CellState::Gb2312: return characterText(cell.codePageCharacter ? cell.codePageCharacter : cell.character);
    case CellState::GbkOnly: return characterText(cell.character);
    case CellState::UserDefined:
    case CellState::Empty: break;
    }
    return {};
}

QString CellStateWords(const Cell &cell)
{
    switch (cell.state) {
    case CellState::Gb2312: return cell.hasTwoForms() ? u"GB 2312 字符，有两种字形"_s : u"GB 2312 字符"_s;
    case CellState::GbkOnly: return u"GBK 字符，不属于 GB 2312"_s;
    case CellState::UserDefined: return u"用户自定义区，不属于 GB 2312"_s;
    case CellState::Empty: return u"空位，GB 2312 与 GBK 都没有字符"_s;
    }
    return {};
}

QString CellPlaceWords(const Cell &cell)
{
    if (cell.state == CellState::Gb2312)
        return u"区位码 "_s + fromUtf8(ZoneCodeText(cell.zone, cell.position));
    return placeText(cell.zone, cell.position);
}

QString CellAccessibleName(const Cell &cell)
{
    const QString shown = CellShownText(cell);
    return (shown.isEmpty() ? QString() : shown + u'，') + CellPlaceWords(cell) + u'，' + CellStateWords(cell);
}

QString NoPositionWords(int position)
{
    return u"无 "_s + twoDigits(position) + u" 位"_s;
}

QString CellToolTip(const Cell &cell)
{
    QString characters;
    if (cell.state == CellState::Gb2312 || cell.state == CellState::GbkOnly) {
        characters = characterText(cell.character) + u' ' + codePointText(cell.character);
        if (cell.hasTwoForms())
            characters += u" 与 "_s + characterText(cell.codePageCharacter) + u' '
                          + codePointText(cell.codePageCharacter);
        characters += u'，';
    }
    QString words = characters + CellPlaceWords(cell) + u"："_s + CellStateWords(cell);
    if (cell.hasTwoForms())
        words += u"（GB 2312 的字形与代码页 936 的字形）"_s;
    if (cell.state == CellState::GbkOnly)
        words += u"（GBK "_s + fromUtf8(HexText(InternalCode(cell.zone, cell.position), 4)) + u'）';
    return words;
}

QStringList CellDetails::lines() const
{
    QStringList shown;
    for (const QString *line : {&character, &codes, &about, &steps}) {
        if (!line->isEmpty())
            shown.append(*line);
    }
    return shown;
}

CellDetails DetailsOfCell(const Cell &cell)
{
    CellDetails details;
    details.character = CellShownText(cell);
    switch (cell.state) {
    case CellState::Gb2312: {
        QString points = codePointText(cell.character);
        if (cell.hasTwoForms())
            points += u" 与 "_s + codePointText(cell.codePageCharacter);
        details.codes = points + Gap + u"区位码 "_s + fromUtf8(ZoneCodeText(cell.zone, cell.position)) + Gap
                        + u"国标码 "_s + fromUtf8(NationalCodeText(cell.zone, cell.position)) + Gap + u"机内码 "_s
                        + fromUtf8(InternalCodeText(cell.zone, cell.position));
        const std::string_view readings = HanziReadings(cell.zone, cell.position);
        if (!readings.empty())
            details.about = u"读音 "_s + fromUtf8(readings) + Gap;
        else if (cell.hasTwoForms())
            details.about = u"两种字形（GB 2312 与代码页 936）"_s + Gap;
        details.about += hzk16Text(cell);
        details.steps = fromUtf8(ExamSteps(cell.zone, cell.position));
        break;
    }
    case CellState::GbkOnly:
        details.codes = codePointText(cell.character) + Gap + noCodes();
        details.about = placeText(cell.zone, cell.position) + u"："_s + CellStateWords(cell) + u"（GBK "_s
                        + fromUtf8(HexText(InternalCode(cell.zone, cell.position), 4)) + u'）';
        break;
    case CellState::UserDefined:
    case CellState::Empty:
        details.codes = noCodes();
        details.about = placeText(cell.zone, cell.position) + u"："_s + CellStateWords(cell);
        break;
    }
    return details;
}

QString QueryRefusalWords(const QueryResult &result, QStringView typed)
{
    const QString asTyped = quoted(typed) + u"："_s;
    const QString range = u"超出 1–94"_s;
    switch (result.refusal) {
    case QueryRefusal::None: return {};
    case QueryRefusal::NothingTyped: return u"请输入要查找的字、区位码、国标码、机内码或拼音"_s;
    case QueryRefusal::Unreadable: return quoted(typed) + u"不是字、区位码、国标码、机内码或拼音"_s;
    case QueryRefusal::NotInGb2312: {
        const QString character = characterText(result.character) + u' ' + codePointText(result.character);
        if (result.gbk.empty())
            return character + u" 不在 GB 2312 中，GBK 也没有"_s;
        return character + u" 不在 GB 2312 中（GBK "_s + fromUtf8(HexText(result.gbk.value(), 2 * result.gbk.size))
               + u'）';
    }
    case QueryRefusal::ZoneOutOfRange: return asTyped + u"区号 "_s + QString::number(result.zone) + u' ' + range;
    case QueryRefusal::PositionOutOfRange:
        return asTyped + u"位号 "_s + QString::number(result.position) + u' ' + range;
    case QueryRefusal::ZoneAndPositionOutOfRange:
        return asTyped + u"区号 "_s + QString::number(result.zone) + u" 与位号 "_s + QString::number(result.position)
               + u" 都"_s + range;
    case QueryRefusal::GbkOnlyCell:
        return asTyped + placeText(result.zone, result.position) + u"是 GBK 字符，不属于 GB 2312"_s;
    case QueryRefusal::UserDefinedCell:
        return asTyped + placeText(result.zone, result.position) + u"在用户自定义区，不属于 GB 2312"_s;
    case QueryRefusal::EmptyCell:
        return asTyped + placeText(result.zone, result.position) + u"是空位，GB 2312 没有这个字符"_s;
    case QueryRefusal::BytesOutOfRange:
        return asTyped + u"字节 "_s + fromUtf8(HexText(result.bytes[0], 2)) + u' '
               + fromUtf8(HexText(result.bytes[1], 2)) + u" 既不都在 21–7E（国标码），也不都在 A1–FE（机内码）"_s;
    case QueryRefusal::NoHanziWithReading: return asTyped + u"GB 2312 没有读这个音的汉字"_s;
    }
    return {};
}

QString PinyinFoundWords(QStringView typed)
{
    return quoted(typed) + u"：再按回车找下一个同音字"_s;
}

QString CopiedWords(QStringView text)
{
    return u"已复制 "_s + text;
}

QString AllCodesCopiedWords()
{
    return u"已复制全部编码"_s;
}

QString AppendedWords(QStringView character)
{
    return u"已把“"_s + character + u"”加到第一页的汉字框"_s;
}

QString AppendFullWords(int limit)
{
    return u"汉字框已满（最多 "_s + QString::number(limit) + u" 个字）"_s;
}
