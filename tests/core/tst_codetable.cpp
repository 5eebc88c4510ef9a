/*
 * Checks the GB 2312 code table of core/ against fixed expectations: the state of each of the 94 ×
 * 94 cells, the zone titles, the decimal and hexadecimal code forms with their exam arithmetic,
 * HZK font offsets, and how ReadQuery turns typed text into a cell or a refusal. Each test pairs a
 * `_data` slot, which declares columns and adds named rows, with a slot of the same name that
 * fetches one row per run. QTest runs the slots in their declared order, but no slot depends on
 * another. The only state is in the library's free functions, which each slot calls directly.
 */
#include "CodeQuery.h"
#include "CodeTable.h"
#include "Gb2312.h"
#include "Readings.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Registers the three enums as metatypes so that QTest::addColumn and QFETCH can carry them in
// data rows. Without these declarations the templated column code does not compile.
Q_DECLARE_METATYPE(CellState)
Q_DECLARE_METATYPE(QueryForm)
Q_DECLARE_METATYPE(QueryRefusal)

// The code table of core/: the states of the 94 x 94 cells, the zone titles,
// the code forms and the exam's arithmetic, and the reading of a query.
class TestCodeTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void countsTheCellsOfEachState_data();
    void countsTheCellsOfEachState();
    void namesTheGbkOnlyCells();
    void keepsTwoFormsInExactlyTwoCells();
    void tellsWhatACellHolds_data();
    void tellsWhatACellHolds();
    void titlesEachZone_data();
    void titlesEachZone();
    void namesHanziZonesAfterTheirFirstAndLastHanzi();
    void writesTheCodeFormsAsTheExamDoes_data();
    void writesTheCodeFormsAsTheExamDoes();
    void splitsACodeIntoZoneAndPosition_data();
    void splitsACodeIntoZoneAndPosition();
    void readsTheCellBackFromItsBytes_data();
    void readsTheCellBackFromItsBytes();
    void findsGlyphsInHzkFonts_data();
    void findsGlyphsInHzkFonts();
    void endsHzk16AtTheLastHanzi();
    void readsQueries_data();
    void readsQueries();
    void saysTheOtherReadingOfAText_data();
    void saysTheOtherReadingOfAText();
    void countsThePinyinHitsAndSaysWhenItComesRound();
    void namesTheCellOfAGbkCharacterInTheGrid_data();
    void namesTheCellOfAGbkCharacterInTheGrid();
    void acceptsEveryGb2312CellByEachOfItsCodes();
    void stepsThroughEveryHanziWithAReadingAndComesRound();
};

namespace {

// Turns a cell's character into text for comparison with a row's expected QString. Zero, the value
// of cells without a character, becomes the null QString that those rows use. Any other value
// becomes one code point; for example 0x4E2D becomes "中".
QString characterText(char32_t character)
{
    return character == 0 ? QString() : QString::fromUcs4(&character, 1);
}

} // namespace

// Each row gives an inclusive zone range and how many cells of that range should be in each of the
// four states.
void TestCodeTable::countsTheCellsOfEachState_data()
{
    QTest::addColumn<int>("firstZone");
    QTest::addColumn<int>("lastZone");
    QTest::addColumn<int>("gb2312");
    QTest::addColumn<int>("gbkOnly");
    QTest::addColumn<int>("userDefined");
    QTest::addColumn<int>("empty");

    // The four counts of a row cover every cell of its range: 7,445 + 33 + 1,222 + 136 = 8,836 =
    // 94 × 94 for the whole grid, and 682 + 33 + 131 = 846 = 9 × 94 for zones 1–9.
    QTest::newRow("whole grid: GB 2312's 7,445 characters") << 1 << 94 << 7445 << 33 << 1222 << 136;
    QTest::newRow("zones 1-9: symbols, every GBK-only cell") << 1 << 9 << 682 << 33 << 0 << 131;
    QTest::newRow("zones 10-15: user-defined") << 10 << 15 << 0 << 0 << 6 * 94 << 0;
    // Level 1 and level 2 together hold the 6,763 hanzi, and the only gap is zone 55's last five
    // cells: 6,763 + 5 = 72 × 94.
    QTest::newRow("zones 16-87: 6,763 hanzi") << 16 << 87 << 6763 << 0 << 0 << 5;
    QTest::newRow("zones 16-55: level 1") << 16 << 55 << 3755 << 0 << 0 << 5;
    QTest::newRow("zone 55: 89 hanzi, 90-94 empty") << 55 << 55 << 89 << 0 << 0 << 5;
    QTest::newRow("zones 56-87: level 2") << 56 << 87 << 3008 << 0 << 0 << 0;
    QTest::newRow("zones 88-94: user-defined") << 88 << 94 << 0 << 0 << 7 * 94 << 0;
}

void TestCodeTable::countsTheCellsOfEachState()
{
    QFETCH(int, firstZone);
    QFETCH(int, lastZone);
    QFETCH(int, gb2312);
    QFETCH(int, gbkOnly);
    QFETCH(int, userDefined);
    QFETCH(int, empty);

    // Indexed by the enum's integer value, so the four states counted below must map into 0–3.
    int counts[4] = {};
    for (int zone = firstZone; zone <= lastZone; ++zone) {
        for (int position = 1; position <= PositionCount; ++position) {
            const Cell cell = CodeTableCell(zone, position);
            // The failure message names the cell as zone × 100 + position without a leading zero;
            // for example, zone 5, position 3 prints as 503.
            const QByteArray where = QByteArray::number(zone * 100 + position);
            ++counts[int(cell.state)];
            QCOMPARE(cell.zone, zone);
            QCOMPARE(cell.position, position);
            // A cell has a character exactly when it is a GB 2312 or a GBK-only cell; user-defined
            // and empty cells hold 0.
            QCOMPARE(cell.character != 0, cell.state == CellState::Gb2312 || cell.state == CellState::GbkOnly);
            // Code page 936 decodes every cell; what it puts in the cells
            // without a character of their own is private use.
            QVERIFY2(cell.codePageCharacter != 0, where);
            // Cells without a character of their own are exactly the ones whose code page 936
            // character is private use.
            QVERIFY2(IsPrivateUse(cell.codePageCharacter)
                         == (cell.state == CellState::UserDefined || cell.state == CellState::Empty),
                     where);
            // User-defined cells occur exactly in the zones that IsUserDefinedZone accepts, and
            // nowhere else.
            QVERIFY2((cell.state == CellState::UserDefined) == IsUserDefinedZone(zone), where);
        }
    }
    QCOMPARE(counts[int(CellState::Gb2312)], gb2312);
    QCOMPARE(counts[int(CellState::GbkOnly)], gbkOnly);
    QCOMPARE(counts[int(CellState::UserDefined)], userDefined);
    QCOMPARE(counts[int(CellState::Empty)], empty);
}

// Scans zones, then positions, so the list is in code order and must match the expected list
// element by element. The expected list holds the 33 GBK-only cells counted by the whole-grid row
// above.
void TestCodeTable::namesTheGbkOnlyCells()
{
    QStringList found;
    for (int zone = 1; zone <= ZoneCount; ++zone) {
        for (int position = 1; position <= PositionCount; ++position) {
            const Cell cell = CodeTableCell(zone, position);
            if (cell.state == CellState::GbkOnly)
                found << QString::fromStdString(ZoneCodeText(zone, position)) + u' ' + QChar(cell.character);
        }
    }
    const QStringList expected = {
        u"0201 ⅰ"_s,  u"0202 ⅱ"_s,  u"0203 ⅲ"_s,  u"0204 ⅳ"_s,  u"0205 ⅴ"_s,  u"0206 ⅵ"_s,  u"0207 ⅶ"_s,
        u"0208 ⅷ"_s,  u"0209 ⅸ"_s,  u"0210 ⅹ"_s,  u"0664 ︵"_s, u"0665 ︶"_s, u"0666 ︹"_s, u"0667 ︺"_s,
        u"0668 ︿"_s, u"0669 ﹀"_s, u"0670 ︽"_s, u"0671 ︾"_s, u"0672 ﹁"_s, u"0673 ﹂"_s, u"0674 ﹃"_s,
        u"0675 ﹄"_s, u"0678 ︻"_s, u"0679 ︼"_s, u"0680 ︷"_s, u"0681 ︸"_s, u"0682 ︱"_s, u"0684 ︳"_s,
        u"0685 ︴"_s, u"0827 ɑ"_s,  u"0829 ń"_s,  u"0830 ň"_s,  u"0832 ɡ"_s,
    };
    QCOMPARE(found, expected);
}

// Collects every cell whose standard character differs from code page 936's character. Only 0104
// and 0110 may appear, each written as code, standard form and code page form.
void TestCodeTable::keepsTwoFormsInExactlyTwoCells()
{
    QStringList found;
    for (int zone = 1; zone <= ZoneCount; ++zone) {
        for (int position = 1; position <= PositionCount; ++position) {
            const Cell cell = CodeTableCell(zone, position);
            if (cell.hasTwoForms())
                found << QString::fromStdString(ZoneCodeText(zone, position)) + u' ' + QChar(cell.character) + u' '
                             + QChar(cell.codePageCharacter);
        }
    }
    // The standard's form first, code page 936's second.
    QCOMPARE(found, QStringList({u"0104 \u30FB \u00B7"_s, u"0110 \u2015 \u2014"_s}));
}

// Rows cover the first and last cells of each kind, the gap inside zone 2, the gap after 座, and
// two coordinates outside the grid.
void TestCodeTable::tellsWhatACellHolds_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("position");
    QTest::addColumn<CellState>("state");
    QTest::addColumn<QString>("character");

    QTest::newRow("0101 ideographic space") << 1 << 1 << CellState::Gb2312 << u"\u3000"_s;
    QTest::newRow("5448 中") << 54 << 48 << CellState::Gb2312 << u"中"_s;
    QTest::newRow("5601 亍 opens level 2") << 56 << 1 << CellState::Gb2312 << u"亍"_s;
    QTest::newRow("8794 齄 the last hanzi") << 87 << 94 << CellState::Gb2312 << u"齄"_s;
    QTest::newRow("0201 GBK-only ⅰ") << 2 << 1 << CellState::GbkOnly << u"ⅰ"_s;
    QTest::newRow("0664 GBK-only ︵") << 6 << 64 << CellState::GbkOnly << u"︵"_s;
    QTest::newRow("0827 GBK-only ɑ") << 8 << 27 << CellState::GbkOnly << u"ɑ"_s;
    QTest::newRow("0211 empty between the numbers") << 2 << 11 << CellState::Empty << QString();
    QTest::newRow("5590 empty after 座") << 55 << 90 << CellState::Empty << QString();
    QTest::newRow("1001 user-defined") << 10 << 1 << CellState::UserDefined << QString();
    QTest::newRow("9494 user-defined, the grid's last cell") << 94 << 94 << CellState::UserDefined << QString();
    // Coordinates outside 1–94 are reported as an empty cell without a character rather than
    // rejected.
    QTest::newRow("zone 95 is outside the grid") << 95 << 1 << CellState::Empty << QString();
    QTest::newRow("position 0 is outside the grid") << 16 << 0 << CellState::Empty << QString();
}

void TestCodeTable::tellsWhatACellHolds()
{
    QFETCH(int, zone);
    QFETCH(int, position);
    QFETCH(CellState, state);
    QFETCH(QString, character);

    // characterText maps the empty cells' 0 to the null QString, so these rows compare equal.
    const Cell cell = CodeTableCell(zone, position);
    // Compared as integers, so a failure prints the two states as numbers.
    QCOMPARE(int(cell.state), int(state));
    QCOMPARE(characterText(cell.character), character);
}

// Symbol zones carry fixed names, and every user-defined zone shares one title with its own
// two-digit number. Hanzi zones name their level and their first and last hanzi.
void TestCodeTable::titlesEachZone_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("title");

    QTest::newRow("01 punctuation") << 1 << u"01 区 标点、符号"_s;
    QTest::newRow("02 numbered") << 2 << u"02 区 序号"_s;
    QTest::newRow("03 full width") << 3 << u"03 区 全角字符"_s;
    QTest::newRow("04 hiragana") << 4 << u"04 区 日文平假名"_s;
    QTest::newRow("05 katakana") << 5 << u"05 区 日文片假名"_s;
    QTest::newRow("06 Greek") << 6 << u"06 区 希腊字母"_s;
    QTest::newRow("07 Cyrillic") << 7 << u"07 区 俄文字母"_s;
    QTest::newRow("08 pinyin and bopomofo") << 8 << u"08 区 汉语拼音与注音符号"_s;
    QTest::newRow("09 box drawing") << 9 << u"09 区 制表符"_s;
    QTest::newRow("10 first empty zone") << 10 << u"10 区 空（用户自定义区）"_s;
    QTest::newRow("12 names its own number") << 12 << u"12 区 空（用户自定义区）"_s;
    QTest::newRow("15 last of the first empty run") << 15 << u"15 区 空（用户自定义区）"_s;
    QTest::newRow("16 first level 1 zone") << 16 << u"16 区 一级汉字 啊–剥"_s;
    QTest::newRow("55 ends at position 89") << 55 << u"55 区 一级汉字 住–座"_s;
    QTest::newRow("56 first level 2 zone") << 56 << u"56 区 二级汉字 亍–佝"_s;
    QTest::newRow("87 last hanzi zone") << 87 << u"87 区 二级汉字 鳌–齄"_s;
    QTest::newRow("88 first of the last empty run") << 88 << u"88 区 空（用户自定义区）"_s;
    QTest::newRow("90") << 90 << u"90 区 空（用户自定义区）"_s;
    QTest::newRow("94") << 94 << u"94 区 空（用户自定义区）"_s;
    // Zones outside 1–94 give an empty string, which compares equal to the null QString of these
    // rows.
    QTest::newRow("0 has none") << 0 << QString();
    QTest::newRow("95 has none") << 95 << QString();
}

void TestCodeTable::titlesEachZone()
{
    QFETCH(int, zone);
    QFETCH(QString, title);
    QCOMPARE(QString::fromStdString(ZoneTitle(zone)), title);
}

// Derives each hanzi zone's expected title from the table itself rather than from a fixed list.
// Zones up to 55 are level 1 and the rest level 2. The last hanzi is the last non-zero cell, so
// zone 55 ends at position 89 with 座.
void TestCodeTable::namesHanziZonesAfterTheirFirstAndLastHanzi()
{
    for (int zone = 16; zone <= 87; ++zone) {
        QString first;
        QString last;
        for (int position = 1; position <= PositionCount; ++position) {
            // Gb2312Character gives 0 for a cell without a GB 2312 character, and such cells are
            // skipped.
            if (const char16_t character = Gb2312Character(zone, position)) {
                if (first.isEmpty())
                    first = QChar(character);
                last = QChar(character);
            }
        }
        const QString level = zone <= 55 ? u"一级汉字"_s : u"二级汉字"_s;
        // arg(zone) adds no leading zero; that matches the title here only because zones 16–87 all
        // have two digits.
        QCOMPARE(QString::fromStdString(ZoneTitle(zone)), u"%1 区 %2 %3–%4"_s.arg(zone).arg(level, first, last));
    }
}

// Each row gives a cell's 区位码 text, its 国标码 and 机内码 in hexadecimal with an H suffix, and the
// exam's chain of steps between them.
void TestCodeTable::writesTheCodeFormsAsTheExamDoes_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("zoneCode");
    QTest::addColumn<QString>("nationalCode");
    QTest::addColumn<QString>("internalCode");
    QTest::addColumn<QString>("steps");

    // Zone 32 is 0x20 and position 22 is 0x16, giving 2016H; adding 2020H gives 4036H, and adding
    // 8080H gives C0B6H.
    QTest::newRow("3222 蓝 has the national code 4036H")
        << 32 << 22 << u"3222"_s << u"4036H"_s << u"C0B6H"_s
        << u"区位码 3222 → 十六进制 2016H → +2020H → 国标码 4036H → +8080H → 机内码 C0B6H"_s;
    QTest::newRow("internal code B3A3 is zone 19 position 03, 常")
        << 19 << 3 << u"1903"_s << u"3323H"_s << u"B3A3H"_s
        << u"区位码 1903 → 十六进制 1303H → +2020H → 国标码 3323H → +8080H → 机内码 B3A3H"_s;
    QTest::newRow("5448 中 → 5650H → D6D0H")
        << 54 << 48 << u"5448"_s << u"5650H"_s << u"D6D0H"_s
        << u"区位码 5448 → 十六进制 3630H → +2020H → 国标码 5650H → +8080H → 机内码 D6D0H"_s;
    QTest::newRow("1601 啊, the first hanzi")
        << 16 << 1 << u"1601"_s << u"3021H"_s << u"B0A1H"_s
        << u"区位码 1601 → 十六进制 1001H → +2020H → 国标码 3021H → +8080H → 机内码 B0A1H"_s;
    // Zone 1 still prints as two digits, both in the decimal 0101 and in the hexadecimal 0101H.
    QTest::newRow("0101 keeps four digits")
        << 1 << 1 << u"0101"_s << u"2121H"_s << u"A1A1H"_s
        << u"区位码 0101 → 十六进制 0101H → +2020H → 国标码 2121H → +8080H → 机内码 A1A1H"_s;
    QTest::newRow("0104 of two forms")
        << 1 << 4 << u"0104"_s << u"2124H"_s << u"A1A4H"_s
        << u"区位码 0104 → 十六进制 0104H → +2020H → 国标码 2124H → +8080H → 机内码 A1A4H"_s;
    // Position 10 becomes the hex digit A, written in upper case: 010AH.
    QTest::newRow("0110 of two forms")
        << 1 << 10 << u"0110"_s << u"212AH"_s << u"A1AAH"_s
        << u"区位码 0110 → 十六进制 010AH → +2020H → 国标码 212AH → +8080H → 机内码 A1AAH"_s;
    // Zone and position 94 are 0x5E, which becomes 0x7E after 2020H and 0xFE after 8080H, the
    // highest byte of each form.
    QTest::newRow("9494, the grid's last cell")
        << 94 << 94 << u"9494"_s << u"7E7EH"_s << u"FEFEH"_s
        << u"区位码 9494 → 十六进制 5E5EH → +2020H → 国标码 7E7EH → +8080H → 机内码 FEFEH"_s;
}

void TestCodeTable::writesTheCodeFormsAsTheExamDoes()
{
    QFETCH(int, zone);
    QFETCH(int, position);
    QFETCH(QString, zoneCode);
    QFETCH(QString, nationalCode);
    QFETCH(QString, internalCode);
    QFETCH(QString, steps);

    QCOMPARE(QString::fromStdString(ZoneCodeText(zone, position)), zoneCode);
    QCOMPARE(QString::fromStdString(NationalCodeText(zone, position)), nationalCode);
    QCOMPARE(QString::fromStdString(InternalCodeText(zone, position)), internalCode);
    QCOMPARE(QString::fromStdString(ExamSteps(zone, position)), steps);
    // Back from the 机内码, the same numbers the other way round.
    QStringList back = steps.split(u" → "_s);
    std::reverse(back.begin(), back.end());
    back.replaceInStrings(u"+"_s, u"−"_s);
    QCOMPARE(QString::fromStdString(ExamSteps(zone, position, StepsFrom::InternalCode)), back.join(u" → "_s));
    // CodesOfCell must return the same four strings as the separate functions; concatenating them
    // checks all four in one comparison, in that order.
    const CellCodes codes = CodesOfCell(zone, position);
    QCOMPARE(QString::fromStdString(codes.zoneCode + codes.nationalCode + codes.internalCode + codes.steps),
             zoneCode + nationalCode + internalCode + steps);
    // The numbers agree with the stored bytes of Gb2312.h.
    const unsigned code = unsigned(zone * 100 + position);
    const auto national = ZoneCodeBytes(code, NationalCodeOffset);
    const auto internal = ZoneCodeBytes(code, InternalCodeOffset);
    QCOMPARE(NationalCode(zone, position), unsigned(national[0] << 8 | national[1]));
    QCOMPARE(InternalCode(zone, position), unsigned(internal[0] << 8 | internal[1]));
}

// The rows show the split is plain division by 100 with no range check: 9999 gives 99/99, 70000
// gives zone 700, and −5448 gives −54/−48, because C++ truncates toward zero.
void TestCodeTable::splitsACodeIntoZoneAndPosition_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("position");

    QTest::newRow("0 is zone 0, position 0") << 0 << 0 << 0;
    QTest::newRow("0101, the grid's first cell") << 101 << 1 << 1;
    QTest::newRow("0110, position 10 in zone 1") << 110 << 1 << 10;
    QTest::newRow("1601 啊") << 1601 << 16 << 1;
    QTest::newRow("5448 中") << 5448 << 54 << 48;
    QTest::newRow("9494, the grid's last cell") << 9494 << 94 << 94;
    QTest::newRow("9999, four digits outside the grid") << 9999 << 99 << 99;
    QTest::newRow("70000, a zone of three digits") << 70000 << 700 << 0;
    QTest::newRow("-5448, both negative") << -5448 << -54 << -48;
}

void TestCodeTable::splitsACodeIntoZoneAndPosition()
{
    QFETCH(int, code);
    QFETCH(int, zone);
    QFETCH(int, position);

    const ZonePosition split = SplitCode(code);
    QCOMPARE(split.zone, zone);
    QCOMPARE(split.position, position);
    // JoinCode must undo the split for every row, negatives included: −54 × 100 − 48 = −5448.
    QCOMPARE(JoinCode(zone, position), code);
}

// The rows show that each byte is lowered by 0xA0 for a 机内码 and by 0x20 for a 国标码, with no range
// check. So FF A0 gives 95/0, and the national bytes 56 50 read as 机内码 give 0x56 − 0xA0 = −74 and
// 0x50 − 0xA0 = −80.
void TestCodeTable::readsTheCellBackFromItsBytes_data()
{
    QTest::addColumn<uint>("lead");
    QTest::addColumn<uint>("trail");
    QTest::addColumn<uint>("offset");
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("position");

    QTest::newRow("机内码 D6D0 is 5448") << 0xD6u << 0xD0u << InternalCodeOffset << 54 << 48;
    QTest::newRow("国标码 5650 is 5448") << 0x56u << 0x50u << NationalCodeOffset << 54 << 48;
    QTest::newRow("机内码 A1A1 is 0101") << 0xA1u << 0xA1u << InternalCodeOffset << 1 << 1;
    QTest::newRow("国标码 7E7E is 9494") << 0x7Eu << 0x7Eu << NationalCodeOffset << 94 << 94;
    QTest::newRow("机内码 FFA0 lies past the grid") << 0xFFu << 0xA0u << InternalCodeOffset << 95 << 0;
    QTest::newRow("国标码 bytes read as 机内码 fall below it") << 0x56u << 0x50u << InternalCodeOffset << -74 << -80;
}

void TestCodeTable::readsTheCellBackFromItsBytes()
{
    QFETCH(uint, lead);
    QFETCH(uint, trail);
    QFETCH(uint, offset);
    QFETCH(int, zone);
    QFETCH(int, position);

    const ZonePosition cell = CellOfBytes(lead, trail, offset);
    QCOMPARE(cell.zone, zone);
    QCOMPARE(cell.position, position);
    // And the same bytes again from the cell.
    const std::array<unsigned char, 2> bytes = CellBytes(zone, position, offset);
    QCOMPARE(uint(bytes[0]), lead);
    QCOMPARE(uint(bytes[1]), trail);
}

// The offset is the cell's index counted from the font's first zone, times the glyph size. For 中
// in HZK16 from zone 1, ((54 − 1) × 94 + 47) × 32 = 160,928 = 0x274A0. A column value of −1 stands
// for no offset.
void TestCodeTable::findsGlyphsInHzkFonts_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("firstZone");
    QTest::addColumn<int>("pixels");
    QTest::addColumn<qint64>("offset"); // -1: none

    QTest::newRow("中 in HZK16 is at 0x274A0") << 54 << 48 << 1 << 16 << qint64(0x274A0);
    QTest::newRow("0101 starts HZK16") << 1 << 1 << 1 << 16 << qint64(0);
    QTest::newRow("啊 in HZK16 after 15 zones") << 16 << 1 << 1 << 16 << qint64(15 * 94 * 32);
    QTest::newRow("啊 starts a font of hanzi only") << 16 << 1 << 16 << 16 << qint64(0);
    QTest::newRow("中 in HZK24 of hanzi only, 72 bytes a glyph")
        << 54 << 48 << 16 << 24 << qint64(((54 - 16) * 94 + 47) * 72);
    QTest::newRow("齄 in HZK24 from zone 1") << 87 << 94 << 1 << 24 << qint64((86 * 94 + 93) * 72);
    // A zone before the font's first zone and a position past 94 both yield no offset.
    QTest::newRow("a symbol is not in a font of hanzi only") << 1 << 1 << 16 << 16 << qint64(-1);
    QTest::newRow("position 95 is in no font") << 16 << 95 << 1 << 16 << qint64(-1);
}

void TestCodeTable::findsGlyphsInHzkFonts()
{
    QFETCH(int, zone);
    QFETCH(int, position);
    QFETCH(int, firstZone);
    QFETCH(int, pixels);
    QFETCH(qint64, offset);

    // The glyph size comes from HzkGlyphBytes, and an empty optional becomes −1 to match the row.
    const std::optional<std::int64_t> found = HzkOffset(zone, position, firstZone, HzkGlyphBytes(pixels));
    QCOMPARE(found ? qint64(*found) : qint64(-1), offset);
}

// The rows show the glyph size as pixels times whole bytes per row: 16 × 2 = 32, 24 × 3 = 72, and
// 12 × 2 = 24, because 12 bits are padded to two bytes.
void TestCodeTable::endsHzk16AtTheLastHanzi()
{
    QCOMPARE(HzkGlyphBytes(16), 32);
    QCOMPARE(HzkGlyphBytes(24), 72);
    QCOMPARE(HzkGlyphBytes(12), 24); // rows padded to two bytes
    // The defaults are HZK16's: the largest offset of a GB 2312 character is
    // 齄's, 261,664, and 64-bit arithmetic keeps large glyphs exact.
    std::int64_t largest = 0;
    for (int zone = 1; zone <= ZoneCount; ++zone) {
        for (int position = 1; position <= PositionCount; ++position) {
            if (CodeTableCell(zone, position).state == CellState::Gb2312)
                largest = std::max(largest, *HzkOffset(zone, position));
        }
    }
    QCOMPARE(largest, std::int64_t(261664));
    // With glyphs of 2^30 bytes, the last cell's offset is 8,835 × 2^30, far beyond 32 bits, so
    // the result must stay exact in 64-bit arithmetic.
    QCOMPARE(*HzkOffset(94, 94, 1, 1 << 30), std::int64_t(94 * 94 - 1) << 30);
}

// Each row gives the typed text, the code to search after (which matters only for pinyin), the
// form the text was read as, the cell found, and the refusal. A refused row still names the form
// it was read as, except when nothing could be read.
void TestCodeTable::readsQueries_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("after");
    QTest::addColumn<QueryForm>("form");
    QTest::addColumn<int>("code"); // 0 when refused
    QTest::addColumn<QueryRefusal>("refusal");

    using F = QueryForm;
    using R = QueryRefusal;
    // Characters.
    QTest::newRow("中 is its own cell") << u"中"_s << 0 << F::Character << 5448 << R::None;
    // Both the standard form and code page 936's form of 0104 and 0110 resolve to the same cell.
    QTest::newRow("standard form ・ of 0104") << u"\u30FB"_s << 0 << F::Character << 104 << R::None;
    QTest::newRow("code page form · of 0104") << u"\u00B7"_s << 0 << F::Character << 104 << R::None;
    QTest::newRow("standard form ― of 0110") << u"\u2015"_s << 0 << F::Character << 110 << R::None;
    QTest::newRow("code page form — of 0110") << u"\u2014"_s << 0 << F::Character << 110 << R::None;
    QTest::newRow("ā is the character at 0801, not pinyin") << u"ā"_s << 0 << F::Character << 801 << R::None;
    // A character outside GB 2312 is read as a character and refused, whether it is in GBK, a
    // single byte, or in neither set.
    QTest::newRow("GBK-only 镕 names its GBK code") << u"镕"_s << 0 << F::Character << 0 << R::NotInGb2312;
    QTest::newRow("GBK's ⅰ in the cell 0201 is not GB 2312") << u"ⅰ"_s << 0 << F::Character << 0 << R::NotInGb2312;
    QTest::newRow("ASCII punctuation is one GBK byte") << u"?"_s << 0 << F::Character << 0 << R::NotInGb2312;
    QTest::newRow("€ is the GBK byte 80") << u"€"_s << 0 << F::Character << 0 << R::NotInGb2312;
    QTest::newRow("Hangul is in neither") << u"한"_s << 0 << F::Character << 0 << R::NotInGb2312;
    QTest::newRow("outside the BMP is in neither") << u"𠀀"_s << 0 << F::Character << 0 << R::NotInGb2312;
    // Surrounding spaces and tabs are ignored before the text is read.
    QTest::newRow("spaces around a character") << u" 中\t"_s << 0 << F::Character << 5448 << R::None;

    // 区位码 in the window's integer syntax.
    QTest::newRow("5448") << u"5448"_s << 0 << F::ZoneCode << 5448 << R::None;
    QTest::newRow("0102 with its leading zero") << u"0102"_s << 0 << F::ZoneCode << 102 << R::None;
    QTest::newRow("leading space") << u" 1601"_s << 0 << F::ZoneCode << 1601 << R::None;
    // A "$" prefix reads the digits as a hexadecimal integer: 0x641 = 1601, which is then taken as
    // a 区位码.
    QTest::newRow("$641 is the integer 1601") << u"$641"_s << 0 << F::ZoneCode << 1601 << R::None;
    QTest::newRow("3222 is a 区位码, not a 国标码") << u"3222"_s << 0 << F::ZoneCode << 3222 << R::None;
    // Text made only of decimal digits is always a 区位码, even when its digit pairs would be valid
    // bytes.
    QTest::newRow("digits only are a 区位码 though they could be bytes")
        << u"2121"_s << 0 << F::ZoneCode << 2121 << R::None;
    QTest::newRow("5601 亍 whatever the question") << u"5601"_s << 0 << F::ZoneCode << 5601 << R::None;
    QTest::newRow("0104 the cell of two forms") << u"0104"_s << 0 << F::ZoneCode << 104 << R::None;
    QTest::newRow("0110 the cell of two forms") << u"0110"_s << 0 << F::ZoneCode << 110 << R::None;
    // A 区位码 is split by hundreds, and each half is checked against 1–94. The refusal says which
    // half failed, and a short number such as 44 falls into zone 0.
    QTest::newRow("9596 has neither zone nor position")
        << u"9596"_s << 0 << F::ZoneCode << 0 << R::ZoneAndPositionOutOfRange;
    QTest::newRow("5496 position out of range") << u"5496"_s << 0 << F::ZoneCode << 0 << R::PositionOutOfRange;
    QTest::newRow("5400 position 0") << u"5400"_s << 0 << F::ZoneCode << 0 << R::PositionOutOfRange;
    QTest::newRow("9501 zone out of range") << u"9501"_s << 0 << F::ZoneCode << 0 << R::ZoneOutOfRange;
    QTest::newRow("44 is zone 0") << u"44"_s << 0 << F::ZoneCode << 0 << R::ZoneOutOfRange;
    // Numbers above four digits are refused outright rather than reduced into the grid; this holds
    // even past the int range, and for the "$" form, where 0x11170 = 70000.
    QTest::newRow("no reduction: 70000 is not 4464") << u"70000"_s << 0 << F::ZoneCode << 0 << R::NumberOutOfRange;
    QTest::newRow("2147483648 is out of range as 70000 is, though no integer")
        << u"2147483648"_s << 0 << F::ZoneCode << 0 << R::NumberOutOfRange;
    QTest::newRow("$11170 is 70000") << u"$11170"_s << 0 << F::ZoneCode << 0 << R::NumberOutOfRange;
    QTest::newRow("negative") << u"-5448"_s << 0 << F::ZoneCode << 0 << R::ZoneAndPositionOutOfRange;
    // A 区位码 inside the grid can still be refused because of its cell's state.
    QTest::newRow("0201 is GBK-only") << u"0201"_s << 0 << F::ZoneCode << 0 << R::GbkOnlyCell;
    QTest::newRow("5590 is empty") << u"5590"_s << 0 << F::ZoneCode << 0 << R::EmptyCell;
    QTest::newRow("1001 is user-defined") << u"1001"_s << 0 << F::ZoneCode << 0 << R::UserDefinedCell;
    QTest::newRow("8801 is user-defined") << u"8801"_s << 0 << F::ZoneCode << 0 << R::UserDefinedCell;

    // 国标码 and 机内码.
    QTest::newRow("4036H is the 国标码 of 3222") << u"4036H"_s << 0 << F::NationalCode << 3222 << R::None;
    QTest::newRow("0x4036 likewise") << u"0x4036"_s << 0 << F::NationalCode << 3222 << R::None;
    QTest::newRow("lower-case suffix 5650h") << u"5650h"_s << 0 << F::NationalCode << 5448 << R::None;
    QTest::newRow("D6D0H is the 机内码 of 中") << u"D6D0H"_s << 0 << F::InternalCode << 5448 << R::None;
    // A letter among the digits is enough to make bare text hexadecimal: B3 − A0 = 19 and A3 − A0
    // = 3 give 1903.
    QTest::newRow("bare B3A3 has a letter, so hexadecimal") << u"B3A3"_s << 0 << F::InternalCode << 1903 << R::None;
    QTest::newRow("bare lower case b3a3") << u"b3a3"_s << 0 << F::InternalCode << 1903 << R::None;
    QTest::newRow("0xB3A3") << u"0xB3A3"_s << 0 << F::InternalCode << 1903 << R::None;
    QTest::newRow("A1A1H the first cell") << u"A1A1H"_s << 0 << F::InternalCode << 101 << R::None;
    QTest::newRow("A2A1 is the GBK-only cell 0201") << u"A2A1"_s << 0 << F::InternalCode << 0 << R::GbkOnlyCell;
    QTest::newRow("7E7EH is the user-defined 9494") << u"7E7EH"_s << 0 << F::NationalCode << 0 << R::UserDefinedCell;
    // Hexadecimal text whose bytes fit neither range is read as a plain hex code and refused; a
    // pair mixing the two ranges, such as 40 B6, counts as neither.
    QTest::newRow("1601H bytes below 21") << u"1601H"_s << 0 << F::HexCode << 0 << R::BytesOutOfRange;
    QTest::newRow("0x40B6 one byte of each kind") << u"0x40B6"_s << 0 << F::HexCode << 0 << R::BytesOutOfRange;
    QTest::newRow("FFFFH above FE") << u"FFFFH"_s << 0 << F::HexCode << 0 << R::BytesOutOfRange;
    QTest::newRow("bare 12ab is hexadecimal") << u"12ab"_s << 0 << F::HexCode << 0 << R::BytesOutOfRange;

    // Code points, and full-width text as an input method types it.
    QTest::newRow("U+4E2D is 中") << u"U+4E2D"_s << 0 << F::CodePoint << 5448 << R::None;
    QTest::newRow("u+4e2d in lower case") << u"u+4e2d"_s << 0 << F::CodePoint << 5448 << R::None;
    QTest::newRow("U+9555 镕 is GBK's") << u"U+9555"_s << 0 << F::CodePoint << 0 << R::NotInGb2312;
    QTest::newRow("U+110000 is none") << u"U+110000"_s << 0 << F::CodePoint << 0 << R::NoSuchCodePoint;
    QTest::newRow("U+D800 is a surrogate") << u"U+D800"_s << 0 << F::CodePoint << 0 << R::NoSuchCodePoint;
    QTest::newRow("U+12 is too short") << u"U+12"_s << 0 << F::Nothing << 0 << R::Unreadable;
    // Full-width digits, letters and ideographic spaces, as an input method types them, are read
    // like their ASCII forms. A single full-width digit is still a character of zone 3, not a
    // number.
    QTest::newRow("full-width ５４４８") << u"５４４８"_s << 0 << F::ZoneCode << 5448 << R::None;
    QTest::newRow("full-width Ｄ６Ｄ０Ｈ") << u"Ｄ６Ｄ０Ｈ"_s << 0 << F::InternalCode << 5448 << R::None;
    QTest::newRow("full-width ｚｈｏｎｇ") << u"ｚｈｏｎｇ"_s << 0 << F::Pinyin << 5448 << R::None;
    QTest::newRow("full-width ５ alone is the character at 0321") << u"５"_s << 0 << F::Character << 321 << R::None;
    QTest::newRow("ideographic spaces around") << u"\u30005448\u3000"_s << 0 << F::ZoneCode << 5448 << R::None;

    // Pinyin.
    QTest::newRow("zhong finds 中 first") << u"zhong"_s << 0 << F::Pinyin << 5448 << R::None;
    QTest::newRow("zhōng with its tone mark") << u"zhōng"_s << 0 << F::Pinyin << 5448 << R::None;
    QTest::newRow("zhong1 with a tone number") << u"zhong1"_s << 0 << F::Pinyin << 5448 << R::None;
    QTest::newRow("upper case ZHŌNG") << u"ZHŌNG"_s << 0 << F::Pinyin << 5448 << R::None;
    QTest::newRow("zhong3 skips 中 for 种") << u"zhong3"_s << 0 << F::Pinyin << 5454 << R::None;
    QTest::newRow("combining tone mark zho\u0304ng") << u"zho\u0304ng"_s << 0 << F::Pinyin << 5448 << R::None;
    // ü may be typed as v, as u: or with a tone mark, but plain lu stays a separate syllable from
    // lü.
    QTest::newRow("lü finds 驴") << u"lü"_s << 0 << F::Pinyin << 3431 << R::None;
    QTest::newRow("lv is lü") << u"lv"_s << 0 << F::Pinyin << 3431 << R::None;
    QTest::newRow("lu: is lü") << u"lu:"_s << 0 << F::Pinyin << 3431 << R::None;
    QTest::newRow("lǘ is lü") << u"lǘ"_s << 0 << F::Pinyin << 3431 << R::None;
    QTest::newRow("lv2 is lǘ") << u"lv2"_s << 0 << F::Pinyin << 3431 << R::None;
    QTest::newRow("lu is not lü") << u"lu"_s << 0 << F::Pinyin << 3411 << R::None;
    QTest::newRow("lue is lüe, 掠") << u"lue"_s << 0 << F::Pinyin << 3451 << R::None;
    QTest::newRow("jv is ju: 车 reads jū") << u"jv"_s << 0 << F::Pinyin << 1921 << R::None;
    // Letters that could be hexadecimal are still pinyin when they spell a syllable.
    QTest::newRow("a single letter is pinyin: a is 啊") << u"a"_s << 0 << F::Pinyin << 1601 << R::None;
    QTest::newRow("ba is pinyin, not hexadecimal") << u"ba"_s << 0 << F::Pinyin << 1637 << R::None;
    QTest::newRow("ńg finds 嗯") << u"ńg"_s << 0 << F::Pinyin << 6437 << R::None;
    // With a code given, the search takes the next hit after it, even when that code is not a hit
    // itself. Past the last hit it comes round to the first, and a single hit comes round to
    // itself.
    QTest::newRow("next after 中") << u"zhong"_s << 5448 << F::Pinyin << 5449 << R::None;
    QTest::newRow("next after a code between hits") << u"zhong"_s << 5500 << F::Pinyin << 5803 << R::None;
    QTest::newRow("after the last zhong comes round to 中") << u"zhong"_s << 8564 << F::Pinyin << 5448 << R::None;
    QTest::newRow("after the grid's end comes round") << u"zhong"_s << 9494 << F::Pinyin << 5448 << R::None;
    QTest::newRow("a single hit comes round to itself") << u"shei"_s << 4313 << F::Pinyin << 4313 << R::None;
    // Tone 5 is refused as having no hanzi with that reading, while letters that spell no syllable
    // are refused as such.
    QTest::newRow("zhong5: no neutral tone") << u"zhong5"_s << 0 << F::Pinyin << 0 << R::NoHanziWithReading;
    QTest::newRow("letters no hanzi reads are no syllable") << u"xyz"_s << 0 << F::Pinyin << 0 << R::NotASyllable;

    // Nothing readable.
    QTest::newRow("empty") << QString() << 0 << F::Nothing << 0 << R::NothingTyped;
    QTest::newRow("spaces only") << u"  "_s << 0 << F::Nothing << 0 << R::NothingTyped;
    QTest::newRow("two characters") << u"中国"_s << 0 << F::Nothing << 0 << R::Unreadable;
    QTest::newRow("tone mark and number disagree") << u"zhōng2"_s << 0 << F::Nothing << 0 << R::Unreadable;
    QTest::newRow("two syllables") << u"zhong guo"_s << 0 << F::Nothing << 0 << R::Unreadable;
    QTest::newRow("0x with five digits is no pair of bytes") << u"0x12345"_s << 0 << F::Nothing << 0 << R::Unreadable;
    QTest::newRow("0x alone") << u"0x"_s << 0 << F::Nothing << 0 << R::Unreadable;
    // H alone has no digits to be a code, so it is tried as pinyin.
    QTest::newRow("H alone is no code") << u"H"_s << 0 << F::Pinyin << 0 << R::NotASyllable;
}

void TestCodeTable::readsQueries()
{
    QFETCH(QString, text);
    QFETCH(int, after);
    QFETCH(QueryForm, form);
    QFETCH(int, code);
    QFETCH(QueryRefusal, refusal);

    const QByteArray utf8 = text.toUtf8();
    // ReadQuery takes UTF-8 through a string_view, so the QByteArray must outlive the call.
    const QueryResult result = ReadQuery(std::string_view(utf8.constData(), size_t(utf8.size())), quint16(after));
    QCOMPARE(result.refusal, refusal);
    QCOMPARE(result.form, form);
    QCOMPARE(int(result.code()), code);
    // Any accepted cell must hold a GB 2312 character. For a typed character, Gb2312Code must map
    // it back to the same code, which covers both forms of 0104 and 0110.
    if (result.accepted()) {
        // The cell found holds a GB 2312 character; a character typed is it.
        const Cell cell = CodeTableCell(result.zone, result.position);
        QCOMPARE(int(cell.state), int(CellState::Gb2312));
        if (form == QueryForm::Character)
            QCOMPARE(Gb2312Code(result.character), quint16(code));
    }
}

// Some texts can be read two ways; the result gives the chosen form and the alternative. 5650 is
// taken as a 区位码, while its bytes 56 50 as a 国标码 are 5448. Hex text such as 4E2D is taken as a 国标码
// (0x2E = 46, 0x0D = 13, giving 4613), while as a code point it is 中.
void TestCodeTable::saysTheOtherReadingOfAText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QueryForm>("form");
    QTest::addColumn<int>("code"); // the cell found, 0 when refused
    QTest::addColumn<QueryForm>("otherForm"); // Nothing when there is none
    QTest::addColumn<int>("otherCode");

    using F = QueryForm;
    QTest::newRow("5650 is 匾 as a 区位码, 中 as a 国标码")
        << u"5650"_s << F::ZoneCode << 5650 << F::NationalCode << 5448;
    QTest::newRow("3021 is 啊 as a 国标码") << u"3021"_s << F::ZoneCode << 3021 << F::NationalCode << 1601;
    QTest::newRow("5448's bytes are a 国标码 too") << u"5448"_s << F::ZoneCode << 5448 << F::NationalCode << 5240;
    // 0x16 is below 0x21, so 1601 cannot also be a 国标码, and a suffix such as H leaves no second
    // reading.
    QTest::newRow("1601 has a byte below 21") << u"1601"_s << F::ZoneCode << 1601 << F::Nothing << 0;
    QTest::newRow("5650H says which: no other") << u"5650H"_s << F::NationalCode << 5448 << F::Nothing << 0;
    QTest::newRow("2121 as a 国标码 is 0101, the ideographic space")
        << u"2121"_s << F::ZoneCode << 2121 << F::NationalCode << 101;
    QTest::newRow("4E2D is 苇 as a 国标码, 中 as a code point")
        << u"4E2D"_s << F::NationalCode << 4613 << F::CodePoint << 5448;
    // An alternative is offered only when it lands on a GB 2312 character; otherwise its form is
    // Nothing and its code 0.
    QTest::newRow("302C is 艾 as a 国标码, no character as a code point")
        << u"302C"_s << F::NationalCode << 1612 << F::Nothing << 0;
    QTest::newRow("B3A3 as a code point is Hangul") << u"B3A3"_s << F::InternalCode << 1903 << F::Nothing << 0;
    QTest::newRow("5E38 is 常's code point") << u"5E38"_s << F::NationalCode << 6224 << F::CodePoint << 1903;
}

void TestCodeTable::saysTheOtherReadingOfAText()
{
    QFETCH(QString, text);
    QFETCH(QueryForm, form);
    QFETCH(int, code);
    QFETCH(QueryForm, otherForm);
    QFETCH(int, otherCode);

    const QueryResult result = ReadQuery(text.toStdString());
    QCOMPARE(result.form, form);
    QCOMPARE(int(result.code()), code);
    QCOMPARE(result.other.form, otherForm);
    // When there is no alternative, its zone and position must both be 0.
    QCOMPARE(result.other.zone * 100 + result.other.position, otherCode);
}

// hit is the 1-based index of the found cell among all hits, and hits is their total. The third
// hit is reached by chaining two searches from the first. Starting after 8794, the last hanzi
// cell, the search comes round to the first hit and sets cameRound.
void TestCodeTable::countsThePinyinHitsAndSaysWhenItComesRound()
{
    const QueryResult first = ReadQuery("zhong");
    QCOMPARE(first.hit, 1);
    QVERIFY(!first.cameRound);
    const QueryResult third = ReadQuery("zhong", ReadQuery("zhong", first.code()).code());
    QCOMPARE(third.hit, 3);
    QCOMPARE(third.hits, first.hits);
    const QueryResult round = ReadQuery("zhong", 8794);
    QCOMPARE(round.hit, 1);
    QVERIFY(round.cameRound);
    QCOMPARE(round.code(), first.code());
}

// A character outside GB 2312 but inside the grid, such as a GBK-only symbol, is refused yet still
// names its cell; other characters name none.
void TestCodeTable::namesTheCellOfAGbkCharacterInTheGrid_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cell"); // 0 when outside the grid

    QTest::newRow("ɑ at A8BB is 0827") << u"ɑ"_s << 827;
    QTest::newRow("ⅰ at A2A1 is 0201") << u"ⅰ"_s << 201;
    QTest::newRow("镕 at E946 is outside the grid") << u"镕"_s << 0;
    QTest::newRow("? is one byte") << u"?"_s << 0;
}

void TestCodeTable::namesTheCellOfAGbkCharacterInTheGrid()
{
    QFETCH(QString, text);
    QFETCH(int, cell);

    const QueryResult result = ReadQuery(text.toStdString());
    QCOMPARE(result.refusal, QueryRefusal::NotInGb2312);
    QCOMPARE(result.zone * 100 + result.position, cell);
    // atCell must agree with whether a cell was named.
    QCOMPARE(result.atCell(), cell != 0);
}

void TestCodeTable::acceptsEveryGb2312CellByEachOfItsCodes()
{
    // Every cell read back from each form of its code, and no other cell
    // accepted by any form.
    for (int zone = 1; zone <= ZoneCount; ++zone) {
        // Runs over all 8,836 cells, each with its three code texts. A refused code must still
        // report the zone and position it names, with code 0.
        for (int position = 1; position <= PositionCount; ++position) {
            const bool gb2312 = CodeTableCell(zone, position).state == CellState::Gb2312;
            const int code = zone * 100 + position;
            for (const std::string &text :
                 {ZoneCodeText(zone, position), NationalCodeText(zone, position), InternalCodeText(zone, position)}) {
                const QueryResult result = ReadQuery(text);
                QVERIFY2(result.accepted() == gb2312, text.c_str());
                QCOMPARE(result.zone, zone);
                QCOMPARE(result.position, position);
                QCOMPARE(int(result.code()), gb2312 ? code : 0);
            }
            if (gb2312) {
                // Every GB 2312 character fits in one QChar, and typing it must find its own cell.
                const QueryResult result = ReadQuery(QString(QChar(Gb2312Character(zone, position))).toStdString());
                QCOMPARE(int(result.code()), code);
            }
        }
    }
}

// The expected list is built from the readings table over the hanzi zones, in code order. The
// guard of more than 50 keeps the test from passing on an empty or tiny list.
void TestCodeTable::stepsThroughEveryHanziWithAReadingAndComesRound()
{
    // Enter again and again on "yi" visits every hanzi read yi, each once and
    // in code order, then starts again with the first.
    const std::optional<PinyinSyllable> yi = ParsePinyin("yi");
    QVERIFY(yi);
    QList<int> expected;
    for (int zone = 16; zone <= 87; ++zone) {
        for (int position = 1; position <= PositionCount; ++position) {
            if (HasReading(HanziReadings(zone, position), *yi))
                expected << zone * 100 + position;
        }
    }
    QVERIFY(expected.size() > 50);
    QList<int> visited;
    std::uint16_t code = 0;
    // The loop runs once more than there are hits. Starting from code 0, that extra read must come
    // round to the first hit, which is then checked and dropped.
    for (qsizetype i = 0; i <= expected.size(); ++i) {
        const QueryResult result = ReadQuery("yi", code);
        QVERIFY(result.accepted());
        code = result.code();
        visited << code;
    }
    QCOMPARE(visited.first(), visited.last());
    visited.removeLast();
    QCOMPARE(visited, expected);
}

// Builds a main that runs the tests without a GUI. The moc file is included because the Q_OBJECT
// class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestCodeTable)
#include "tst_codetable.moc"
