/*
 * Turns core/'s facts about a cell or a query into the Chinese words the code table page shows.
 * Small helpers in the anonymous namespace build the pieces: a character, a zero-padded place, the
 * quoted text typed, the name of a code form. The public functions put those pieces together into
 * the model's accessible names and tooltips, the four detail lines of the chosen cell and the find
 * box's answers. Every text from core/ is UTF-8 and passes through TextOfUtf8. QueryAnswerWords
 * picks its sentence by the refusal first and, when nothing was refused, by the query's form.
 */
#include "CodeTableTexts.h"

#include "Gb2312.h"
#include "HexText.h"
#include "Readings.h"

using namespace Qt::StringLiterals;

namespace {

// Between the fields of a details line: an ideographic space, as wide as a
// character, so that the fields stand apart in a proportional font.
constexpr QStringView Gap = u"\u3000";
// A one-character view over NoCodeMarker. It is written in place of every code form a cell lacks,
// in noCodes and in hzk16Text alike.
constexpr QStringView NoCode = QStringView(&NoCodeMarker, 1);

// Character 0 means the cell has no such character, for example no second form, and it becomes an
// empty string rather than a NUL.
QString characterText(char32_t character)
{
    return character == 0 ? QString() : QString::fromUcs4(&character, 1);
}

QString codePointText(char32_t character)
{
    return TextOfUtf8(CodePointText(character));
}

constexpr char16_t IdeographicSpace = u'\u3000';

// A character as a screen reader should hear it: the ideographic space by name.
QString heardText(const QString &shown)
{
    // The whole shown text must be the single ideographic space. A two-form text or any longer
    // text is returned unchanged.
    return shown == QStringView(&IdeographicSpace, 1) ? u"全角空格"_s : shown;
}

QString twoDigits(int number)
{
    // Pads on the left to two digits, so 5 gives "05" and 56 stays "56". Wider numbers are not
    // cut.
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
    // When HzkOffset gives no offset for the place, the line still names HZK16 and writes the
    // no-code mark.
    if (!offset)
        return u"HZK16 偏移 "_s + NoCode;
    // Counts the hex digits the offset needs, with at most 8, matching the 32-bit cast below. For
    // 160928 = 0x274A0, a shift of 16 bits leaves 2 and a shift of 20 leaves 0, so digits stops at
    // 5 and the text is "0x274A0". An offset of 0 still gets one digit.
    int digits = 1;
    while (digits < 8 && (*offset >> (4 * digits)) != 0)
        ++digits;
    return u"HZK16 偏移 "_s + QString::number(*offset) + u" (0x"_s
           + TextOfUtf8(HexText(static_cast<unsigned>(*offset), digits)) + u')';
}

QString noCodes()
{
    return u"区位码 "_s + NoCode + Gap + u"国标码 "_s + NoCode + Gap + u"机内码 "_s + NoCode;
}

QString quoted(QStringView typed)
{
    return u"“"_s + typed + u"”"_s;
}

// How a query's form is named in "按区位码读".
QString formWords(QueryForm form)
{
    // The forms that are not codes (Nothing, Character, Pinyin) give an empty string. answerStart
    // and otherReadingWords both take empty to mean that no form is named.
    switch (form) {
    case QueryForm::ZoneCode: return u"区位码"_s;
    case QueryForm::NationalCode: return u"国标码"_s;
    case QueryForm::InternalCode: return u"机内码"_s;
    case QueryForm::CodePoint: return u"码位"_s;
    case QueryForm::HexCode: return u"十六进制"_s;
    case QueryForm::Nothing:
    case QueryForm::Character:
    case QueryForm::Pinyin: break;
    }
    return {};
}

// What starts an answer: how a code was read ("5650 按区位码读："), or the
// text typed in quotes.
QString answerStart(const QueryResult &result, QStringView typed)
{
    const QString form = formWords(result.form);
    // A character or pinyin query has no form word, so the answer starts with the typed text in
    // quotes, as in "“zhong”：".
    if (form.isEmpty())
        return quoted(typed) + u"："_s;
    return typed + u" 按"_s + form + u"读："_s;
}

// A cell and what it holds: "56 区 50 位 匾".
QString cellWords(int zone, int position)
{
    const QString shown = heardText(CellShownText(CodeTableCell(zone, position)));
    return placeText(zone, position) + (shown.isEmpty() ? QString() : u' ' + shown);
}

// How to type the text's other reading: "；若是国标码请写 5650H".
QString otherReadingWords(const QueryResult &result)
{
    const OtherReading &other = result.other;
    const QString form = formWords(other.form);
    // With no other reading, or one whose form has no word, the answer gets no "；若是…" tail.
    if (other.form == QueryForm::Nothing || form.isEmpty())
        return {};
    return u"；若是"_s + form + u"请写 "_s + TextOfUtf8(other.spelling) + u"（"_s
           + cellWords(other.zone, other.position) + u'）';
}

} // namespace

QString TextOfUtf8(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString GridHeaderName(Qt::Orientation orientation, int section)
{
    return (orientation == Qt::Horizontal ? u"个位 "_s : u"十位 "_s) + QString::number(section);
}

QString GridHeaderToolTip(Qt::Orientation orientation)
{
    return orientation == Qt::Horizontal ? u"位号的个位"_s : u"位号的十位"_s;
}

QString CellLegendWords()
{
    return u"红字带角标：GBK 字符，无编码　斜线：用户自定义区　虚框：全角空格"_s;
}

QString CellShownText(const Cell &cell)
{
    switch (cell.state) {
    case CellState::Gb2312:
        // For the two-form cells the standard's character comes first and the code page's form
        // second, with one space between them.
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
    // The code page 936 form is taken when it exists (non-zero); otherwise the cell's only
    // character is used.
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
        return u"区位码 "_s + TextOfUtf8(ZoneCodeText(cell.zone, cell.position));
    return placeText(cell.zone, cell.position);
}

QString CellAccessibleName(const Cell &cell)
{
    const QString shown = heardText(CellShownText(cell));
    return (shown.isEmpty() ? QString() : shown + u'，') + CellPlaceWords(cell) + u'，' + CellStateWords(cell);
}

QString NoPositionWords(int position)
{
    return u"无 "_s + twoDigits(position) + u" 位"_s;
}

QString CellToolTip(const Cell &cell)
{
    QString characters;
    // Only cells that hold a character open the tooltip with characters and code points.
    // User-defined and empty cells start with their place.
    if (cell.state == CellState::Gb2312 || cell.state == CellState::GbkOnly) {
        characters = heardText(characterText(cell.character)) + u' ' + codePointText(cell.character);
        if (cell.hasTwoForms())
            characters += u" 与 "_s + characterText(cell.codePageCharacter) + u' '
                          + codePointText(cell.codePageCharacter);
        characters += u'，';
    }
    QString words = characters + CellPlaceWords(cell) + u"："_s + CellStateWords(cell);
    if (cell.hasTwoForms())
        words += u"（GB 2312 的字形与代码页 936 的字形）"_s;
    if (cell.state == CellState::GbkOnly)
        words += u"（GBK "_s + TextOfUtf8(HexText(InternalCode(cell.zone, cell.position), 4)) + u'）';
    return words;
}

QStringList CellDetails::lines() const
{
    QStringList shown;
    // The order is fixed: character, codes, about, steps. Empty lines are skipped, so a GBK-only
    // cell copies only its character, codes and about lines.
    for (const QString *line : {&character, &codes, &about, &steps}) {
        if (!line->isEmpty())
            shown.append(*line);
    }
    return shown;
}

CellDetails DetailsOfCell(const Cell &cell, StepsFrom from)
{
    CellDetails details;
    details.character = CellShownText(cell);
    switch (cell.state) {
    case CellState::Gb2312: {
        QString points = codePointText(cell.character);
        if (cell.hasTwoForms())
            points += u" 与 "_s + codePointText(cell.codePageCharacter);
        // from is passed through to CodesOfCell, so the steps run from the 区位码 or back from the
        // 机内码.
        const CellCodes codes = CodesOfCell(cell.zone, cell.position, from);
        details.codes = points + Gap + u"区位码 "_s + TextOfUtf8(codes.zoneCode) + Gap + u"国标码 "_s
                        + TextOfUtf8(codes.nationalCode) + Gap + u"机内码 "_s + TextOfUtf8(codes.internalCode);
        const std::string_view readings = HanziReadings(cell.zone, cell.position);
        // Readings take precedence over the two-form note. A cell with neither gets only the HZK16
        // offset in about.
        if (!readings.empty())
            details.about = u"读音 "_s + TextOfUtf8(readings) + Gap;
        else if (cell.hasTwoForms())
            details.about = u"两种字形（GB 2312 与代码页 936）"_s + Gap;
        details.about += hzk16Text(cell);
        details.steps = TextOfUtf8(codes.steps);
        break;
    }
    case CellState::GbkOnly:
        // A GBK-only cell has a code point but no GB 2312 codes. Its GBK 机内码 appears instead in
        // the about line as four hex digits.
        details.codes = codePointText(cell.character) + Gap + noCodes();
        details.about = placeText(cell.zone, cell.position) + u"："_s + CellStateWords(cell) + u"（GBK "_s
                        + TextOfUtf8(HexText(InternalCode(cell.zone, cell.position), 4)) + u'）';
        break;
    case CellState::UserDefined:
    case CellState::Empty:
        details.codes = noCodes();
        details.about = placeText(cell.zone, cell.position) + u"："_s + CellStateWords(cell);
        break;
    }
    return details;
}

QString QueryAnswerWords(const QueryResult &result, QStringView typed)
{
    const QString start = answerStart(result, typed);
    const QString range = u"超出 1–94"_s;
    // The refusal decides the sentence. Only an answer with no refusal looks at the form, because
    // a pinyin or character hit has its own wording.
    switch (result.refusal) {
    case QueryRefusal::None:
        switch (result.form) {
        case QueryForm::Pinyin:
            // hit and hits count the matches of the pinyin. The hint to press Enter again appears
            // only when there is more than one match.
            return typed + u"：第 "_s + QString::number(result.hit) + u" 个，共 "_s + QString::number(result.hits)
                   + u" 个"_s + (result.cameRound ? u"（从头再找）"_s : QString())
                   + (result.hits > 1 ? u"；再按回车找下一个"_s : QString());
        case QueryForm::Character:
            return heardText(characterText(result.character)) + u' ' + codePointText(result.character) + u" 在 "_s
                   + placeText(result.zone, result.position);
        // Every code form lands here, giving the reading, then the cell, then how to type the
        // other reading, for example "5650 按区位码读：56 区 50 位 匾；若是国标码请写 5650H（…）".
        default: return start + cellWords(result.zone, result.position) + otherReadingWords(result);
        }
    case QueryRefusal::NothingTyped: return u"请输入要查找的字、区位码、国标码、机内码或拼音"_s;
    case QueryRefusal::Unreadable: return quoted(typed) + u"不是字、区位码、国标码、机内码或拼音"_s;
    case QueryRefusal::NotInGb2312: {
        QString character = characterText(result.character) + u' ' + codePointText(result.character);
        // Only a code-point query gets the "按码位读：" start. A character typed already stands for
        // itself.
        if (result.form == QueryForm::CodePoint)
            character = start + character;
        // An empty gbk means the character has no GBK encoding either.
        if (result.gbk.empty())
            return character + u" 不在 GB 2312 中，GBK 也没有"_s;
        // Two hex digits per byte, so a two-byte GBK code is written with four digits, as in E946.
        const QString gbk = TextOfUtf8(HexText(result.gbk.value(), 2 * result.gbk.size));
        // A non-zero zone means the GBK bytes fall on a place of the grid, which is named as well.
        if (result.zone != 0)
            return character + u" 不在 GB 2312 中（GBK "_s + gbk + u"，"_s + placeText(result.zone, result.position)
                   + u'）';
        return character + u" 不在 GB 2312 中（GBK "_s + gbk + u'）';
    }
    case QueryRefusal::NoSuchCodePoint: return quoted(typed) + u"不是 Unicode 码位"_s;
    case QueryRefusal::ZoneOutOfRange: return start + u"区号 "_s + QString::number(result.zone) + u' ' + range;
    case QueryRefusal::PositionOutOfRange: return start + u"位号 "_s + QString::number(result.position) + u' ' + range;
    case QueryRefusal::ZoneAndPositionOutOfRange:
        return start + u"区号 "_s + QString::number(result.zone) + u" 与位号 "_s + QString::number(result.position)
               + u" 都"_s + range;
    case QueryRefusal::NumberOutOfRange: return start + u"超出区位码的范围 0101–9494"_s;
    case QueryRefusal::GbkOnlyCell:
        return start + placeText(result.zone, result.position) + u"是 GBK 字符，不属于 GB 2312"_s;
    case QueryRefusal::UserDefinedCell:
        return start + placeText(result.zone, result.position) + u"在用户自定义区，不属于 GB 2312"_s;
    case QueryRefusal::EmptyCell:
        return start + placeText(result.zone, result.position) + u"是空位，GB 2312 没有这个字符"_s;
    case QueryRefusal::BytesOutOfRange:
        // Both bytes are shown, two hex digits each, before the two ranges that neither fits.
        return start + u"字节 "_s + TextOfUtf8(HexText(result.bytes[0], 2)) + u' '
               + TextOfUtf8(HexText(result.bytes[1], 2)) + u" 既不都在 21–7E（国标码），也不都在 A1–FE（机内码）"_s;
    case QueryRefusal::NoHanziWithReading: return quoted(typed) + u"：GB 2312 没有读这个音的汉字"_s;
    case QueryRefusal::NotASyllable: return typed + u" 不是拼音音节"_s;
    }
    // Reached only for a refusal value that none of the cases names.
    return {};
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
