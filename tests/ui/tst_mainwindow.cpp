/*
 * Checks the main window as the user sees it: each control's place, size and font, the fixed
 * centred frame, the starting texts, the edit limits, the two conversions, the error box, the
 * About page and the two ways out. Each test function runs on a fresh window, which init builds
 * and shows and cleanup stops, and each reaches controls through Form1 by object name. Boxes the
 * program would show are collected by WindowFixture rather than shown, so a test can read their
 * title, icon, text and buttons. The last two tests check Qt's own texts and the folders they are
 * loaded from.
 */
#include "Unit1.h"
#include "SkinFrame.h"
#include "Startup.h"
#include "WindowFixture.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <QLabel>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void placesEveryControlWhereTheLayoutSays_data();
    void placesEveryControlWhereTheLayoutSays();
    void isAFixedCentredWindowWithoutMaximise();
    void startsOnTheConversionPageWithItsTexts();
    void limitsWhatTheEditsAccept();
    void listsEachCharacterWithItsCode_data();
    void listsEachCharacterWithItsCode();
    void turnsACodeIntoItsCharacter_data();
    void turnsACodeIntoItsCharacter();
    void reportsACodeThatIsNotANumber_data();
    void reportsACodeThatIsNotANumber();
    void doubleClickEmptiesTheCharacterBoxOnly();
    void aboutPageShowsTheMakerAndKeepsTheEdits();
    void quitButtonAndCloseBoxEndTheProgram_data();
    void quitButtonAndCloseBoxEndTheProgram();
    void qtsOwnTextsReadInChinese();
    void findsQtsChineseTextsBesideTheProgramFirst();

private:
    // Looks a control up by object name anywhere under Form1 and stops the whole run on a miss, so
    // a renamed control fails loudly instead of crashing later on a null pointer.
    template <class T>
    T *control(const char *name) const
    {
        auto *found = Form1->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    WindowFixture m_program;
};

// Runs before every row of every test, so no test sees edits, pages or boxes left by another.
void TestMainWindow::init()
{
    m_program.start();
    m_program.createWindow();
    QVERIFY(m_program.showWindow());
}

// Runs even when the test failed, so a failing row still stops the program before the next row
// starts it again.
void TestMainWindow::cleanup()
{
    m_program.stop();
}

// Rows give each control's expected parent and rectangle, measured from that parent; a width below
// zero means only the position is checked.
void TestMainWindow::placesEveryControlWhereTheLayoutSays_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("geometry");

    // Labels whose size follows their text carry only their position (width -1).
    QTest::newRow("Label3") << u"Label3"_s << u"Form1"_s << QRect(8, 331, -1, -1);
    QTest::newRow("PageControl1") << u"PageControl1"_s << u"Form1"_s << QRect(0, 0, 423, 325);
    QTest::newRow("Label1") << u"Label1"_s << u"TabSheet1"_s << QRect(3, 13, 24, 13);
    QTest::newRow("Label2") << u"Label2"_s << u"TabSheet1"_s << QRect(3, 86, 36, 13);
    QTest::newRow("Button3") << u"Button3"_s << u"TabSheet1"_s << QRect(3, 59, 102, 25);
    QTest::newRow("Button4") << u"Button4"_s << u"TabSheet1"_s << QRect(79, 103, 105, 25);
    QTest::newRow("Edit1") << u"Edit1"_s << u"TabSheet1"_s << QRect(3, 32, 409, 21);
    QTest::newRow("Edit2") << u"Edit2"_s << u"TabSheet1"_s << QRect(3, 105, 70, 21);
    QTest::newRow("Memo1") << u"Memo1"_s << u"TabSheet1"_s << QRect(3, 163, 408, 128);
    QTest::newRow("Edit3") << u"Edit3"_s << u"TabSheet1"_s << QRect(190, 105, 73, 21);
    QTest::newRow("Label4") << u"Label4"_s << u"TabSheet2"_s << QRect(120, 56, -1, -1);
    QTest::newRow("Label5") << u"Label5"_s << u"TabSheet2"_s << QRect(120, 80, -1, -1);
    QTest::newRow("StatusBar1") << u"StatusBar1"_s << u"Form1"_s << QRect(0, 360, 423, 19);
    QTest::newRow("Button1") << u"Button1"_s << u"Form1"_s << QRect(340, 331, 75, 25);
    QTest::newRow("Edit_SoftVer") << u"Edit_SoftVer"_s << u"Form1"_s << QRect(112, 331, 121, 21);
    QTest::newRow("Button2") << u"Button2"_s << u"Form1"_s << QRect(259, 331, 75, 25);
}

void TestMainWindow::placesEveryControlWhereTheLayoutSays()
{
    QFETCH(QString, name);
    QFETCH(QString, parent);
    QFETCH(QRect, geometry);

    // The row's name is a QString but control() takes Latin-1 bytes, so it is converted here;
    // every name in the rows is plain ASCII.
    const auto *widget = control<QWidget>(name.toLatin1().constData());
    QCOMPARE(widget->parentWidget()->objectName(), parent);
    // Positions on the window count from its client area, below a caption
    // the skin may draw inside the window.
    const QPoint origin = widget->parentWidget() == Form1 ? Form1->contentsRect().topLeft() : QPoint();
    // For children of the page widgets the origin stays (0, 0), so their rows are measured from
    // the page itself.
    QCOMPARE(widget->pos() - origin, geometry.topLeft());
    // Labels whose rows carry -1 for width skip this, since their size follows their text and
    // font.
    if (geometry.width() >= 0)
        QCOMPARE(widget->size(), geometry.size());
    // Every control takes the window's font.
    QCOMPARE(widget->font().family(), u"Tahoma"_s);
}

void TestMainWindow::isAFixedCentredWindowWithoutMaximise()
{
    // The client area, not the frame, is checked, because the frame adds the caption and borders
    // the skin or window system draws; 423 by 379 is the space the controls were laid out for.
    QCOMPARE(Form1->contentsRect().size(), QSize(423, 379));
    // Minimum, maximum and current size all equal, so the window cannot be resized by dragging
    // either.
    QCOMPARE(Form1->minimumSize(), Form1->size());
    QCOMPARE(Form1->maximumSize(), Form1->size());
    const Qt::WindowFlags flags = Form1->windowFlags();
    QVERIFY(flags & Qt::WindowMinimizeButtonHint);
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(flags & Qt::WindowSystemMenuHint);
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    const QRect desktop = Form1->screen()->availableGeometry();
    // The frame's centre may differ from the desktop's by one pixel, since halving an odd width or
    // height rounds.
    QVERIFY(qAbs(Form1->frameGeometry().center().x() - desktop.center().x()) <= 1);
    QVERIFY(qAbs(Form1->frameGeometry().center().y() - desktop.center().y()) <= 1);
}

void TestMainWindow::startsOnTheConversionPageWithItsTexts()
{
    const auto *pages = control<QTabWidget>("PageControl1");
    // Three pages, with the code table page second and the About page third, although their object
    // names run TabSheet1, TabSheet3, TabSheet2.
    QCOMPARE(pages->count(), 3);
    QCOMPARE(pages->currentWidget(), control<QWidget>("TabSheet1"));
    QCOMPARE(pages->tabText(0), u"汉字区位码"_s);
    QCOMPARE(pages->tabText(1), u"区位码表"_s);
    QCOMPARE(pages->widget(1), control<QWidget>("TabSheet3"));
    QCOMPARE(pages->tabText(2), u"关于我们"_s);
    QCOMPARE(pages->widget(2), control<QWidget>("TabSheet2"));
    QCOMPARE(control<QLabel>("Label1")->text(), u"汉字"_s);
    QCOMPARE(control<QLabel>("Label2")->text(), u"区位码"_s);
    QCOMPARE(control<QPushButton>("Button3")->text(), u"汉字区→位码"_s);
    QCOMPARE(control<QPushButton>("Button4")->text(), u"区位码→汉字"_s);
    QCOMPARE(control<QPushButton>("Button1")->text(), u"退出"_s);
    QCOMPARE(control<QPushButton>("Button2")->text(), u"软件更新"_s);
    QCOMPARE(control<QLineEdit>("Edit1")->text(), u"中国"_s);
    QVERIFY(control<QLineEdit>("Edit2")->text().isEmpty());
    QVERIFY(control<QLineEdit>("Edit3")->text().isEmpty());
    QVERIFY(control<QPlainTextEdit>("Memo1")->toPlainText().isEmpty());
    const auto *version = control<QLineEdit>("Edit_SoftVer");
    // The version lives in a hidden edit; it must hold its text while staying off screen.
    QCOMPARE(version->text(), u"1.0.20130328"_s);
    QVERIFY(!version->isVisible());
    QVERIFY(control<QWidget>("Label3")->isVisible());
    QCOMPARE(control<QWidget>("Label3")->cursor().shape(), Qt::PointingHandCursor);
}

void TestMainWindow::limitsWhatTheEditsAccept()
{
    auto *edit1 = control<QLineEdit>("Edit1");
    edit1->clear();
    // Three hundred typed characters against a limit of 255: the last 45 must be refused, leaving
    // exactly 255.
    for (int i = 0; i < 300; ++i)
        QTest::sendKeyEvent(QTest::Click, edit1, Qt::Key_unknown, u"中"_s, Qt::NoModifier);
    QCOMPARE(edit1->text(), QString(255, u'中'));

    auto *edit2 = control<QLineEdit>("Edit2");
    // Edit2 takes five characters, so "1234567" keeps "12345" and drops the 6 and 7.
    QTest::keyClicks(edit2, u"1234567"_s);
    QCOMPARE(edit2->text(), u"12345"_s);

    auto *edit3 = control<QLineEdit>("Edit3");
    // Edit3 has no limit: all 1000 characters are kept.
    edit3->setText(QString(1000, u'字'));
    QCOMPARE(edit3->text().size(), 1000);

    const auto *memo = control<QPlainTextEdit>("Memo1");
    QCOMPARE(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // The scroll bar is always shown, even while the memo is empty.
    QCOMPARE(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QVERIFY(memo->verticalScrollBar()->isVisible());
}

void TestMainWindow::listsEachCharacterWithItsCode_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("listing");

    // Which code each character gets is the core's to test
    // (tests/text/tst_zonecode.cpp); here, that Button3 writes the listing of
    // Edit1, the whole of it, in place of what Memo1 held.
    QTest::newRow("the default text") << u"中国"_s << u"中(5448)国(2590)"_s;
    QTest::newRow("empty leaves the memo empty") << QString() << QString();
    // A full Edit1 of 255 characters gives 255 entries with no separator between them, e.g.
    // "啊(1601)啊(1601)...".
    QTest::newRow("full edit") << QString(255, u'啊') << QString(u"啊(1601)"_s).repeated(255);
}

void TestMainWindow::listsEachCharacterWithItsCode()
{
    QFETCH(QString, input);
    QFETCH(QString, listing);

    auto *memo = control<QPlainTextEdit>("Memo1");
    // The memo is filled first, so an empty listing proves the old text was replaced, not left in
    // place.
    memo->setPlainText(u"old listing"_s);
    control<QLineEdit>("Edit1")->setText(input);
    QTest::mouseClick(control<QPushButton>("Button3"), Qt::LeftButton);
    QCOMPARE(memo->toPlainText(), listing);
    // A second press starts over instead of appending.
    QTest::mouseClick(control<QPushButton>("Button3"), Qt::LeftButton);
    QCOMPARE(memo->toPlainText(), listing);
    // No row may raise a box, not even the empty one.
    QVERIFY(m_program.boxes().isEmpty());
}

void TestMainWindow::turnsACodeIntoItsCharacter_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("character");

    QTest::newRow("1601") << u"1601"_s << u"啊"_s;
    QTest::newRow("leading space") << u" 1601"_s << u"啊"_s;
    // A leading "$" reads the rest as hexadecimal: 0x641 is 1601, which is 啊.
    QTest::newRow("hexadecimal") << u"$641"_s << u"啊"_s;
    // "0102" is zone 01, position 02; the leading zero does not make the number octal.
    QTest::newRow("leading zero") << u"0102"_s << u"、"_s;
    QTest::newRow("5448") << u"5448"_s << u"中"_s;
    // 70000 minus 65536 is 4464, zone 44, position 64, which is 锑.
    QTest::newRow("taken modulo 65536") << u"70000"_s << u"锑"_s;
    // 65535 is zone 655, position 35: the bytes 0x2F ('/', 655 + 0xA0 cut to a
    // byte) and 0xC3, which starts a pair that never ends.
    QTest::newRow("minus one works on 65535") << u"-1"_s << u"/\uFFFD"_s;
}

void TestMainWindow::turnsACodeIntoItsCharacter()
{
    QFETCH(QString, code);
    QFETCH(QString, character);

    auto *edit2 = control<QLineEdit>("Edit2");
    // Cleared first, because keyClicks types at the cursor and the limit of five would otherwise
    // cut the code short.
    edit2->clear();
    QTest::keyClicks(edit2, code);
    QTest::mouseClick(control<QPushButton>("Button4"), Qt::LeftButton);
    QCOMPARE(control<QLineEdit>("Edit3")->text(), character);
    QVERIFY(m_program.boxes().isEmpty());
}

void TestMainWindow::reportsACodeThatIsNotANumber_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("message");

    QTest::newRow("letters") << u"abc"_s << u"''abc'' is not a valid integer value."_s;
    QTest::newRow("empty") << QString() << u"'''' is not a valid integer value."_s;
    // A trailing space is refused though a leading one is accepted (the " 1601" row above); the
    // message doubles each quote around the text as given.
    QTest::newRow("trailing space") << u"1601 "_s << u"''1601 '' is not a valid integer value."_s;
}

void TestMainWindow::reportsACodeThatIsNotANumber()
{
    QFETCH(QString, code);
    QFETCH(QString, message);

    control<QLineEdit>("Edit2")->setText(code);
    // Edit3 is filled first so that the check below shows a refused code leaves the earlier result
    // in place.
    control<QLineEdit>("Edit3")->setText(u"啊"_s);
    QTest::mouseClick(control<QPushButton>("Button4"), Qt::LeftButton);
    const auto &boxes = m_program.boxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, u"Torvelund"_s);
    QCOMPARE(boxes[0].icon, QMessageBox::Critical);
    QCOMPARE(boxes[0].text, message);
    QCOMPARE(control<QLineEdit>("Edit3")->text(), u"啊"_s);
    QVERIFY(Form1->isVisible());
}

void TestMainWindow::doubleClickEmptiesTheCharacterBoxOnly()
{
    // The listing is made first, so the memo check afterwards shows the double-click left it
    // alone.
    QTest::mouseClick(control<QPushButton>("Button3"), Qt::LeftButton);
    auto *edit1 = control<QLineEdit>("Edit1");
    // The double-click lands 10 pixels from the right edge, inside the text area, at half the
    // height.
    QTest::mouseDClick(edit1, Qt::LeftButton, {}, QPoint(edit1->width() - 10, edit1->height() / 2));
    QVERIFY(edit1->text().isEmpty());
    QCOMPARE(control<QPlainTextEdit>("Memo1")->toPlainText(), u"中(5448)国(2590)"_s);
}

void TestMainWindow::aboutPageShowsTheMakerAndKeepsTheEdits()
{
    control<QLineEdit>("Edit2")->setText(u"1601"_s);
    auto *pages = control<QTabWidget>("PageControl1");
    // Switching pages must keep what the edits hold; Edit2 is changed first so the check below
    // compares a value that is not its starting one.
    pages->setCurrentWidget(control<QWidget>("TabSheet2"));
    const auto *label4 = control<QLabel>("Label4");
    const auto *label5 = control<QLabel>("Label5");
    QVERIFY(label4->isVisible());
    QCOMPARE(label4->text(), u"托维隆软件 https://torvelund.example.com/"_s);
    QCOMPARE(label5->text(), u"support@torvelund.example.com"_s);
    // The labels grow with their texts instead of cutting them off.
    QVERIFY(label4->width() >= label4->sizeHint().width());
    pages->setCurrentIndex(0);
    QCOMPARE(control<QLineEdit>("Edit1")->text(), u"中国"_s);
    QCOMPARE(control<QLineEdit>("Edit2")->text(), u"1601"_s);
}

void TestMainWindow::quitButtonAndCloseBoxEndTheProgram_data()
{
    QTest::addColumn<bool>("useButton");
    QTest::newRow("quit button") << true;
    QTest::newRow("the skin's close box") << false;
}

void TestMainWindow::quitButtonAndCloseBoxEndTheProgram()
{
    QFETCH(bool, useButton);
    QWidget *const pressed = useButton ? static_cast<QWidget *>(control<QPushButton>("Button1"))
                                       : control<TSkinCaptionButton>("SkinClose");
    QVERIFY(pressed->isVisible());
    // The click is queued for when exec() starts its loop below; with pressed as context, it is
    // dropped if that widget is destroyed first.
    QTimer::singleShot(0, pressed, [pressed] { QTest::mouseClick(pressed, Qt::LeftButton); });
    // Should the window not end the loop, give up after a while with a failure code.
    QTimer::singleShot(5000, [] { QCoreApplication::exit(7); });
    // Zero only if closing the window ended the loop; the timeout's 7 fails this comparison
    // instead of hanging the run.
    QCOMPARE(QCoreApplication::exec(), 0);
    QVERIFY(!Form1->isVisible());
    QVERIFY(m_program.boxes().isEmpty());
}

void TestMainWindow::qtsOwnTextsReadInChinese()
{
    // Qt's texts come from qtbase_zh_CN.qm (Debian's qt6-translations-l10n,
    // or the copy beside the program); without them these read in English.
    const auto isChinese = [](const QString &text) {
        // A text counts as Chinese if any one character lies in the CJK Unified Ideographs block,
        // U+4E00 to U+9FFF; punctuation and shortcut marks are not looked at.
        return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c >= u'\u4E00' && c <= u'\u9FFF'; });
    };
    // The menus of a one-line box and of the listing.
    const std::unique_ptr<QMenu> menus[] = {
        std::unique_ptr<QMenu>(control<QLineEdit>("Edit1")->createStandardContextMenu()),
        std::unique_ptr<QMenu>(control<QPlainTextEdit>("Memo1")->createStandardContextMenu()),
    };
    for (const auto &menu : menus) {
        QStringList items;
        // Separators have no text and are skipped, so the count covers only the seven commands.
        for (const QAction *item : menu->actions()) {
            if (!item->isSeparator())
                items.append(item->text());
        }
        // Undo, Redo, Cut, Copy, Paste, Delete, Select All.
        QCOMPARE(items.size(), 7);
        for (const QString &item : std::as_const(items))
            QVERIFY2(isChinese(item), qPrintable(items.join(u", "_s)));
    }

    // A code that is not a number raises the error box, whose one button must also read in
    // Chinese.
    control<QLineEdit>("Edit2")->setText(u"abc"_s);
    QTest::mouseClick(control<QPushButton>("Button4"), Qt::LeftButton);
    const QList<WindowFixture::Box> boxes = m_program.takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].buttons, QStringList{u"确定"_s});
}

void TestMainWindow::findsQtsChineseTextsBesideTheProgramFirst()
{
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Folders are searched in this order: the translations folder beside the program before Qt's
    // own install path.
    QCOMPARE(QtTextFolders(), (QStringList{QCoreApplication::applicationDirPath() + u"/translations"_s, qtFolder}));

    // A copy of Qt's file beside the program wins over Qt's own; with none
    // there, Qt's own is read; with neither, nothing.
    QTemporaryDir beside;
    QTemporaryDir empty;
    // Needs Qt's own Chinese file to exist; the copy beside the program is that same file, so only
    // its folder tells the two apart.
    QVERIFY(QFile::copy(qtFolder + u"/qtbase_zh_CN.qm"_s, beside.filePath(u"qtbase_zh_CN.qm"_s)));
    QTranslator texts;
    // One translator is reused through all three loads, so each check reads whichever file the
    // last call loaded.
    QVERIFY(LoadQtTexts(texts, {beside.path(), qtFolder}));
    QCOMPARE(QFileInfo(texts.filePath()).dir(), QDir(beside.path()));
    QCOMPARE(texts.translate("QPlatformTheme", "OK"), u"确定"_s);
    QVERIFY(LoadQtTexts(texts, {empty.path(), qtFolder}));
    QCOMPARE(QFileInfo(texts.filePath()).dir(), QDir(qtFolder));
    // With no folder holding the file, the load reports failure and the translator has no texts.
    QVERIFY(!LoadQtTexts(texts, {empty.path()}));
    QVERIFY(texts.isEmpty());
}

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow.moc"
