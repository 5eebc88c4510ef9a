#include "Unit1.h"
#include "CodeTableModel.h"
#include "CodeTableTexts.h"
#include "WindowFixture.h"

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
    void offersEveryZoneWithItsTitle_data();
    void offersEveryZoneWithItsTitle();
    void findBoxChoosesTheCellOrSaysWhy_data();
    void findBoxChoosesTheCellOrSaysWhy();
    void findingAgainStartsOverForNewText();
    void keysMoveBetweenCellsAndTurnZones_data();
    void keysMoveBetweenCellsAndTurnZones();
    void copiesWhatTheCellHolds_data();
    void copiesWhatTheCellHolds();
    void contextMenuOffersTheThreeCopies();
    void doubleClickAppendsToTheFirstBoxWithinItsLimit_data();
    void doubleClickAppendsToTheFirstBoxWithinItsLimit();

private:
    template <class T>
    static T *control(const char *name)
    {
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
    m_program.start();
    m_program.createWindow();
    QVERIFY(m_program.showWindow());
}

void TestCodeTablePage::cleanup()
{
    QCOMPARE(m_program.boxTexts(), QStringList());
    m_program.stop();
}

void TestCodeTablePage::openPage()
{
    control<QTabWidget>("PageControl1")->setCurrentWidget(control<QWidget>("TabSheet3"));
}

TCodeTableModel *TestCodeTablePage::model()
{
    return qobject_cast<TCodeTableModel *>(control<QTableView>("StringGrid1")->model());
}

void TestCodeTablePage::choose(int zone, int position)
{
    control<QComboBox>("ComboBox1")->setCurrentIndex(zone - 1);
    control<QTableView>("StringGrid1")->setCurrentIndex(model()->indexOfPosition(position));
}

int TestCodeTablePage::chosenCode()
{
    const QModelIndexList chosen = control<QTableView>("StringGrid1")->selectionModel()->selectedIndexes();
    if (chosen.isEmpty())
        return 0;
    return model()->zone() * 100 + chosen.front().data(TCodeTableModel::PositionRole).toInt();
}

void TestCodeTablePage::find(const QString &typed, int presses)
{
    auto *box = control<QLineEdit>("Edit4");
    box->setFocus();
    box->selectAll();
    box->clear();
    // Typed one character at a time, as an input method hands them over.
    for (const QChar character : typed)
        QTest::sendKeyEvent(QTest::Click, box, Qt::Key_unknown, QString(character), Qt::NoModifier);
    for (int press = 0; press < presses; ++press)
        QTest::keyClick(box, Qt::Key_Return);
}

void TestCodeTablePage::isBuiltOnItsFirstVisitAndKeptForTheRun()
{
    // Nothing of the page exists before it is shown.
    auto *sheet = control<QWidget>("TabSheet3");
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
        if (widget->isVisible() && widget->parentWidget()->parentWidget() == sheet)
            QVERIFY2(sheet->rect().contains(QRect(widget->mapTo(sheet, QPoint()), widget->size())),
                     qPrintable(widget->objectName()));
    }
    QCOMPARE(Form1->contentsRect().size(), QSize(423, 379));

    // The zone the user chose stays for the rest of the run.
    choose(54, 48);
    control<QTabWidget>("PageControl1")->setCurrentWidget(control<QWidget>("TabSheet1"));
    QVERIFY(!grid->isVisible());
    openPage();
    QCOMPARE(control<QTableView>("StringGrid1"), grid);
    QCOMPARE(sheet->findChildren<QTableView *>().size(), 1);
    QCOMPARE(model()->zone(), 54);
    QCOMPARE(chosenCode(), 5448);
}

void TestCodeTablePage::offersEveryZoneWithItsTitle_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QString>("title");

    QTest::newRow("the punctuation") << 1 << u"01 区 标点符号"_s;
    QTest::newRow("the first user-defined zones") << 12 << u"12 区（10–15 区 空）"_s;
    QTest::newRow("the first hanzi") << 16 << u"16 区 一级汉字 啊–剥"_s;
    QTest::newRow("the second level") << 56 << u"56 区 二级汉字 亍–佝"_s;
    QTest::newRow("the last user-defined zones") << 94 << u"94 区（88–94 区 空）"_s;
}

void TestCodeTablePage::offersEveryZoneWithItsTitle()
{
    QFETCH(int, zone);
    QFETCH(QString, title);

    openPage();
    auto *chooser = control<QComboBox>("ComboBox1");
    QCOMPARE(chooser->count(), 94);
    QCOMPARE(chooser->itemText(zone - 1), title);
    chooser->setCurrentIndex(zone - 1);
    QCOMPARE(model()->zone(), zone);
    // The grid keeps the chosen position.
    QCOMPARE(chosenCode(), zone * 100 + 1);
}

void TestCodeTablePage::findBoxChoosesTheCellOrSaysWhy_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("presses");
    QTest::addColumn<int>("code"); // the cell chosen, 0 for none
    QTest::addColumn<QString>("words"); // under the details

    QTest::newRow("a hanzi") << u"中"_s << 1 << 5448 << QString();
    QTest::newRow("a symbol of zone 1") << u"※"_s << 1 << 189 << QString();
    QTest::newRow("the standard's middle dot") << u"\u30FB"_s << 1 << 104 << QString();
    QTest::newRow("code page 936's middle dot") << u"\u00B7"_s << 1 << 104 << QString();
    QTest::newRow("a 区位码") << u"5448"_s << 1 << 5448 << QString();
    QTest::newRow("a 区位码 of zone 1 with its zero") << u"0102"_s << 1 << 102 << QString();
    QTest::newRow("a 区位码 in hexadecimal, the window's syntax") << u"$641"_s << 1 << 1601 << QString();
    QTest::newRow("spaces around are ignored") << u" 5448 "_s << 1 << 5448 << QString();
    QTest::newRow("a 国标码 with H") << u"5650H"_s << 1 << 5448 << QString();
    QTest::newRow("a 国标码 with 0x, the exam's 4036H") << u"0x4036"_s << 1 << 3222 << QString();
    QTest::newRow("a 机内码 with H") << u"D6D0H"_s << 1 << 5448 << QString();
    QTest::newRow("a 机内码 as four digits, the exam's B3A3") << u"B3A3"_s << 1 << 1903 << QString();
    QTest::newRow("a 机内码 in lower case") << u"d6d0h"_s << 1 << 5448 << QString();
    QTest::newRow("pinyin") << u"zhong"_s << 1 << 5448 << u"“zhong”：再按回车找下一个同音字"_s;
    QTest::newRow("pinyin with its tone mark") << u"zhōng"_s << 1 << 5448 << u"“zhōng”：再按回车找下一个同音字"_s;
    QTest::newRow("pinyin with its tone number") << u"zhong1"_s << 1 << 5448 << u"“zhong1”：再按回车找下一个同音字"_s;
    QTest::newRow("pinyin, Enter again: the next hanzi")
        << u"zhong"_s << 2 << 5449 << u"“zhong”：再按回车找下一个同音字"_s;
    QTest::newRow("pinyin of the fourth tone, Enter again")
        << u"zhong4"_s << 2 << 5454 << u"“zhong4”：再按回车找下一个同音字"_s;
    QTest::newRow("ü typed as v") << u"lv"_s << 1 << 3431 << u"“lv”：再按回车找下一个同音字"_s;
    QTest::newRow("ü typed as u:") << u"nu:3"_s << 1 << 3714 << u"“nu:3”：再按回车找下一个同音字"_s;
    QTest::newRow("a character GB 2312 lacks, with its GBK code")
        << u"镕"_s << 1 << 0 << u"镕 U+9555 不在 GB 2312 中（GBK E946）"_s;
    QTest::newRow("a character of neither") << u"한"_s << 1 << 0 << u"한 U+D55C 不在 GB 2312 中，GBK 也没有"_s;
    QTest::newRow("GBK's ⅰ typed") << u"ⅰ"_s << 1 << 0 << u"ⅰ U+2170 不在 GB 2312 中（GBK A2A1）"_s;
    QTest::newRow("the 区位码 of a GBK-only cell")
        << u"0201"_s << 1 << 0 << u"“0201”：02 区 01 位是 GBK 字符，不属于 GB 2312"_s;
    QTest::newRow("the 区位码 of a user-defined cell")
        << u"1201"_s << 1 << 0 << u"“1201”：12 区 01 位在用户自定义区，不属于 GB 2312"_s;
    QTest::newRow("the 区位码 of an empty cell")
        << u"5590"_s << 1 << 0 << u"“5590”：55 区 90 位是空位，GB 2312 没有这个字符"_s;
    QTest::newRow("a zone out of range") << u"9601"_s << 1 << 0 << u"“9601”：区号 96 超出 1–94"_s;
    QTest::newRow("a position out of range") << u"1696"_s << 1 << 0 << u"“1696”：位号 96 超出 1–94"_s;
    QTest::newRow("both out of range") << u"9596"_s << 1 << 0 << u"“9596”：区号 95 与位号 96 都超出 1–94"_s;
    QTest::newRow("bytes of neither form")
        << u"21A1H"_s << 1 << 0 << u"“21A1H”：字节 21 A1 既不都在 21–7E（国标码），也不都在 A1–FE（机内码）"_s;
    QTest::newRow("four hexadecimal digits of neither form")
        << u"A121"_s << 1 << 0 << u"“A121”：字节 A1 21 既不都在 21–7E（国标码），也不都在 A1–FE（机内码）"_s;
    QTest::newRow("a syllable no hanzi has") << u"eng"_s << 1 << 0 << u"“eng”：GB 2312 没有读这个音的汉字"_s;
    QTest::newRow("two characters") << u"中国"_s << 1 << 0 << u"“中国”不是字、区位码、国标码、机内码或拼音"_s;
    QTest::newRow("a tone number that is none")
        << u"zhong7"_s << 1 << 0 << u"“zhong7”不是字、区位码、国标码、机内码或拼音"_s;
    QTest::newRow("nothing typed") << QString() << 1 << 0 << u"请输入要查找的字、区位码、国标码、机内码或拼音"_s;
}

void TestCodeTablePage::findBoxChoosesTheCellOrSaysWhy()
{
    QFETCH(QString, typed);
    QFETCH(int, presses);
    QFETCH(int, code);
    QFETCH(QString, words);

    openPage();
    choose(2, 50);
    find(typed, presses);
    QCOMPARE(chosenCode(), code);
    QCOMPARE(control<QLabel>("Label12")->text(), words);
    if (code != 0) {
        QCOMPARE(model()->zone(), code / 100);
        QCOMPARE(control<QComboBox>("ComboBox1")->currentIndex(), code / 100 - 1);
        const QString zoneCode = QString::number(code).rightJustified(4, u'0');
        QVERIFY2(control<QLabel>("Label9")->text().contains(u"区位码 "_s + zoneCode),
                 qPrintable(control<QLabel>("Label9")->text()));
    } else {
        // Nothing is chosen, no details are shown, the zone stays.
        QCOMPARE(model()->zone(), 2);
        for (const char *label : {"Label8", "Label9", "Label10", "Label11"})
            QVERIFY2(control<QLabel>(label)->text().isEmpty(), label);
    }
    // The focus stays in the box, for the next query or Enter again.
    QVERIFY(control<QLineEdit>("Edit4")->hasFocus());
    QVERIFY(control<QWidget>("TabSheet3")->isVisible());
}

void TestCodeTablePage::findingAgainStartsOverForNewText()
{
    openPage();
    find(u"zhong"_s, 3);
    QCOMPARE(chosenCode(), 5450);
    // Other text, then the syllable again: from the first hanzi once more.
    find(u"5448"_s);
    find(u"zhong"_s);
    QCOMPARE(chosenCode(), 5448);
    // A refusal in between also starts over.
    find(u"zhong"_s, 2);
    find(u"镕"_s);
    find(u"zhong"_s);
    QCOMPARE(chosenCode(), 5448);
}

void TestCodeTablePage::keysMoveBetweenCellsAndTurnZones_data()
{
    QTest::addColumn<int>("start"); // 区位码 of the chosen cell
    QTest::addColumn<QList<int>>("keys");
    QTest::addColumn<int>("code"); // the cell chosen after them

    using Keys = QList<int>;
    QTest::newRow("right") << 1601 << Keys{Qt::Key_Right} << 1602;
    QTest::newRow("down goes ten positions on") << 1601 << Keys{Qt::Key_Down} << 1611;
    QTest::newRow("position 00 is passed over") << 1601 << Keys{Qt::Key_Left} << 1601;
    QTest::newRow("positions 95-99 are passed over") << 1685 << Keys{Qt::Key_Down} << 1685;
    QTest::newRow("PageDown turns to the next zone, same position") << 1648 << Keys{Qt::Key_PageDown} << 1748;
    QTest::newRow("PageUp turns back") << 1848 << Keys{Qt::Key_PageUp, Qt::Key_PageUp} << 1648;
    QTest::newRow("into a user-defined zone") << 1648 << Keys{Qt::Key_PageUp} << 1548;
    QTest::newRow("zone 1 has none before it") << 101 << Keys{Qt::Key_PageUp} << 101;
    QTest::newRow("zone 94 has none after it") << 9494 << Keys{Qt::Key_PageDown} << 9494;
}

void TestCodeTablePage::keysMoveBetweenCellsAndTurnZones()
{
    QFETCH(int, start);
    QFETCH(QList<int>, keys);
    QFETCH(int, code);

    openPage();
    choose(start / 100, start % 100);
    auto *grid = control<QTableView>("StringGrid1");
    grid->setFocus();
    for (const int key : keys)
        QTest::keyClick(grid, Qt::Key(key));
    QCOMPARE(chosenCode(), code);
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
    QTest::newRow("Ctrl+C on 0104 copies the form in use") << 1 << 4 << u"Ctrl+C"_s << u"\u00B7"_s;
    QTest::newRow("Ctrl+C on 0201 copies GBK's character") << 2 << 1 << u"Ctrl+C"_s << u"ⅰ"_s;
    QTest::newRow("Ctrl+C on an empty cell copies nothing") << 2 << 11 << u"Ctrl+C"_s << QString();
    QTest::newRow("the 区位码, four digits") << 1 << 79 << u"CopyZoneCode1"_s << u"0179"_s;
    QTest::newRow("no 区位码 for a GBK-only cell") << 2 << 1 << u"CopyZoneCode1"_s << QString();
    QTest::newRow("every code, the details as shown")
        << 54 << 48 << u"CopyAllCodes1"_s
        << u"中\nU+4E2D　区位码 5448　国标码 5650H　机内码 D6D0H\n读音 zhōng zhòng　HZK16 偏移 160928 (0x274A0)\n"
           u"54 区 48 位 → 36H 30H → +20H each → 5650H → +80H each → D6D0H"_s;
    QTest::newRow("Ctrl+Shift+C copies every code too")
        << 32 << 22 << u"Ctrl+Shift+C"_s
        << u"蓝\nU+84DD　区位码 3222　国标码 4036H　机内码 C0B6H\n读音 lán　HZK16 偏移 93920 (0x16EE0)\n"
           u"32 区 22 位 → 20H 16H → +20H each → 4036H → +80H each → C0B6H"_s;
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
    if (action == u"Ctrl+C") {
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier);
    } else if (action == u"Ctrl+Shift+C") {
        QTest::keyClick(grid, Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    } else {
        auto *command = control<QAction>(action.toLatin1().constData());
        QCOMPARE(command->isEnabled(), !copied.isEmpty());
        command->trigger();
    }
    QCOMPARE(QGuiApplication::clipboard()->text(), copied.isEmpty() ? before : copied);
    if (!copied.isEmpty())
        QVERIFY(control<QLabel>("Label12")->text().startsWith(u"已复制"_s));
}

void TestCodeTablePage::contextMenuOffersTheThreeCopies()
{
    openPage();
    choose(54, 48);
    auto *grid = control<QTableView>("StringGrid1");
    const QPoint at = grid->visualRect(model()->indexOfPosition(48)).center();
    QStringList offered;
    bool popped = false;
    QTimer::singleShot(0, this, [&] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        popped = menu != nullptr;
        if (!menu)
            return;
        for (const QAction *item : menu->actions())
            offered.append(item->text() + (item->isEnabled() ? QString() : u" (off)"_s));
        menu->actions().at(2)->trigger();
        menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, grid->viewport()->mapToGlobal(at));
    QApplication::sendEvent(grid->viewport(), &event);
    QVERIFY(popped);
    QCOMPARE(offered, (QStringList{u"复制字符"_s, u"复制区位码"_s, u"复制全部编码"_s}));
    QVERIFY(QGuiApplication::clipboard()->text().startsWith(u"中\nU+4E2D"_s));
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
    QTest::newRow("0110 gives the form in use")
        << QString() << 110 << false << u"\u2014"_s << u"已把“\u2014”加到第一页的汉字框"_s;
    QTest::newRow("the 255th character fits")
        << QString(254, u'啊') << 5448 << false << QString(254, u'啊') + u'中' << u"已把“中”加到第一页的汉字框"_s;
    QTest::newRow("a full box stays as it is")
        << QString(255, u'啊') << 5448 << false << QString(255, u'啊') << u"汉字框已满（最多 255 个字）"_s;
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
    QCOMPARE(box->text(), after);
    QCOMPARE(control<QLabel>("Label12")->text(), words);
    // The table page stays open.
    QCOMPARE(control<QTabWidget>("PageControl1")->currentWidget(), control<QWidget>("TabSheet3"));
}

QTEST_MAIN(TestCodeTablePage)
#include "tst_codetablepage.moc"
