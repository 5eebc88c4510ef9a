/*
 * Checks the code table page's item model and the text functions around it with no window shown.
 * It covers the 10 × 10 grid that each zone is laid out as, and the state and text of every one of
 * the 8,836 cells. It also covers the tooltip, the screen-reader name and description, the detail
 * lines with their code conversions, in-place zone changes and the answer words for each kind of
 * find query. Most tests move the model with setZone, indexOfPosition or the forEveryCell helper
 * and compare its roles against core's CodeTableCell. The detail and query tests call
 * DetailsOfCell, ReadQuery and QueryAnswerWords directly, with no model.
 */
#include "CodeQuery.h"
#include "CodeTableModel.h"
#include "CodeTableTexts.h"
#include "CodeTable.h"
#include "Gb2312.h"
#include "ZoneCode.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// The code table page's model and the words it gives each cell, without a
// window: every cell of the 94 zones as the grid, the tooltips, the screen
// reader and the details under the grid see it.
class TestCodeTableModel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void laysAZoneOutAsPrintedTablesDo();
    void showsEveryCellOfTheGridWithItsState();
    void countsEachStateAsGb2312Does_data();
    void countsEachStateAsGb2312Does();
    void setsTheGbkOnlyCellsApart();
    void showsBothFormsInTheirTwoCells_data();
    void showsBothFormsInTheirTwoCells();
    void writesACodeOnlyForAGb2312Character();
    void saysEachStateInWords_data();
    void saysEachStateInWords();
    void detailsShowEveryCodeFormAndTheSteps_data();
    void detailsShowEveryCodeFormAndTheSteps();
    void changesZoneInPlace();
    void answersEveryQueryInWords_data();
    void answersEveryQueryInWords();
};

namespace {

// Every index of the model over every zone, with the zone it was taken in;
// stops at the first cell that fails.
template <class Visit>
void forEveryCell(TCodeTableModel &model, Visit visit)
{
    // Zones run 1 to ZoneCount; setZone rewrites the same model, so each index is read only within
    // its own zone's pass.
    for (int zone = 1; zone <= ZoneCount; ++zone) {
        model.setZone(zone);
        for (int row = 0; row < TCodeTableModel::Rows; ++row) {
            for (int column = 0; column < TCodeTableModel::Columns; ++column) {
                // Position is row × 10 + column, so row 4, column 8 gives position 48; positions 0
                // and 95–99 are visited too, and each caller decides how those non-cells must
                // look.
                visit(zone, row * 10 + column, model.index(row, column));
                // A failed QVERIFY or QCOMPARE returns only from the visit lambda, so the loop
                // must check for failure itself; without this check, one failure would go on to
                // report every later cell as well.
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }
}

QString codeText(int zone, int position)
{
    // Always four digits, zero-padded: zone 1, position 4 gives 104 and then "0104", the form the
    // model's texts write.
    return QString::number(zone * 100 + position).rightJustified(4, u'0');
}

CellState stateAt(const QModelIndex &index)
{
    // An invalid variant, as a non-cell gives, converts to 0, so callers check the role's validity
    // first wherever non-cells may appear.
    return CellState(index.data(TCodeTableModel::CellStateRole).toInt());
}

} // namespace

void TestCodeTableModel::laysAZoneOutAsPrintedTablesDo()
{
    TCodeTableModel model;
    // A new model starts on zone 16, the first hanzi zone.
    QCOMPARE(model.zone(), 16);
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(model.columnCount(), 10);
    // Rows by the tens digit of the position, columns by its units digit.
    model.setZone(54);
    // Position 48 of zone 54 sits at row 4, column 8.
    QCOMPARE(model.index(4, 8).data().toString(), u"中"_s);
    QCOMPARE(model.indexOfPosition(48), model.index(4, 8));
    for (int section = 0; section < 10; ++section) {
        QCOMPARE(model.headerData(section, Qt::Horizontal).toString(), QString::number(section));
        QCOMPARE(model.headerData(section, Qt::Vertical).toString(), QString::number(section));
    }
    // Header sections show bare digits; the accessible text says which digit of the position each
    // one stands for.
    QCOMPARE(model.headerData(8, Qt::Horizontal, Qt::AccessibleTextRole).toString(), u"个位 8"_s);
    QCOMPARE(model.headerData(4, Qt::Vertical, Qt::AccessibleTextRole).toString(), u"十位 4"_s);
    // Section 10 lies past the ten columns and gives no header.
    QVERIFY(!model.headerData(10, Qt::Horizontal).isValid());
}

void TestCodeTableModel::showsEveryCellOfTheGridWithItsState()
{
    // Each of the 8,836 cells against core/'s table, and its character against
    // what the code page (ICU, or Windows' own table) decodes its bytes to.
    TCodeTableModel model;
    // Counts only real cells; 94 zones × 94 positions should make 8,836.
    int cells = 0;
    forEveryCell(model, [&](int zone, int position, const QModelIndex &index) {
        const QString where = codeText(zone, position);
        // Positions 0 and 95–99 take grid slots but are no cells: they are neither enabled nor
        // selectable, have no display or state, and the screen reader hears "无" with the two-digit
        // position.
        if (position == 0 || position > PositionCount) {
            QVERIFY2(model.flags(index) == Qt::NoItemFlags, qPrintable(where));
            QVERIFY2(!index.data().isValid() && !index.data(TCodeTableModel::CellStateRole).isValid(),
                     qPrintable(where));
            QCOMPARE(index.data(Qt::AccessibleTextRole).toString(),
                     u"无 "_s + QString::number(position).rightJustified(2, u'0') + u" 位"_s);
            return;
        }
        ++cells;
        QVERIFY2(model.flags(index) == (Qt::ItemIsEnabled | Qt::ItemIsSelectable), qPrintable(where));
        // Core's own answer for this cell, against which the model's roles are checked.
        const Cell cell = CodeTableCell(zone, position);
        QCOMPARE(model.cellAt(index).zone, zone);
        QCOMPARE(model.cellAt(index).position, position);
        QCOMPARE(stateAt(index), cell.state);
        QCOMPARE(index.data(TCodeTableModel::PositionRole).toInt(), position);
        const QString shown = index.data().toString();
        const QString decoded = ZoneCodeToChar(static_cast<quint16>(zone * 100 + position));
        switch (cell.state) {
        case CellState::Gb2312:
            // A two-form cell shows core's character, a space, then the code page's decoding, so
            // both glyphs stand in one cell.
            if (cell.hasTwoForms())
                QCOMPARE(shown, QString(QChar(cell.character)) + u' ' + decoded);
            else
                QCOMPARE(shown, decoded);
            // Whichever form is shown first must map back to this cell's 区位码 under GB 2312.
            QCOMPARE(Gb2312Code(shown.front().unicode()), zone * 100 + position);
            break;
        case CellState::GbkOnly:
            QCOMPARE(shown, decoded);
            // A GBK-only character has no GB 2312 code, so Gb2312Code must give 0 for it.
            QCOMPARE(Gb2312Code(shown.front().unicode()), 0);
            break;
        case CellState::UserDefined:
        // User-defined and empty cells show nothing.
        case CellState::Empty: QVERIFY2(shown.isEmpty(), qPrintable(where + u' ' + shown)); break;
        }
        // Each cell is named and described where it is (the words
        // themselves: saysEachStateInWords); the tooltip is the description.
        const QString place = cell.state == CellState::Gb2312
                                  ? QString(u"区位码 "_s + codeText(zone, position))
                                  : QString::number(zone).rightJustified(2, u'0') + u" 区 "_s
                                        + QString::number(position).rightJustified(2, u'0') + u" 位"_s;
        // Only a GB 2312 cell is placed by its 区位码; other cells are placed as "ZZ 区 PP 位", e.g.
        // "02 区 01 位", so no code is written for them.
        QVERIFY2(index.data(Qt::AccessibleTextRole).toString().contains(place), qPrintable(where));
        QVERIFY2(index.data(Qt::AccessibleDescriptionRole).toString().contains(place), qPrintable(where));
        // The tooltip says the same, under the characters enlarged.
        const QString toolTip = index.data(Qt::ToolTipRole).toString();
        // The description reaches the tooltip HTML-escaped, so it is searched for in escaped form.
        QVERIFY2(toolTip.contains(index.data(Qt::AccessibleDescriptionRole).toString().toHtmlEscaped()),
                 qPrintable(where));
        // An empty cell and the ideographic space have no visible glyph to enlarge, so the
        // 36-point block is checked only for the others.
        if (!shown.isEmpty() && shown != u"\u3000")
            QVERIFY2(toolTip.contains(u"font-size:36pt\">"_s + shown.toHtmlEscaped() + u"</div>"_s), qPrintable(where));
    });
    // Every one of the 94 zones has positions 1–94 as cells: 94 × 94 = 8,836.
    QCOMPARE(cells, 8836);
}

void TestCodeTableModel::countsEachStateAsGb2312Does_data()
{
    // Each row counts cell states over an inclusive zone range; the four counts of a row add up to
    // 94 for each zone in that range.
    QTest::addColumn<int>("firstZone");
    QTest::addColumn<int>("lastZone");
    QTest::addColumn<int>("gb2312");
    QTest::addColumn<int>("gbkOnly");
    QTest::addColumn<int>("userDefined");
    QTest::addColumn<int>("empty");

    // 7,445 + 33 + 1,222 + 136 = 8,836, the whole grid; the 1,222 user-defined cells are zones
    // 10–15 (6 × 94 = 564) and 88–94 (7 × 94 = 658).
    QTest::newRow("the whole grid holds GB 2312's 7,445 characters") << 1 << 94 << 7445 << 33 << 1222 << 136;
    // 72 zones × 94 = 6,768 cells, of which 6,763 hold hanzi; the 5 empty ones are zone 55's
    // positions 90–94.
    QTest::newRow("zones 16-87 hold the 6,763 hanzi") << 16 << 87 << 6763 << 0 << 0 << 5;
    QTest::newRow("zone 55 ends at position 89") << 55 << 55 << 89 << 0 << 0 << 5;
    QTest::newRow("zones 10-15 are user-defined") << 10 << 15 << 0 << 0 << 564 << 0;
    QTest::newRow("zones 88-94 are user-defined") << 88 << 94 << 0 << 0 << 658 << 0;
}

void TestCodeTableModel::countsEachStateAsGb2312Does()
{
    QFETCH(int, firstZone);
    QFETCH(int, lastZone);
    QFETCH(int, gb2312);
    QFETCH(int, gbkOnly);
    QFETCH(int, userDefined);
    QFETCH(int, empty);

    TCodeTableModel model;
    // Indexed by the CellState value, so the four states must be the values 0 to 3.
    int counts[4] = {};
    for (int zone = firstZone; zone <= lastZone; ++zone) {
        model.setZone(zone);
        // Only positions 1–94 are counted, so the grid's non-cells never reach stateAt here.
        for (int position = 1; position <= PositionCount; ++position)
            ++counts[int(stateAt(model.indexOfPosition(position)))];
    }
    QCOMPARE(counts[int(CellState::Gb2312)], gb2312);
    QCOMPARE(counts[int(CellState::GbkOnly)], gbkOnly);
    QCOMPARE(counts[int(CellState::UserDefined)], userDefined);
    QCOMPARE(counts[int(CellState::Empty)], empty);
}

void TestCodeTableModel::setsTheGbkOnlyCellsApart()
{
    TCodeTableModel model;
    QStringList found;
    forEveryCell(model, [&](int zone, int position, const QModelIndex &index) {
        // The validity check keeps non-cells out, since their invalid state would read as 0.
        if (index.data(TCodeTableModel::CellStateRole).isValid() && stateAt(index) == CellState::GbkOnly) {
            found << codeText(zone, position) + u' ' + index.data().toString();
            // A GBK-only cell's name is its character, then its place without a 区位码, then why it
            // lies outside GB 2312.
            QCOMPARE(index.data(Qt::AccessibleTextRole).toString(),
                     index.data().toString() + u"，"_s + QString::number(zone).rightJustified(2, u'0') + u" 区 "_s
                         + QString::number(position).rightJustified(2, u'0') + u" 位，GBK 字符，不属于 GB 2312"_s);
        }
    });
    // Which cells these are is core/'s table (tst_codetable); here, that the
    // model shows each of them as such.
    QStringList expected;
    // Built in the same zone-then-position order that forEveryCell visits, so the two lists
    // compare element by element.
    for (int zone = 1; zone <= ZoneCount; ++zone) {
        for (int position = 1; position <= PositionCount; ++position) {
            if (const Cell cell = CodeTableCell(zone, position); cell.state == CellState::GbkOnly)
                expected << codeText(zone, position) + u' ' + QChar(cell.character);
        }
    }
    // 33 matches the GbkOnly count in the whole-grid row of countsEachStateAsGb2312Does_data.
    QCOMPARE(expected.size(), 33);
    QCOMPARE(found, expected);
}

void TestCodeTableModel::showsBothFormsInTheirTwoCells_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("toolTip");

    // Each row gives the cell's text with both forms, the form that is copied (the second one
    // shown) and the full description.
    QTest::newRow("0104: katakana middle dot and middle dot")
        << 4 << u"\u30FB \u00B7"_s << u"\u00B7"_s
        << u"\u30FB U+30FB 与 \u00B7 U+00B7，区位码 0104：GB 2312 字符，有两种字形（GB 2312 的字形与代码页 936 的字形）"_s;
    QTest::newRow("0110: horizontal bar and em dash")
        << 10 << u"\u2015 \u2014"_s << u"\u2014"_s
        << u"\u2015 U+2015 与 \u2014 U+2014，区位码 0110：GB 2312 字符，有两种字形（GB 2312 的字形与代码页 936 的字形）"_s;
}

void TestCodeTableModel::showsBothFormsInTheirTwoCells()
{
    QFETCH(int, position);
    QFETCH(QString, shown);
    QFETCH(QString, copied);
    QFETCH(QString, toolTip);

    TCodeTableModel model;
    model.setZone(1);
    const QModelIndex index = model.indexOfPosition(position);
    QCOMPARE(index.data().toString(), shown);
    QCOMPARE(stateAt(index), CellState::Gb2312);
    // The copied form is the code page's, the one after the space.
    QCOMPARE(CellCopiedCharacter(model.cellAt(index)), copied);
    QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), toolTip);
    QCOMPARE(index.data(Qt::AccessibleTextRole).toString(),
             shown + u"，区位码 "_s + codeText(1, position) + u"，GB 2312 字符，有两种字形"_s);
    // No other cell shows two characters.
    int twoShown = 0;
    // Counts display texts longer than one UTF-16 unit over every zone; empty and single-character
    // cells add 0.
    forEveryCell(model, [&](int, int, const QModelIndex &cell) { twoShown += cell.data().toString().size() > 1; });
    QCOMPARE(twoShown, 2);
}

void TestCodeTableModel::writesACodeOnlyForAGb2312Character()
{
    // A number beside a character that GB 2312 lacks is the fault this
    // program exists to avoid: no text of a cell that is not a GB 2312
    // character carries a 区位码, a 国标码 or a 机内码, and every text of one
    // that is carries its own.
    const QRegularExpression anyCode(u"区位码 \\d|[0-9A-F]{4}H|HZK16 偏移 \\d"_s);
    TCodeTableModel model;
    forEveryCell(model, [&](int zone, int position, const QModelIndex &index) {
        // Non-cells have no Cell to look up, so they are skipped.
        if (!TCodeTableModel::isGridCell(index))
            return;
        const Cell &cell = model.cellAt(index);
        const CellDetails details = DetailsOfCell(cell);
        const QStringList texts = {index.data(Qt::AccessibleDescriptionRole).toString(),
                                   index.data(Qt::AccessibleTextRole).toString(), details.lines().join(u'\n')};
        const bool gb2312 = cell.state == CellState::Gb2312;
        for (const QString &text : texts) {
            // The pattern must match exactly when the cell is a GB 2312 character, in the
            // description, the name and the joined detail lines alike.
            QVERIFY2(text.contains(anyCode) == gb2312, qPrintable(text));
            if (gb2312)
                QVERIFY2(text.contains(u"区位码 "_s + codeText(zone, position)), qPrintable(text));
        }
        if (!gb2312) {
            // A non-GB 2312 cell's code line ends with all three codes marked 无, and it has no
            // conversion steps.
            QVERIFY2(details.codes.endsWith(u"区位码 无　国标码 无　机内码 无"_s), qPrintable(details.codes));
            QVERIFY(details.steps.isEmpty());
        }
    });
}

void TestCodeTableModel::saysEachStateInWords_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");

    // The name (accessible text) separates its parts with "，"; the description puts "：" before the
    // state and adds the code point after the character.
    QTest::newRow("a hanzi") << 54 << 48 << u"中，区位码 5448，GB 2312 字符"_s
                             << u"中 U+4E2D，区位码 5448：GB 2312 字符"_s;
    QTest::newRow("a symbol") << 1 << 79 << u"★，区位码 0179，GB 2312 字符"_s
                              << u"★ U+2605，区位码 0179：GB 2312 字符"_s;
    // Only the GBK-only description adds the GBK bytes, here A2A1 for zone 2, position 1.
    QTest::newRow("GBK-only, with its GBK bytes") << 2 << 1 << u"ⅰ，02 区 01 位，GBK 字符，不属于 GB 2312"_s
                                                  << u"ⅰ U+2170，02 区 01 位：GBK 字符，不属于 GB 2312（GBK A2A1）"_s;
    QTest::newRow("the ideographic space by its name")
        << 1 << 1 << u"全角空格，区位码 0101，GB 2312 字符"_s << u"全角空格 U+3000，区位码 0101：GB 2312 字符"_s;
    QTest::newRow("user-defined") << 12 << 1 << u"12 区 01 位，用户自定义区，不属于 GB 2312"_s
                                  << u"12 区 01 位：用户自定义区，不属于 GB 2312"_s;
    QTest::newRow("empty in zone 2") << 2 << 11 << u"02 区 11 位，空位，GB 2312 与 GBK 都没有字符"_s
                                     << u"02 区 11 位：空位，GB 2312 与 GBK 都没有字符"_s;
    QTest::newRow("empty after zone 55's last hanzi") << 55 << 90 << u"55 区 90 位，空位，GB 2312 与 GBK 都没有字符"_s
                                                      << u"55 区 90 位：空位，GB 2312 与 GBK 都没有字符"_s;
}

void TestCodeTableModel::saysEachStateInWords()
{
    QFETCH(int, zone);
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, toolTip);

    TCodeTableModel model;
    model.setZone(zone);
    const QModelIndex index = model.indexOfPosition(position);
    QCOMPARE(index.data(Qt::AccessibleTextRole).toString(), name);
    QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), toolTip);
    // The tooltip holds the description HTML-escaped.
    QVERIFY(index.data(Qt::ToolTipRole).toString().contains(toolTip.toHtmlEscaped()));
    // The name starts with what the cell shows, a space by its name.
    const QString shown = index.data().toString();
    QVERIFY(name.startsWith(shown == u"\u3000" ? u"全角空格"_s : shown));
}

void TestCodeTableModel::detailsShowEveryCodeFormAndTheSteps_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("lines");

    // The lines are the shown text, the codes, the pronunciation with the HZK16 offset, and the
    // conversion steps. For 5448, 54 = 36H and 48 = 30H give 3630H; +2020H gives 5650H, and +8080H
    // gives D6D0H. The offset fits ((54 − 1) × 94 + 48 − 1) × 32 = 5029 × 32 = 160928.
    QTest::newRow("5448 中") << 54 << 48
                             << QStringList{
                                    u"中"_s, u"U+4E2D　区位码 5448　国标码 5650H　机内码 D6D0H"_s,
                                    u"读音 zhōng zhòng　HZK16 偏移 160928 (0x274A0)"_s,
                                    u"区位码 5448 → 十六进制 3630H → +2020H → 国标码 5650H → +8080H → 机内码 D6D0H"_s};
    // Zone 1, position 1 is the first cell, so its offset is 0; it has no pronunciation, so that
    // line holds the offset alone.
    QTest::newRow("0101, the ideographic space, at offset 0")
        << 1 << 1
        << QStringList{u"\u3000"_s, u"U+3000　区位码 0101　国标码 2121H　机内码 A1A1H"_s, u"HZK16 偏移 0 (0x0)"_s,
                       u"区位码 0101 → 十六进制 0101H → +2020H → 国标码 2121H → +8080H → 机内码 A1A1H"_s};
    // Two-form cells list both code points joined by 与 and name the two sources in place of a
    // pronunciation; the offset is (0 × 94 + 3) × 32 = 96.
    QTest::newRow("0104 of two forms")
        << 1 << 4
        << QStringList{u"\u30FB \u00B7"_s, u"U+30FB 与 U+00B7　区位码 0104　国标码 2124H　机内码 A1A4H"_s,
                       u"两种字形（GB 2312 与代码页 936）　HZK16 偏移 96 (0x60)"_s,
                       u"区位码 0104 → 十六进制 0104H → +2020H → 国标码 2124H → +8080H → 机内码 A1A4H"_s};
    QTest::newRow("0110 of two forms")
        << 1 << 10
        << QStringList{u"\u2015 \u2014"_s, u"U+2015 与 U+2014　区位码 0110　国标码 212AH　机内码 A1AAH"_s,
                       u"两种字形（GB 2312 与代码页 936）　HZK16 偏移 288 (0x120)"_s,
                       u"区位码 0110 → 十六进制 010AH → +2020H → 国标码 212AH → +8080H → 机内码 A1AAH"_s};
    // A GBK-only cell gets no codes and no steps: it has two lines, the second its description
    // with the GBK bytes.
    QTest::newRow("0201 is GBK's, without a code")
        << 2 << 1
        << QStringList{u"ⅰ"_s, u"U+2170　区位码 无　国标码 无　机内码 无"_s,
                       u"02 区 01 位：GBK 字符，不属于 GB 2312（GBK A2A1）"_s};
    QTest::newRow("1601 啊, the first hanzi")
        << 16 << 1
        << QStringList{u"啊"_s, u"U+554A　区位码 1601　国标码 3021H　机内码 B0A1H"_s,
                       u"读音 ā á ǎ à a　HZK16 偏移 45120 (0xB040)"_s,
                       u"区位码 1601 → 十六进制 1001H → +2020H → 国标码 3021H → +8080H → 机内码 B0A1H"_s};
    // 32 = 20H and 22 = 16H give 2016H, then 4036H and C0B6H; the offset is (31 × 94 + 21) × 32 =
    // 93920.
    QTest::newRow("3222 蓝 → 4036H")
        << 32 << 22
        << QStringList{u"蓝"_s, u"U+84DD　区位码 3222　国标码 4036H　机内码 C0B6H"_s,
                       u"读音 lán　HZK16 偏移 93920 (0x16EE0)"_s,
                       u"区位码 3222 → 十六进制 2016H → +2020H → 国标码 4036H → +8080H → 机内码 C0B6H"_s};
    // Read backwards, B3A3H − 8080H = 3323H and − 2020H = 1303H, that is zone 13H = 19 and
    // position 3.
    QTest::newRow("机内码 B3A3 is zone 19")
        << 19 << 3
        << QStringList{u"常"_s, u"U+5E38　区位码 1903　国标码 3323H　机内码 B3A3H"_s,
                       u"读音 cháng　HZK16 偏移 54208 (0xD3C0)"_s,
                       u"区位码 1903 → 十六进制 1303H → +2020H → 国标码 3323H → +8080H → 机内码 B3A3H"_s};
    // A user-defined cell shows no character, so its lines start with the codes line.
    QTest::newRow("a user-defined cell has no codes")
        << 90 << 94
        << QStringList{u"区位码 无　国标码 无　机内码 无"_s, u"90 区 94 位：用户自定义区，不属于 GB 2312"_s};
}

void TestCodeTableModel::detailsShowEveryCodeFormAndTheSteps()
{
    QFETCH(int, zone);
    QFETCH(int, position);
    QFETCH(QStringList, lines);

    // Calls DetailsOfCell on core's cell directly, with no model involved.
    QCOMPARE(DetailsOfCell(CodeTableCell(zone, position)).lines(), lines);
}

void TestCodeTableModel::changesZoneInPlace()
{
    TCodeTableModel model;
    // The spies record every signal from here on; setZone is the only call made between them and
    // the checks.
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy zones(&model, &TCodeTableModel::zoneChanged);
    model.setZone(54);
    // In place: a view keeps its current cell and selection.
    QCOMPARE(reset.size(), 0);
    QCOMPARE(changed.size(), 1);
    // The one dataChanged spans the whole 10 × 10 grid, from (0, 0) to (9, 9).
    QCOMPARE(changed.front().at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(changed.front().at(1).toModelIndex(), model.index(9, 9));
    QCOMPARE(zones.size(), 1);
    QCOMPARE(zones.front().at(0).toInt(), 54);
    // Outside 1..94, and the zone already shown, change nothing.
    for (const int zone : {0, 95, -1, 54})
        model.setZone(zone);
    QCOMPARE(model.zone(), 54);
    // Each spy still holds only the emission from the first setZone, so none of the four later
    // calls emitted.
    QCOMPARE(changed.size(), 1);
    QCOMPARE(zones.size(), 1);
}

void TestCodeTableModel::answersEveryQueryInWords_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("after"); // the code found before, for Enter again
    QTest::addColumn<QString>("words");

    // Found: always how it was read.
    QTest::newRow("a hanzi") << u"中"_s << 0 << u"中 U+4E2D 在 54 区 48 位"_s;
    QTest::newRow("a symbol of zone 1") << u"※"_s << 0 << u"※ U+203B 在 01 区 89 位"_s;
    QTest::newRow("the ideographic space by name") << u"\u3000"_s << 0 << u"全角空格 U+3000 在 01 区 01 位"_s;
    // 1601 starts with the byte 16, below 21H, so it cannot be a 国标码 and is read only as a 区位码,
    // with no hint.
    QTest::newRow("a 区位码 that is no 国标码") << u"1601"_s << 0 << u"1601 按区位码读：16 区 01 位 啊"_s;
    // 5650 fits both readings: as a 区位码 it is 56 区 50 位; as a 国标码, 56H − 20H = 36H = 54 and 50H −
    // 20H = 30H = 48, so the hint points at 中.
    QTest::newRow("中's 国标码 without H reads as a 区位码, and says so")
        << u"5650"_s << 0 << u"5650 按区位码读：56 区 50 位 匾；若是国标码请写 5650H（54 区 48 位 中）"_s;
    QTest::newRow("a 国标码 with H") << u"5650H"_s << 0 << u"5650H 按国标码读：54 区 48 位 中"_s;
    // Read as a 国标码, 4EH − 20H = 2EH = 46 and 2DH − 20H = 0DH = 13 give 4613 苇; the hint offers
    // the code-point reading.
    QTest::newRow("four hexadecimal digits that are also a code point")
        << u"4E2D"_s << 0 << u"4E2D 按国标码读：46 区 13 位 苇；若是码位请写 U+4E2D（54 区 48 位 中）"_s;
    // 302C holds a hex letter, so it is no 区位码: 30H − 20H = 16 and 2CH − 20H = 12 give 1612 艾.
    QTest::newRow("302C is a 国标码, and says so") << u"302C"_s << 0 << u"302C 按国标码读：16 区 12 位 艾"_s;
    QTest::newRow("a code point") << u"U+4E2D"_s << 0 << u"U+4E2D 按码位读：54 区 48 位 中"_s;
    // Both bytes lie in A1–FE, so it reads as a 机内码: B3H − A0H = 19 and A3H − A0H = 3.
    QTest::newRow("a 机内码 as four digits, the exam's B3A3") << u"B3A3"_s << 0 << u"B3A3 按机内码读：19 区 03 位 常"_s;
    // Full-width digits read as ASCII ones while the answer echoes them as typed; the hint for
    // 5448H gives 34H = 52 and 28H = 40.
    QTest::newRow("full-width digits")
        << u"５４４８"_s << 0 << u"５４４８ 按区位码读：54 区 48 位 中；若是国标码请写 5448H（52 区 40 位 匀）"_s;
    QTest::newRow("pinyin counts its hits") << u"zhong"_s << 0 << u"zhong：第 1 个，共 16 个；再按回车找下一个"_s;
    // after is the code found last: after 5449, the second of zhong's hanzi, the answer counts the
    // third.
    QTest::newRow("pinyin, the third") << u"zhong"_s << 5449 << u"zhong：第 3 个，共 16 个；再按回车找下一个"_s;
    // After 8794 the count wraps to the first of the 16 and says it started over.
    QTest::newRow("pinyin comes round, and says so")
        << u"zhong"_s << 8794 << u"zhong：第 1 个，共 16 个（从头再找）；再按回车找下一个"_s;
    // A single hit gives no prompt to press Enter again.
    QTest::newRow("pinyin of one hit") << u"shei"_s << 0 << u"shei：第 1 个，共 1 个"_s;

    // Cells of the grid without a GB 2312 character: the page goes there.
    QTest::newRow("the 区位码 of a GBK-only cell")
        << u"0201"_s << 0 << u"0201 按区位码读：02 区 01 位是 GBK 字符，不属于 GB 2312"_s;
    QTest::newRow("the 机内码 of a GBK-only cell")
        << u"A2A1"_s << 0 << u"A2A1 按机内码读：02 区 01 位是 GBK 字符，不属于 GB 2312"_s;
    QTest::newRow("the 区位码 of a user-defined cell")
        << u"1201"_s << 0 << u"1201 按区位码读：12 区 01 位在用户自定义区，不属于 GB 2312"_s;
    QTest::newRow("the 区位码 of an empty cell")
        << u"5590"_s << 0 << u"5590 按区位码读：55 区 90 位是空位，GB 2312 没有这个字符"_s;
    QTest::newRow("GBK's ɑ names its cell") << u"ɑ"_s << 0 << u"ɑ U+0251 不在 GB 2312 中（GBK A8BB，08 区 27 位）"_s;
    QTest::newRow("GBK's ⅰ typed") << u"ⅰ"_s << 0 << u"ⅰ U+2170 不在 GB 2312 中（GBK A2A1，02 区 01 位）"_s;

    // Refused.
    QTest::newRow("a character GB 2312 lacks, with its GBK code")
        << u"镕"_s << 0 << u"镕 U+9555 不在 GB 2312 中（GBK E946）"_s;
    QTest::newRow("a character of neither") << u"한"_s << 0 << u"한 U+D55C 不在 GB 2312 中，GBK 也没有"_s;
    QTest::newRow("a code point of neither")
        << u"U+D55C"_s << 0 << u"U+D55C 按码位读：한 U+D55C 不在 GB 2312 中，GBK 也没有"_s;
    QTest::newRow("no code point") << u"U+110000"_s << 0 << u"“U+110000”不是 Unicode 码位"_s;
    // Zone and position are checked separately, and the words name whichever is outside 1–94, or
    // both.
    QTest::newRow("a zone out of range") << u"9601"_s << 0 << u"9601 按区位码读：区号 96 超出 1–94"_s;
    QTest::newRow("a position out of range") << u"1696"_s << 0 << u"1696 按区位码读：位号 96 超出 1–94"_s;
    QTest::newRow("both out of range") << u"9596"_s << 0 << u"9596 按区位码读：区号 95 与位号 96 都超出 1–94"_s;
    // Five digits cannot be a 区位码 at all.
    QTest::newRow("more than four digits") << u"70000"_s << 0 << u"70000 按区位码读：超出区位码的范围 0101–9494"_s;
    // 21H lies in the 国标码 range but A1H does not, and 21H lies outside the 机内码 range, so neither
    // form fits.
    QTest::newRow("bytes of neither form")
        << u"21A1H"_s << 0 << u"21A1H 按十六进制读：字节 21 A1 既不都在 21–7E（国标码），也不都在 A1–FE（机内码）"_s;
    QTest::newRow("a syllable with a tone no hanzi has")
        << u"zhong5"_s << 0 << u"“zhong5”：GB 2312 没有读这个音的汉字"_s;
    QTest::newRow("letters that are no syllable") << u"xx"_s << 0 << u"xx 不是拼音音节"_s;
    QTest::newRow("two characters") << u"中国"_s << 0 << u"“中国”不是字、区位码、国标码、机内码或拼音"_s;
    // An empty query is answered with what to type.
    QTest::newRow("nothing typed") << QString() << 0 << u"请输入要查找的字、区位码、国标码、机内码或拼音"_s;
}

void TestCodeTableModel::answersEveryQueryInWords()
{
    QFETCH(QString, typed);
    QFETCH(int, after);
    QFETCH(QString, words);

    // ReadQuery takes UTF-8 bytes and the code found before; the words also quote the typed text
    // as given.
    QCOMPARE(QueryAnswerWords(ReadQuery(typed.toStdString(), quint16(after)), typed), words);
}

// QTEST_GUILESS_MAIN makes only a QCoreApplication, enough here since no widget is created.
QTEST_GUILESS_MAIN(TestCodeTableModel)
#include "tst_codetablemodel.moc"
