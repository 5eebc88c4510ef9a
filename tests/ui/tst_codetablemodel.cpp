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
};

namespace {

// Every index of the model over every zone, with the zone it was taken in;
// stops at the first cell that fails.
template <class Visit>
void forEveryCell(TCodeTableModel &model, Visit visit)
{
    for (int zone = 1; zone <= ZoneCount; ++zone) {
        model.setZone(zone);
        for (int row = 0; row < TCodeTableModel::Rows; ++row) {
            for (int column = 0; column < TCodeTableModel::Columns; ++column) {
                visit(zone, row * 10 + column, model.index(row, column));
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }
}

QString codeText(int zone, int position)
{
    return QString::number(zone * 100 + position).rightJustified(4, u'0');
}

CellState stateAt(const QModelIndex &index)
{
    return CellState(index.data(TCodeTableModel::CellStateRole).toInt());
}

} // namespace

void TestCodeTableModel::laysAZoneOutAsPrintedTablesDo()
{
    TCodeTableModel model;
    QCOMPARE(model.zone(), 16);
    QCOMPARE(model.rowCount(), 10);
    QCOMPARE(model.columnCount(), 10);
    // Rows by the tens digit of the position, columns by its units digit.
    model.setZone(54);
    QCOMPARE(model.index(4, 8).data().toString(), u"中"_s);
    QCOMPARE(model.indexOfPosition(48), model.index(4, 8));
    for (int section = 0; section < 10; ++section) {
        QCOMPARE(model.headerData(section, Qt::Horizontal).toString(), QString::number(section));
        QCOMPARE(model.headerData(section, Qt::Vertical).toString(), QString::number(section));
    }
    QCOMPARE(model.headerData(8, Qt::Horizontal, Qt::AccessibleTextRole).toString(), u"个位 8"_s);
    QCOMPARE(model.headerData(4, Qt::Vertical, Qt::AccessibleTextRole).toString(), u"十位 4"_s);
    QVERIFY(!model.headerData(10, Qt::Horizontal).isValid());
}

void TestCodeTableModel::showsEveryCellOfTheGridWithItsState()
{
    // Each of the 8,836 cells against core/'s table, and its character against
    // what the code page (ICU, or Windows' own table) decodes its bytes to.
    TCodeTableModel model;
    int cells = 0;
    forEveryCell(model, [&](int zone, int position, const QModelIndex &index) {
        const QString where = codeText(zone, position);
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
        const Cell cell = CodeTableCell(zone, position);
        QCOMPARE(model.cellAt(index).zone, zone);
        QCOMPARE(model.cellAt(index).position, position);
        QCOMPARE(stateAt(index), cell.state);
        QCOMPARE(index.data(TCodeTableModel::PositionRole).toInt(), position);
        const QString shown = index.data().toString();
        const QString decoded = ZoneCodeToChar(static_cast<quint16>(zone * 100 + position));
        switch (cell.state) {
        case CellState::Gb2312:
            if (cell.hasTwoForms())
                QCOMPARE(shown, QString(QChar(cell.character)) + u' ' + decoded);
            else
                QCOMPARE(shown, decoded);
            QCOMPARE(Gb2312Code(shown.front().unicode()), zone * 100 + position);
            break;
        case CellState::GbkOnly:
            QCOMPARE(shown, decoded);
            QCOMPARE(Gb2312Code(shown.front().unicode()), 0);
            break;
        case CellState::UserDefined:
        case CellState::Empty: QVERIFY2(shown.isEmpty(), qPrintable(where + u' ' + shown)); break;
        }
        QCOMPARE(index.data(Qt::AccessibleTextRole).toString(), CellAccessibleName(cell));
        QCOMPARE(index.data(Qt::ToolTipRole).toString(), CellToolTip(cell));
        QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), CellToolTip(cell));
    });
    QCOMPARE(cells, 8836);
}

void TestCodeTableModel::countsEachStateAsGb2312Does_data()
{
    QTest::addColumn<int>("firstZone");
    QTest::addColumn<int>("lastZone");
    QTest::addColumn<int>("gb2312");
    QTest::addColumn<int>("gbkOnly");
    QTest::addColumn<int>("userDefined");
    QTest::addColumn<int>("empty");

    QTest::newRow("the whole grid holds GB 2312's 7,445 characters") << 1 << 94 << 7445 << 33 << 1222 << 136;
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
    int counts[4] = {};
    for (int zone = firstZone; zone <= lastZone; ++zone) {
        model.setZone(zone);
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
        if (index.data(TCodeTableModel::CellStateRole).isValid() && stateAt(index) == CellState::GbkOnly) {
            found << codeText(zone, position) + u' ' + index.data().toString();
            QCOMPARE(index.data(Qt::AccessibleTextRole).toString(),
                     index.data().toString() + u"，"_s + QString::number(zone).rightJustified(2, u'0') + u" 区 "_s
                         + QString::number(position).rightJustified(2, u'0') + u" 位，GBK 字符，不属于 GB 2312"_s);
        }
    });
    const QStringList expected = {
        u"0201 ⅰ"_s,  u"0202 ⅱ"_s,  u"0203 ⅲ"_s,  u"0204 ⅳ"_s,  u"0205 ⅴ"_s,  u"0206 ⅵ"_s,  u"0207 ⅶ"_s,
        u"0208 ⅷ"_s,  u"0209 ⅸ"_s,  u"0210 ⅹ"_s,  u"0664 ︵"_s, u"0665 ︶"_s, u"0666 ︹"_s, u"0667 ︺"_s,
        u"0668 ︿"_s, u"0669 ﹀"_s, u"0670 ︽"_s, u"0671 ︾"_s, u"0672 ﹁"_s, u"0673 ﹂"_s, u"0674 ﹃"_s,
        u"0675 ﹄"_s, u"0678 ︻"_s, u"0679 ︼"_s, u"0680 ︷"_s, u"0681 ︸"_s, u"0682 ︱"_s, u"0684 ︳"_s,
        u"0685 ︴"_s, u"0827 ɑ"_s,  u"0829 ń"_s,  u"0830 ň"_s,  u"0832 ɡ"_s,
    };
    QCOMPARE(found, expected);
}

void TestCodeTableModel::showsBothFormsInTheirTwoCells_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("copied");
    QTest::addColumn<QString>("toolTip");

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
    QCOMPARE(CellCopiedCharacter(model.cellAt(index)), copied);
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), toolTip);
    QCOMPARE(index.data(Qt::AccessibleTextRole).toString(),
             shown + u"，区位码 "_s + codeText(1, position) + u"，GB 2312 字符，有两种字形"_s);
    // No other cell shows two characters.
    int twoShown = 0;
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
        if (!TCodeTableModel::isGridCell(index))
            return;
        const Cell &cell = model.cellAt(index);
        const CellDetails details = DetailsOfCell(cell);
        const QStringList texts = {index.data(Qt::ToolTipRole).toString(),
                                   index.data(Qt::AccessibleTextRole).toString(), details.lines().join(u'\n')};
        const bool gb2312 = cell.state == CellState::Gb2312;
        for (const QString &text : texts) {
            QVERIFY2(text.contains(anyCode) == gb2312, qPrintable(text));
            if (gb2312)
                QVERIFY2(text.contains(u"区位码 "_s + codeText(zone, position)), qPrintable(text));
        }
        if (!gb2312) {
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

    QTest::newRow("a hanzi") << 54 << 48 << u"中，区位码 5448，GB 2312 字符"_s
                             << u"中 U+4E2D，区位码 5448：GB 2312 字符"_s;
    QTest::newRow("a symbol") << 1 << 79 << u"★，区位码 0179，GB 2312 字符"_s
                              << u"★ U+2605，区位码 0179：GB 2312 字符"_s;
    QTest::newRow("GBK-only, with its GBK bytes") << 2 << 1 << u"ⅰ，02 区 01 位，GBK 字符，不属于 GB 2312"_s
                                                  << u"ⅰ U+2170，02 区 01 位：GBK 字符，不属于 GB 2312（GBK A2A1）"_s;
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
    QCOMPARE(index.data(Qt::ToolTipRole).toString(), toolTip);
    QCOMPARE(index.data(Qt::AccessibleDescriptionRole).toString(), toolTip);
    // The name starts with what the cell shows.
    QVERIFY(name.startsWith(index.data().toString()));
}

void TestCodeTableModel::detailsShowEveryCodeFormAndTheSteps_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("position");
    QTest::addColumn<QStringList>("lines");

    QTest::newRow("5448 中") << 54 << 48
                             << QStringList{u"中"_s, u"U+4E2D　区位码 5448　国标码 5650H　机内码 D6D0H"_s,
                                            u"读音 zhōng zhòng　HZK16 偏移 160928 (0x274A0)"_s,
                                            u"54 区 48 位 → 36H 30H → +20H each → 5650H → +80H each → D6D0H"_s};
    QTest::newRow("0101, the ideographic space, at offset 0")
        << 1 << 1
        << QStringList{u"\u3000"_s, u"U+3000　区位码 0101　国标码 2121H　机内码 A1A1H"_s, u"HZK16 偏移 0 (0x0)"_s,
                       u"01 区 01 位 → 01H 01H → +20H each → 2121H → +80H each → A1A1H"_s};
    QTest::newRow("0104 of two forms") << 1 << 4
                                       << QStringList{
                                              u"\u30FB \u00B7"_s,
                                              u"U+30FB 与 U+00B7　区位码 0104　国标码 2124H　机内码 A1A4H"_s,
                                              u"两种字形（GB 2312 与代码页 936）　HZK16 偏移 96 (0x60)"_s,
                                              u"01 区 04 位 → 01H 04H → +20H each → 2124H → +80H each → A1A4H"_s};
    QTest::newRow("0110 of two forms") << 1 << 10
                                       << QStringList{
                                              u"\u2015 \u2014"_s,
                                              u"U+2015 与 U+2014　区位码 0110　国标码 212AH　机内码 A1AAH"_s,
                                              u"两种字形（GB 2312 与代码页 936）　HZK16 偏移 288 (0x120)"_s,
                                              u"01 区 10 位 → 01H 0AH → +20H each → 212AH → +80H each → A1AAH"_s};
    QTest::newRow("0201 is GBK's, without a code")
        << 2 << 1
        << QStringList{u"ⅰ"_s, u"U+2170　区位码 无　国标码 无　机内码 无"_s,
                       u"02 区 01 位：GBK 字符，不属于 GB 2312（GBK A2A1）"_s};
    QTest::newRow("1601 啊, the first hanzi")
        << 16 << 1
        << QStringList{u"啊"_s, u"U+554A　区位码 1601　国标码 3021H　机内码 B0A1H"_s,
                       u"读音 ā á ǎ à a　HZK16 偏移 45120 (0xB040)"_s,
                       u"16 区 01 位 → 10H 01H → +20H each → 3021H → +80H each → B0A1H"_s};
    QTest::newRow("3222 蓝 → 4036H") << 32 << 22
                                     << QStringList{u"蓝"_s, u"U+84DD　区位码 3222　国标码 4036H　机内码 C0B6H"_s,
                                                    u"读音 lán　HZK16 偏移 93920 (0x16EE0)"_s,
                                                    u"32 区 22 位 → 20H 16H → +20H each → 4036H → +80H each → C0B6H"_s};
    QTest::newRow("机内码 B3A3 is zone 19")
        << 19 << 3
        << QStringList{u"常"_s, u"U+5E38　区位码 1903　国标码 3323H　机内码 B3A3H"_s,
                       u"读音 cháng　HZK16 偏移 54208 (0xD3C0)"_s,
                       u"19 区 03 位 → 13H 03H → +20H each → 3323H → +80H each → B3A3H"_s};
    QTest::newRow("a user-defined cell has no codes")
        << 90 << 94
        << QStringList{u"区位码 无　国标码 无　机内码 无"_s, u"90 区 94 位：用户自定义区，不属于 GB 2312"_s};
}

void TestCodeTableModel::detailsShowEveryCodeFormAndTheSteps()
{
    QFETCH(int, zone);
    QFETCH(int, position);
    QFETCH(QStringList, lines);

    QCOMPARE(DetailsOfCell(CodeTableCell(zone, position)).lines(), lines);
}

void TestCodeTableModel::changesZoneInPlace()
{
    TCodeTableModel model;
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy zones(&model, &TCodeTableModel::zoneChanged);
    model.setZone(54);
    // In place: a view keeps its current cell and selection.
    QCOMPARE(reset.size(), 0);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed.front().at(0).toModelIndex(), model.index(0, 0));
    QCOMPARE(changed.front().at(1).toModelIndex(), model.index(9, 9));
    QCOMPARE(zones.size(), 1);
    QCOMPARE(zones.front().at(0).toInt(), 54);
    // Outside 1..94, and the zone already shown, change nothing.
    for (const int zone : {0, 95, -1, 54})
        model.setZone(zone);
    QCOMPARE(model.zone(), 54);
    QCOMPARE(changed.size(), 1);
    QCOMPARE(zones.size(), 1);
}

QTEST_GUILESS_MAIN(TestCodeTableModel)
#include "tst_codetablemodel.moc"
