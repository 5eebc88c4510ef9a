/*
 * Drives the program's real window, started by WindowFixture for each test, to test the code table
 * page (TabSheet3). It checks that the page is built only when first shown, how the zone chooser,
 * find box, keyboard, context menu and clipboard act on the grid (StringGrid1), and how a
 * double-click or Enter adds a cell's character to the first page's box (Edit1). Controls are
 * reached by object name through control<T>(). choose() sets the zone and cell, find() types into
 * the find box and presses Enter, and chosenCode() reads the selection back as a 区位码. Answer words
 * are read from Label12 and details from Label8–Label11.
 */
#include "Unit1.h"
#include "ChineseFont.h"
#include "CodeTableModel.h"
#include "CodeTableTexts.h"
#include "WindowFixture.h"

#include <QAccessible>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

// The code table page (区位码表) in the program's window: built on its first
// visit, one zone at a time, the find box, the keyboard, copying, and
// double-clicking a character into the first page's box.
class TestCodeTablePage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void isBuiltOnItsFirstVisitAndKeptForTheRun();
    void detailsLinesHoldTheFontsWholeHeight();
    void offersEveryZoneWithItsTitle_data();
    void offersEveryZoneWithItsTitle();
    void findBoxChoosesTheCellOrSaysWhy_data();
    void findBoxChoosesTheCellOrSaysWhy();
    void findingAgainStartsOverForNewText();
    void aRefusedFindLeavesNothingToAppend_data();
    void aRefusedFindLeavesNothingToAppend();
    void findBoxKeepsOneLineOfWholeCharacters_data();
    void findBoxKeepsOneLineOfWholeCharacters();
    void aLongAnswerKeepsItsReasonInSight();
    void keysMoveBetweenCellsAndTurnZones_data();
    void keysMoveBetweenCellsAndTurnZones();
    void copiesWhatTheCellHolds_data();
    void copiesWhatTheCellHolds();
    void contextMenuOffersTheThreeCopies();
    void keyboardReachesTheMenuAndTheFindBox();
    void altLeftAndAltRightGoThroughTheCellsChosen();
    void screenReaderHearsZoneChangesAndMessages();
    void doubleClickAppendsToTheFirstBoxWithinItsLimit_data();
    void doubleClickAppendsToTheFirstBoxWithinItsLimit();

private:
    template <class T>
    static T *control(const char *name)
    {
        // Searches the descendants of Form1 by object name; a missing control stops the run with
        // qFatal rather than letting a test use a null pointer.
        auto *found = Form1->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }
    static void openPage();
    static void choose(int zone, int position);
    static TCodeTableModel *model();
    // The 区位码 of the chosen cell, 0 when none is chosen.
    static int chosenCode();
    static void find(const QString &typed, int presses = 1);

    WindowFixture m_program;
};

void TestCodeTablePage::init()
{
    // Start, then create, then show: the window must exist before it is shown, and a window that
    // fails to show fails the test before its body runs.
    m_program.start();
    m_program.createWindow();
    QVERIFY(m_program.showWindow());
}

void TestCodeTablePage::cleanup()
{
    // Each test must leave boxTexts() empty before the fixture stops.
    QCOMPARE(m_program.boxTexts(), QStringList());
    m_program.stop();
}

void TestCodeTablePage::openPage()
{
    // Setting the current tab is what shows the page, and the first time it also builds it.
    control<QTabWidget>("PageControl1")->setCurrentWidget(control<QWidget>("TabSheet3"));
}

TCodeTableModel *TestCodeTablePage::model()
{
    return qobject_cast<TCodeTableModel *>(control<QTableView>("StringGrid1")->model());
}

void TestCodeTablePage::choose(int zone, int position)
{
    // The chooser's item i is zone i + 1; the zone is set first, so the index is taken from the
    // model already showing that zone.
    control<QComboBox>("ComboBox1")->setCurrentIndex(zone - 1);
    control<QTableView>("StringGrid1")->setCurrentIndex(model()->indexOfPosition(position));
}

int TestCodeTablePage::chosenCode()
{
    // Reads the selection rather than the current index: after a find, the cell is selected while
    // the grid has no current index until it takes the focus.
    const QModelIndexList chosen = control<QTableView>("StringGrid1")->selectionModel()->selectedIndexes();
    if (chosen.isEmpty())
        return 0;
    // For example, zone 54 with a selected cell at position 48 gives 5448.
    return model()->zone() * 100 + chosen.front().data(TCodeTableModel::PositionRole).toInt();
}

void TestCodeTablePage::find(const QString &typed, int presses)
{
    auto *box = control<QLineEdit>("Edit4");
    // Any earlier text is cleared so that each call starts from an empty box.
    box->setFocus();
    box->selectAll();
    box->clear();
    // Typed one character at a time, as an input method hands them over.
    for (const QChar character : typed)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), Qt::NoModifier);
    // Each press is one Enter; a second press finds the next pinyin hit.
    for (int press = 0; press < presses; ++press)
        QTest::keyClick(box, Qt::Key_Return);
}

void TestCodeTablePage::isBuiltOnItsFirstVisitAndKeptForTheRun()
{
    // Nothing of the page exists before it is shown.
    auto *sheet = control<QWidget>("TabSheet3");
    // findChildren searches recursively, so an empty list means nothing at all has been made
    // inside the sheet yet.
    QVERIFY(sheet->findChildren<QObject *>().isEmpty());
    QVERIFY(!Form1->findChild<QTableView *>(u"StringGrid1"_s));

    openPage();
    auto *grid = control<QTableView>("StringGrid1");
    QVERIFY(grid->isVisible());
    // It opens on zone 16, 啊 chosen.
    QCOMPARE(control<QComboBox>("ComboBox1")->currentText(), u"16 区 一级汉字 啊–剥"_s);
    QCOMPARE(chosenCode(), 1601);
    QCOMPARE(control<QLabel>("Label8")->text(), u"啊"_s);
    // Every control of the page lies inside the page, and the window keeps its size.
    for (const QWidget *widget : sheet->findChildren<QWidget *>()) {
        // Only visible widgets two levels down, the direct children of the sheet's one container,
        // are measured, each in the sheet's coordinates.
        if (widget->isVisible() && widget->parentWidget()->parentWidget() == sheet)
            QVERIFY2(sheet->rect().contains(QRect(widget->mapTo(sheet, QPoint()), widget->size())),
                     qPrintable(widget->objectName()));
    }
    // 423 × 379 is the content size the window must still have with the page built.
    QCOMPARE(Form1->contentsRect().size(), QSize(423, 379));

    // The zone the user chose stays for the rest of the run.
    choose(54, 48);
    // Leaves for the first page so the grid is hidden, then comes back.
    control<QTabWidget>("PageControl1")->setCurrentWidget(control<QWidget>("TabSheet1"));
    QVERIFY(!grid->isVisible());
    openPage();
    // The same grid object, and only one: coming back rebuilds nothing.
    QCOMPARE(control<QTableView>("StringGrid1"), grid);
    QCOMPARE(sheet->findChildren<QTableView *>().size(), 1);
    QCOMPARE(model()->zone(), 54);
    QCOMPARE(chosenCode(), 5448);
}

void TestCodeTablePage::detailsLinesHoldTheFontsWholeHeight()
{
    openPage();
    choose(54, 48); // 读音 zhōng zhòng, HZK16 偏移 160928 (0x274A0): descenders
    auto *page = control<QWidget>("CodeTablePage");
    // Each detail label must start below the one above it, beginning under the grid.
    int previousBottom = control<QTableView>("StringGrid1")->geometry().bottom();
    for (const char *name : {"Label9", "Label10", "Label11", "Label12", "Label13"}) {
        auto *label = control<QLabel>(name);
        // Latin letters of the window's font and hanzi of the Chinese font.
        QVERIFY2(label->height() >= QFontMetrics(label->font()).height(), name);
        QVERIFY2(label->height() >= QFontMetrics(ChineseFont(label->font())).height(), name);
        QVERIFY2(page->rect().contains(label->geometry()), name);
        // Label13, the legend, shares Label12's place, so it is left out of the top-to-bottom
        // order.
        if (qstrcmp(name, "Label13") != 0) {
            QVERIFY2(label->y() > previousBottom, name);
            previousBottom = label->geometry().bottom();
        }
    }
    // The legend stands where the page's answers do, while there is none.
    QVERIFY(control<QLabel>("Label13")->isVisible());
    QCOMPARE(control<QLabel>("Label13")->text(), CellLegendWords());
    // 镕 is refused, which puts an answer in Label12 and hides the legend.
    find(u"镕"_s);
    QVERIFY(!control<QLabel>("Label13")->isVisible());
    QVERIFY(control<QLabel>("Label12")->isVisible());
}

void TestCodeTablePage::offersEveryZoneWithItsTitle_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("title");

    QTest::newRow("the punctuation") << 1 << u"01 区 标点、符号"_s;
    QTest::newRow("the first user-defined zones") << 12 << u"12 区 空（用户自定义区）"_s;
    QTest::newRow("the first hanzi") << 16 << u"16 区 一级汉字 啊–剥"_s;
    QTest::newRow("the second level") << 56 << u"56 区 二级汉字 亍–佝"_s;
    QTest::newRow("the last user-defined zones") << 94 << u"94 区 空（用户自定义区）"_s;
}

void TestCodeTablePage::offersEveryZoneWithItsTitle()
{
    QFETCH(int, zone);
    QFETCH(QString, title);

    openPage();
    auto *chooser = control<QComboBox>("ComboBox1");
    // One item per zone, 94 in all.
    QCOMPARE(chooser->count(), 94);
    QCOMPARE(chooser->itemText(zone - 1), title);
    chooser->setCurrentIndex(zone - 1);
    // The model follows the chooser: item zone − 1 shows that zone, and openPage left position 01
    // chosen, so e.g. zone 56 gives 5601.
    QCOMPARE(model()->zone(), zone);
    // The grid keeps the chosen position.
    QCOMPARE(chosenCode(), zone * 100 + 1);
}

void TestCodeTablePage::findBoxChoosesTheCellOrSaysWhy_data()
{
    // What each query reads as, and its words, are core/'s and the texts'
    // (tst_codetable, tst_codetablemodel); here, what the page does with
    // each kind of answer.
    QTest::addColumn<QString>("typed");
    // presses counts the Enter presses; pinyin needs two to reach its second hanzi.
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("code"); // the cell chosen, 0 for none
    QTest::addColumn<QString>("words"); // under the details

    QTest::newRow("a hanzi") << u"中"_s << 1 << 5448 << u"中 U+4E2D 在 54 区 48 位"_s;
    QTest::newRow("a 区位码 that is also a 国标码 says both")
        << u"5650"_s << 1 << 5650 << u"5650 按区位码读：56 区 50 位 匾；若是国标码请写 5650H（54 区 48 位 中）"_s;
    QTest::newRow("the 国标码 with its H") << u"5650H"_s << 1 << 5448 << u"5650H 按国标码读：54 区 48 位 中"_s;
    QTest::newRow("a code point") << u"U+4E2D"_s << 1 << 5448 << u"U+4E2D 按码位读：54 区 48 位 中"_s;
    QTest::newRow("four hexadecimal digits that are also a code point")
        << u"4E2D"_s << 1 << 4613 << u"4E2D 按国标码读：46 区 13 位 苇；若是码位请写 U+4E2D（54 区 48 位 中）"_s;
    // $641 is hexadecimal 641 = 6 × 256 + 4 × 16 + 1 = 1601, so it reads as 区位码 1601.
    QTest::newRow("a 区位码 in hexadecimal, the window's syntax")
        << u"$641"_s << 1 << 1601 << u"$641 按区位码读：16 区 01 位 啊"_s;
    // Two presses give 5448 and then 5449, the second of 16.
    QTest::newRow("pinyin, Enter again: the next hanzi")
        << u"zhong"_s << 2 << 5449 << u"zhong：第 2 个，共 16 个；再按回车找下一个"_s;
    QTest::newRow("the 区位码 of a GBK-only cell goes there")
        << u"0201"_s << 1 << 201 << u"0201 按区位码读：02 区 01 位是 GBK 字符，不属于 GB 2312"_s;
    QTest::newRow("the 机内码 of a GBK-only cell")
        << u"A2A1"_s << 1 << 201 << u"A2A1 按机内码读：02 区 01 位是 GBK 字符，不属于 GB 2312"_s;
    QTest::newRow("GBK's ɑ goes to its cell")
        << u"ɑ"_s << 1 << 827 << u"ɑ U+0251 不在 GB 2312 中（GBK A8BB，08 区 27 位）"_s;
    QTest::newRow("a user-defined cell") << u"8801"_s << 1 << 8801
                                         << u"8801 按区位码读：88 区 01 位在用户自定义区，不属于 GB 2312"_s;
    QTest::newRow("an empty cell") << u"5590"_s << 1 << 5590
                                   << u"5590 按区位码读：55 区 90 位是空位，GB 2312 没有这个字符"_s;
    // A code of 0 means the find must leave nothing chosen, with the zone still at 2.
    QTest::newRow("a character outside the grid") << u"镕"_s << 1 << 0 << u"镕 U+9555 不在 GB 2312 中（GBK E946）"_s;
    QTest::newRow("a zone out of range") << u"9601"_s << 1 << 0 << u"9601 按区位码读：区号 96 超出 1–94"_s;
    QTest::newRow("no syllable") << u"xx"_s << 1 << 0 << u"xx 不是拼音音节"_s;
    QTest::newRow("nothing typed") << QString() << 1 << 0 << u"请输入要查找的字、区位码、国标码、机内码或拼音"_s;
}

void TestCodeTablePage::findBoxChoosesTheCellOrSaysWhy()
{
    QFETCH(QString, typed);
    QFETCH(int, presses);
    QFETCH(int, code);
    QFETCH(QString, words);

    openPage();
    // Starts from 0250 in zone 2, so a refused find can be seen to keep zone 2 and drop the
    // choice.
    choose(2, 50);
    find(typed, presses);
    QCOMPARE(chosenCode(), code);
    // The label's accessible name holds the same words as its text.
    QCOMPARE(control<QLabel>("Label12")->text(), words);
    QCOMPARE(control<QLabel>("Label12")->accessibleName(), words);
    auto *grid = control<QTableView>("StringGrid1");
    if (code != 0) {
        QCOMPARE(model()->zone(), code / 100);
        QCOMPARE(control<QComboBox>("ComboBox1")->currentIndex(), code / 100 - 1);
        // Label9 shows the found cell's code line, the same text DetailsOfCell gives.
        QCOMPARE(control<QLabel>("Label9")->text(), DetailsOfCell(CodeTableCell(code / 100, code % 100)).codes);
        // Chosen, and current once the grid has the focus: one focused
        // object at a time for a screen reader.
        QVERIFY(!grid->currentIndex().isValid());
    } else {
        // Nothing is chosen or current, no details are shown, the zone stays.
        QCOMPARE(model()->zone(), 2);
        // No current index here either, so Tab cannot bring back an earlier cell.
        QVERIFY(!grid->currentIndex().isValid());
        for (const char *label : {"Label8", "Label9", "Label10", "Label11"})
            QVERIFY2(control<QLabel>(label)->text().isEmpty(), label);
    }
    // The focus stays in the box, for the next query or Enter again.
    QVERIFY(control<QLineEdit>("Edit4")->hasFocus());
    // The find leaves the code table page showing.
    QVERIFY(control<QWidget>("TabSheet3")->isVisible());
    // Tab: the cell found is the grid's current cell; nothing else is.
    QTest::keyClick(control<QLineEdit>("Edit4"), Qt::Key_Tab);
    QVERIFY(grid->hasFocus());
    // Tab gives the grid the focus, and only then is the found cell current.
    if (code != 0)
        QCOMPARE(grid->currentIndex(), model()->indexOfPosition(code % 100));
    // Tab leaves the choice unchanged, and it stays 0 after a refusal.
    QCOMPARE(chosenCode(), code);
}

void TestCodeTablePage::aRefusedFindLeavesNothingToAppend_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("after"); // the first page's box after Tab, Enter

    // Edit1 starts as 中国; after Tab and Enter on the grid it gains the chosen cell's character, or
    // stays as it was when nothing is chosen.
    QTest::newRow("a refusal: nothing chosen, nothing appended") << u"镕"_s << u"中国"_s;
    QTest::newRow("out of range") << u"9601"_s << u"中国"_s;
    QTest::newRow("a GBK-only cell is chosen and visibly so") << u"0201"_s << u"中国ⅰ"_s;
    QTest::newRow("a hanzi found") << u"5448"_s << u"中国中"_s;
}

void TestCodeTablePage::aRefusedFindLeavesNothingToAppend()
{
    QFETCH(QString, typed);
    QFETCH(QString, after);

    auto *box = control<QLineEdit>("Edit1");
    box->setText(u"中国"_s);
    openPage();
    // A cell is chosen before the find, so the expected text shows what the find itself leaves
    // chosen.
    choose(2, 20);
    find(typed);
    QTest::keyClick(control<QLineEdit>("Edit4"), Qt::Key_Tab);
    auto *grid = control<QTableView>("StringGrid1");
    QVERIFY(grid->hasFocus());
    // Enter on the grid adds the chosen cell's character to Edit1.
    QTest::keyClick(grid, Qt::Key_Return);
    QCOMPARE(box->text(), after);
    // Ctrl+C copies nothing either when nothing is chosen.
    if (after == u"中国") {
        // A marker on the clipboard shows whether Ctrl+C wrote anything.
        QGuiApplication::clipboard()->setText(u"before"_s);
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QGuiApplication::clipboard()->text(), u"before"_s);
    }
}

void TestCodeTablePage::findBoxKeepsOneLineOfWholeCharacters_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");

    QTest::newRow("the first line of a paste") << u"中\n国"_s << u"中"_s;
    QTest::newRow("a CR LF") << u"5448\r\n1601"_s << u"5448"_s;
    // The QString(int, QChar) constructor repeats one UTF-16 unit, which an emoji is not, so 20
    // x's are replaced to make 20 emoji of two units each. 'a' plus 15 pairs is 31 units; a 16th
    // pair would end at 33, and it is dropped whole rather than split.
    QTest::newRow("no half of a pair at the limit")
        << u"a"_s + QString(20, u'x').replace(u"x"_s, u"😀"_s) << u"a"_s + QString(15, u'x').replace(u"x"_s, u"😀"_s);
}

void TestCodeTablePage::findBoxKeepsOneLineOfWholeCharacters()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);

    openPage();
    auto *box = control<QLineEdit>("Edit4");
    box->setFocus();
    QGuiApplication::clipboard()->setText(pasted);
    // paste() is QLineEdit's own path from the clipboard, so the box trims the text as it would
    // for a user's paste.
    box->paste();
    QCOMPARE(box->text(), kept);
}

void TestCodeTablePage::aLongAnswerKeepsItsReasonInSight()
{
    openPage();
    // 32 hanzi are refused as more than one character, which makes a long answer.
    find(QString(32, u'啊'));
    auto *label = control<QLabel>("Label12");
    const QString words = label->accessibleName();
    QVERIFY(words.endsWith(u"不是字、区位码、国标码、机内码或拼音"_s));
    // The shown text is shortened to fit the label's width, and its end, the reason, is kept.
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    QVERIFY2(label->text().endsWith(u"不是字、区位码、国标码、机内码或拼音"_s), qPrintable(label->text()));
    // The full answer stays available as the accessible name and as the tooltip.
    QCOMPARE(label->toolTip(), words);
}

void TestCodeTablePage::findingAgainStartsOverForNewText()
{
    openPage();
    // Three presses give 5448, 5449, then 5450.
    find(u"zhong"_s, 3);
    QCOMPARE(chosenCode(), 5450);
    // Other text, then the syllable again: from the first hanzi once more.
    find(u"5448"_s);
    find(u"zhong"_s);
    // Back at the first hit, 5448.
    QCOMPARE(chosenCode(), 5448);
    // A refusal in between also starts over.
    find(u"zhong"_s, 2);
    // A refused query between two identical ones still resets the count.
    find(u"镕"_s);
    find(u"zhong"_s);
    QCOMPARE(chosenCode(), 5448);
}

void TestCodeTablePage::keysMoveBetweenCellsAndTurnZones_data()
{
    QTest::addColumn<int>("start"); // 区位码 of the chosen cell
    // Each entry is a key code, optionally OR'ed with modifier bits.
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("code"); // the cell chosen after them

    using Keys = QList<int>;
    QTest::newRow("right") << 1601 << Keys{Qt::Key_Right} << 1602;
    QTest::newRow("down goes ten positions on") << 1601 << Keys{Qt::Key_Down} << 1611;
    // Left from position 01 would reach 00, which is no cell, so the choice stays.
    QTest::newRow("position 00 is passed over") << 1601 << Keys{Qt::Key_Left} << 1601;
    // Down from 85 would reach 95, which is no cell either.
    QTest::newRow("positions 95-99 are passed over") << 1685 << Keys{Qt::Key_Down} << 1685;
    QTest::newRow("PageDown turns to the next zone, same position") << 1648 << Keys{Qt::Key_PageDown} << 1748;
    // 1848 → 1748 → 1648.
    QTest::newRow("PageUp turns back") << 1848 << Keys{Qt::Key_PageUp, Qt::Key_PageUp} << 1648;
    QTest::newRow("into a user-defined zone") << 1648 << Keys{Qt::Key_PageUp} << 1548;
    QTest::newRow("zone 1 has none before it") << 101 << Keys{Qt::Key_PageUp} << 101;
    QTest::newRow("zone 94 has none after it") << 9494 << Keys{Qt::Key_PageDown} << 9494;
    // Modifiers ride in the same int and are split off again with KeyboardModifierMask when the
    // key is sent.
    QTest::newRow("Ctrl+Home: the zone's first position")
        << 155 << Keys{int(Qt::ControlModifier) | Qt::Key_Home} << 101;
    QTest::newRow("Ctrl+End: the zone's last position") << 155 << Keys{int(Qt::ControlModifier) | Qt::Key_End} << 194;
    // 155 is in row 5, so Home goes to 150 and End to 159, both cells of zone 1.
    QTest::newRow("Home: the row's first") << 155 << Keys{Qt::Key_Home} << 150;
    QTest::newRow("End: the row's last") << 155 << Keys{Qt::Key_End} << 159;
    // In row 0, Home skips 00 and lands on 01; in row 9, End stops at 94, since 95–99 are no
    // cells.
    QTest::newRow("Home in the first row skips 00") << 105 << Keys{Qt::Key_Home} << 101;
    QTest::newRow("End in the last row stops at 94") << 191 << Keys{Qt::Key_End} << 194;
}

void TestCodeTablePage::keysMoveBetweenCellsAndTurnZones()
{
    QFETCH(int, start);
    QFETCH(QList<int>, keys);
    QFETCH(int, code);

    openPage();
    choose(start / 100, start % 100);
    auto *grid = control<QTableView>("StringGrid1");
    // The keys go to the grid, so it takes the focus first.
    grid->setFocus();
    for (const int key : keys)
        QTest::keyClick(grid, Qt::Key(key & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
    QCOMPARE(chosenCode(), code);
    // Turning zones by key moves the chooser too.
    QCOMPARE(control<QComboBox>("ComboBox1")->currentIndex(), code / 100 - 1);
    // The details follow the chosen cell.
    QCOMPARE(control<QLabel>("Label9")->text(), DetailsOfCell(CodeTableCell(code / 100, code % 100)).codes);
}

void TestCodeTablePage::copiesWhatTheCellHolds_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("copied"); // empty: the action is not offered

    QTest::newRow("Ctrl+C copies the character") << 54 << 48 << u"Ctrl+C"_s << u"中"_s;
    // 0104 copies U+00B7, the code page's form, as CellCopiedCharacter gives.
    QTest::newRow("Ctrl+C on 0104 copies the form in use") << 1 << 4 << u"Ctrl+C"_s << u"\u00B7"_s;
    QTest::newRow("Ctrl+C on 0201 copies GBK's character") << 2 << 1 << u"Ctrl+C"_s << u"ⅰ"_s;
    QTest::newRow("Ctrl+C on an empty cell copies nothing") << 2 << 11 << u"Ctrl+C"_s << QString();
    // Names other than the key strings are object names of QActions, which are triggered directly.
    QTest::newRow("the 区位码, four digits") << 1 << 79 << u"CopyZoneCode1"_s << u"0179"_s;
    // A GBK-only cell has no 区位码, so this action must be disabled.
    QTest::newRow("no 区位码 for a GBK-only cell") << 2 << 1 << u"CopyZoneCode1"_s << QString();
    QTest::newRow("every code, the details as shown")
        << 54 << 48 << u"CopyAllCodes1"_s
        << u"中\nU+4E2D　区位码 5448　国标码 5650H　机内码 D6D0H\n读音 zhōng zhòng　HZK16 偏移 160928 (0x274A0)\n"
           u"区位码 5448 → 十六进制 3630H → +2020H → 国标码 5650H → +8080H → 机内码 D6D0H"_s;
    QTest::newRow("Ctrl+Shift+C copies every code too")
        << 32 << 22 << u"Ctrl+Shift+C"_s
        << u"蓝\nU+84DD　区位码 3222　国标码 4036H　机内码 C0B6H\n读音 lán　HZK16 偏移 93920 (0x16EE0)\n"
           u"区位码 3222 → 十六进制 2016H → +2020H → 国标码 4036H → +8080H → 机内码 C0B6H"_s;
}

void TestCodeTablePage::copiesWhatTheCellHolds()
{
    QFETCH(int, zone);
    QFETCH(int, position);
    QFETCH(QString, action);
    QFETCH(QString, copied);

    openPage();
    choose(zone, position);
    const QString before = u"before"_s;
    QGuiApplication::clipboard()->setText(before);
    auto *grid = control<QTableView>("StringGrid1");
    grid->setFocus();
    // The key strings are sent as key presses; any other name is looked up as a QAction.
    if (action == u"Ctrl+C") {
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    } else if (action == u"Ctrl+Shift+C") {
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        auto *command = control<QAction>(action.toLatin1().constData());
        // An action is enabled exactly when it has something to copy.
        QCOMPARE(command->isEnabled(), !copied.isEmpty());
        command->trigger();
    }
    // When nothing is copied, the marker text must survive.
    QCOMPARE(QGuiApplication::clipboard()->text(), copied.isEmpty() ? before : copied);
    // A successful copy is reported in Label12.
    if (!copied.isEmpty())
        QVERIFY(control<QLabel>("Label12")->text().startsWith(u"已复制"_s));
}

void TestCodeTablePage::contextMenuOffersTheThreeCopies()
{
    openPage();
    choose(54, 48);
    auto *grid = control<QTableView>("StringGrid1");
    // The centre of cell 48's rectangle, in viewport coordinates.
    const QPoint at = grid->visualRect(model()->indexOfPosition(48)).center();
    QStringList offered;
    bool popped = false;
    // The menu is inspected from a zero-delay timer. The check of popped straight after sendEvent
    // holds only if this fires before sendEvent returns, while the menu runs its own event loop.
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        popped = menu != nullptr;
        if (!menu)
            return;
        for (const QAction *item : menu->actions())
            offered.append(item->text() + (item->isEnabled() ? QString() : u" (off)"_s));
        // Item 2 is 复制全部编码, so the clipboard should then hold the full details, starting with 中
        // and its code point.
        menu->actions().at(2)->trigger();
        menu->close();
    });
    // The event carries both the viewport position and the global one, as a right-click would.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
    QVERIFY(popped);
    QCOMPARE(offered, (QStringList{u"复制字符"_s, u"复制区位码"_s, u"复制全部编码"_s}));
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(u"中\nU+4E2D"_s));
}

void TestCodeTablePage::keyboardReachesTheMenuAndTheFindBox()
{
    openPage();
    choose(54, 48);
    auto *grid = control<QTableView>("StringGrid1");
    grid->setFocus();
    QGuiApplication::clipboard()->setText(u"before"_s);
    // Ctrl+Alt+C copies the 区位码 as four digits.
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), u"5448"_s);
    // Ctrl+F goes to the find box from anywhere on the page.
    QTest::keyClick(grid, Qt::Key_F, Qt::ControlModifier);
    QVERIFY(control<QLineEdit>("Edit4")->hasFocus());
    grid->setFocus();
    // Shift+F10 opens the menu, each item with its shortcut.
    QStringList offered;
    // As in contextMenuOffersTheThreeCopies, the popup is read from a zero-delay timer while it is
    // open.
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (const QAction *item : menu->actions())
            offered.append(item->text() + u' ' + item->shortcut().toString());
        menu->close();
    });
    QTest::keyClick(grid, Qt::Key_F10, Qt::ShiftModifier);
    // shortcut() is shown as text, so each item must carry the key that works on the grid.
    QCOMPARE(offered, (QStringList{u"复制字符 Ctrl+C"_s, u"复制区位码 Ctrl+Alt+C"_s, u"复制全部编码 Ctrl+Shift+C"_s}));
}

void TestCodeTablePage::altLeftAndAltRightGoThroughTheCellsChosen()
{
    openPage(); // 1601 chosen
    find(u"5448"_s);
    find(u"0201"_s);
    auto *grid = control<QTableView>("StringGrid1");
    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right); // 0202
    // The choices so far are 1601 from opening, then 5448, 0201, and 0202 as the current one.
    QList<int> visited;
    for (const int key : {Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Left, Qt::Key_Right}) {
        // Each press goes to whatever widget holds the focus at that moment, so the test assumes
        // no fixed place for it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::AltModifier);
        visited << chosenCode();
    }
    // Back to the first cell and no further, then forward again.
    QCOMPARE(visited, (QList<int>{201, 5448, 1601, 1601, 1601, 5448}));
    // Choosing another cell from there drops the way forward.
    find(u"3222"_s);
    // With 3222 chosen from 5448, Alt+Right has nothing ahead and stays put.
    QTest::keyClick(control<QLineEdit>("Edit4"), Qt::Key_Right, Qt::AltModifier);
    QCOMPARE(chosenCode(), 3222);
    QTest::keyClick(control<QLineEdit>("Edit4"), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(chosenCode(), 5448);
}

namespace {

// What a screen reader would be told, recorded without a bus.
QList<QPair<QAccessible::Event, QString>> heard;

// Records the event's type with the accessible name of its object, or an empty string when the
// event has no interface.
void recordEvent(QAccessibleEvent *event)
{
    QAccessibleInterface *target = event->accessibleInterface();
    heard.append({event->type(), target ? target->text(QAccessible::Name) : QString()});
}

} // namespace

void TestCodeTablePage::screenReaderHearsZoneChangesAndMessages()
{
    openPage();
    choose(16, 48);
    auto *grid = control<QTableView>("StringGrid1");
    grid->setFocus();
    // Events left from before are dropped before recording starts.
    heard.clear();
    QPlatformAccessibility *platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    QVERIFY(platform);
    // The installed handler receives each update event in place of the default handling;
    // activating the platform accessibility turns QAccessible on, so that events are raised at
    // all.
    QAccessible::installUpdateHandler(recordEvent);
    platform->setActive(true);
    QVERIFY(QAccessible::isActive());
    QVERIFY(grid->hasFocus());
    // PageDown turns from zone 16 to 17 at the same position, 1748.
    QTest::keyClick(grid, Qt::Key_PageDown);
    const auto focusOn = [](const QString &name) { return heard.contains(qMakePair(QAccessible::Focus, name)); };
    // The focus event names the new cell by CellAccessibleName; on failure, the message gives how
    // many events were heard.
    QVERIFY2(focusOn(CellAccessibleName(CodeTableCell(17, 48))), qPrintable(QString::number(heard.size())));
    // The chooser says its new value.
    bool valueChanged = false;
    for (const auto &[type, name] : std::as_const(heard))
        valueChanged = valueChanged || type == QAccessible::ValueChanged;
    QVERIFY(valueChanged);
    // A message is an alert.
    heard.clear();
    QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    const QString copied = u"已复制 "_s + CellCopiedCharacter(CodeTableCell(17, 48));
    // The copy message is raised as an Alert naming what was copied.
    QVERIFY(heard.contains(qMakePair(QAccessible::Alert, copied)));
    // Deactivated and the handler removed, so later tests in the same process raise no events
    // here.
    platform->setActive(false);
    QAccessible::installUpdateHandler(nullptr);
}

void TestCodeTablePage::doubleClickAppendsToTheFirstBoxWithinItsLimit_data()
{
    QTest::addColumn<QString>("before"); // Edit1
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("byKeyboard"); // Enter on the cell instead
    QTest::addColumn<QString>("after");
    QTest::addColumn<QString>("words");

    QTest::newRow("a hanzi after the box's text")
        << u"中国"_s << 5448 << false << u"中国中"_s << u"已把“中”加到第一页的汉字框"_s;
    QTest::newRow("Enter on the cell does the same")
        << u"中国"_s << 1601 << true << u"中国啊"_s << u"已把“啊”加到第一页的汉字框"_s;
    // Edit1 starts empty; 0110 appends U+2014, the copied form, not U+2015.
    QTest::newRow("0110 gives the form in use")
        << QString() << 110 << false << u"\u2014"_s << u"已把“\u2014”加到第一页的汉字框"_s;
    // 254 + 1 = 255 characters, the box's limit, still fits.
    QTest::newRow("the 255th character fits")
        << QString(254, u'啊') << 5448 << false << QString(254, u'啊') + u'中' << u"已把“中”加到第一页的汉字框"_s;
    // At 255 nothing is appended, and Label12 says the box is full.
    QTest::newRow("a full box stays as it is")
        << QString(255, u'啊') << 5448 << false << QString(255, u'啊') << u"汉字框已满（最多 255 个字）"_s;
    // 0211 is an empty cell: nothing is appended and Label12 stays empty.
    QTest::newRow("an empty cell adds nothing") << u"中国"_s << 211 << false << u"中国"_s << QString();
}

void TestCodeTablePage::doubleClickAppendsToTheFirstBoxWithinItsLimit()
{
    QFETCH(QString, before);
    QFETCH(int, code);
    QFETCH(bool, byKeyboard);
    QFETCH(QString, after);
    QFETCH(QString, words);

    auto *box = control<QLineEdit>("Edit1");
    box->setText(before);
    openPage();
    choose(code / 100, code % 100);
    auto *grid = control<QTableView>("StringGrid1");
    // The index of the position within the zone that choose() has just set.
    const QModelIndex cell = model()->indexOfPosition(code % 100);
    if (byKeyboard) {
        grid->setFocus();
        QTest::keyClick(grid, Qt::Key_Return);
    } else {
        // As the window system delivers a double-click: a click, then the
        // second press as the double-click and its release.
        const QPoint at = grid->visualRect(cell).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseRelease(grid->viewport(), Qt::LeftButton, {}, at);
    }
    // Edit1 lives on the first page, yet it changes while the table page stays current.
    QCOMPARE(box->text(), after);
    QCOMPARE(control<QLabel>("Label12")->text(), words);
    // The table page stays open.
    QCOMPARE(control<QTabWidget>("PageControl1")->currentWidget(), control<QWidget>("TabSheet3"));
}

// QTEST_MAIN makes a QApplication, which the window's widgets need.
QTEST_MAIN(TestCodeTablePage)
#include "tst_codetablepage.moc"
