#include "Unit1.h"
#include "CodeTablePage.h"
#include "Application.h"
#include "Form.h"
#include "SkinData.h"
#include "SkinFrame.h"
#include "SkinStyle.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// What the user sees of the window's control called name, with no control
// focused, so that neither a caret nor a focus frame gets into the picture.
QImage lookOf(QWidget *window, const QString &name)
{
    if (QWidget *focused = QApplication::focusWidget())
        focused->clearFocus();
    auto *control = window->findChild<QWidget *>(name);
    return control ? control->grab().toImage() : QImage();
}

// Whether the skin shows that control has the keyboard focus: it looks
// different with the focus than without. Text controls draw a caret of their
// own; on them the skin's mark is their border, so only the ring of 3 pixels
// round them counts.
bool showsTheFocus(QWidget *control)
{
    control->setFocus(Qt::TabFocusReason);
    const QImage focused = control->grab().toImage();
    control->clearFocus();
    const QImage unfocused = control->grab().toImage();
    control->setFocus(Qt::TabFocusReason);
    if (focused.size() != unfocused.size())
        return true;
    const bool caret = qobject_cast<QLineEdit *>(control) || qobject_cast<QAbstractScrollArea *>(control)
                       || qobject_cast<QAbstractSpinBox *>(control);
    const QRect inner = focused.rect().adjusted(3, 3, -3, -3);
    for (int y = 0; y < focused.height(); ++y) {
        for (int x = 0; x < focused.width(); ++x) {
            if ((!caret || !inner.contains(x, y)) && focused.pixel(x, y) != unfocused.pixel(x, y))
                return true;
        }
    }
    return false;
}

// Opens the error box over the shown main window (a code that is not a
// number) and hands it to look while it is on screen.
void openErrorBox(WindowFixture &program, const std::function<void(QMessageBox &)> &look)
{
    program.lookAtMessageBoxes(look);
    QTest::keyClicks(Form1->findChild<QLineEdit *>(u"Edit2"_s), u"abc"_s);
    QTest::mouseClick(Form1->findChild<QPushButton *>(u"Button4"_s), Qt::LeftButton);
}

} // namespace

// The program's window in the program's own skin: its controls drawn by it,
// the caption's buttons and title, and the error message box. How the engine
// decides what to draw is tests/skin/tst_skinengine.
class TestSkin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    // First: a plugin once loaded stays loaded for the tests after it.
    void showsTheWindowWithoutLoadingAnImagePlugin();
    void drawsEachControlInTheProgramsSkin_data();
    void drawsEachControlInTheProgramsSkin();
    void captionButtonsMinimiseAndCloseTheWindow_data();
    void captionButtonsMinimiseAndCloseTheWindow();
    void captionFollowsTheWindowTitle();
    void skinsTheErrorMessageBox();
    void errorBoxButtonFollowsItsText_data();
    void errorBoxButtonFollowsItsText();
    void everyStopOfTheWindowShowsTheFocus_data();
    void everyStopOfTheWindowShowsTheFocus();
    void everyKindOfControlShowsTheFocus_data();
    void everyKindOfControlShowsTheFocus();

private:
    WindowFixture m_program;
};

void TestSkin::init()
{
    m_program.start();
}

void TestSkin::cleanup()
{
    m_program.stop();
    // No style sheet, ever: the skin draws through a style of its own.
    QVERIFY(qApp->styleSheet().isEmpty());
}

void TestSkin::showsTheWindowWithoutLoadingAnImagePlugin()
{
    // Format detection asks every image plugin installed whether it reads a
    // file, which loads them all: the skin's glyphs and the window icon are
    // read without it.
    m_program.createWindow();
    QVERIFY(m_program.showWindow());
    QTest::qWait(50);
    QFile maps(u"/proc/self/maps"_s);
    if (!maps.open(QIODevice::ReadOnly))
        QSKIP("this system does not list a process's mappings in /proc");
    QStringList plugins;
    for (const QByteArray &line : maps.readAll().split('\n')) {
        if (line.contains("/imageformats/"))
            plugins.append(QString::fromUtf8(line.mid(line.indexOf('/'))));
    }
    QCOMPARE(plugins, QStringList());
}

void TestSkin::drawsEachControlInTheProgramsSkin_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<SkinLook>("look");
    QTest::addColumn<bool>("onCodeTable"); // on the page built when it is first shown

    QTest::newRow("Button1 as a button") << u"Button1"_s << SkinLook::Button << false;
    QTest::newRow("Button2 as a button") << u"Button2"_s << SkinLook::Button << false;
    QTest::newRow("Button3 as a button") << u"Button3"_s << SkinLook::Button << false;
    QTest::newRow("Button4 as a button") << u"Button4"_s << SkinLook::Button << false;
    QTest::newRow("Edit1 as an edit") << u"Edit1"_s << SkinLook::Edit << false;
    QTest::newRow("Edit2 as an edit") << u"Edit2"_s << SkinLook::Edit << false;
    QTest::newRow("Edit3 as an edit") << u"Edit3"_s << SkinLook::Edit << false;
    QTest::newRow("Memo1 as an edit") << u"Memo1"_s << SkinLook::Edit << false;
    QTest::newRow("PageControl1 with its tabs as buttons") << u"PageControl1"_s << SkinLook::TabButtons << false;
    QTest::newRow("StatusBar1 as a status bar") << u"StatusBar1"_s << SkinLook::StatusBar << false;
    QTest::newRow("the zone chooser as a combo box") << u"ComboBox1"_s << SkinLook::ComboBox << true;
    QTest::newRow("the find box as an edit") << u"Edit4"_s << SkinLook::Edit << true;
    QTest::newRow("the grid as an item view") << u"StringGrid1"_s << SkinLook::ItemView << true;
}

void TestSkin::drawsEachControlInTheProgramsSkin()
{
    QFETCH(QString, control);
    QFETCH(SkinLook, look);
    QFETCH(bool, onCodeTable);

    // The same layouts on a form that never loads them: no skin, Qt's own
    // look, as with SkinData1.Active false.
    QImage own;
    {
        TForm plain;
        Ui::TForm1 layout;
        layout.setupUi(&plain);
        if (onCodeTable) {
            layout.PageControl1->setCurrentWidget(layout.TabSheet3);
            auto *page = new TCodeTablePage(layout.Edit1, layout.TabSheet3);
            page->setGeometry(layout.TabSheet3->rect());
            page->show();
        }
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        QCOMPARE(TSkinStyle::LookOf(plain.findChild<QWidget *>(control)), SkinLook::None);
        own = lookOf(&plain, control);
    }
    QVERIFY(!own.isNull());

    m_program.createWindow();
    QVERIFY(m_program.showWindow());
    if (onCodeTable)
        Form1->findChild<QTabWidget *>(u"PageControl1"_s)
            ->setCurrentWidget(Form1->findChild<QWidget *>(u"TabSheet3"_s));
    auto *skinned = Form1->findChild<QWidget *>(control);
    QCOMPARE(TSkinStyle::LookOf(skinned), look);
    if (auto *grid = qobject_cast<QTableView *>(skinned)) {
        // Its headers go with it.
        QCOMPARE(TSkinStyle::LookOf(grid->horizontalHeader()), SkinLook::Header);
        QCOMPARE(TSkinStyle::LookOf(grid->verticalHeader()), SkinLook::Header);
    }
    const QImage seen = lookOf(Form1, control);
    QCOMPARE(seen.size(), own.size());
    QVERIFY2(seen != own, "drawn in Qt's own look");
}

void TestSkin::captionButtonsMinimiseAndCloseTheWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("menuItem"); // -1: the caption button itself
    QTest::addColumn<bool>("minimises");

    QTest::newRow("minimise button") << u"SkinMinimize"_s << -1 << true;
    QTest::newRow("close button") << u"SkinClose"_s << -1 << false;
    QTest::newRow("system menu's minimise") << u"SkinIcon"_s << 0 << true;
    QTest::newRow("system menu's close") << u"SkinIcon"_s << 2 << false;
}

void TestSkin::captionButtonsMinimiseAndCloseTheWindow()
{
    QFETCH(QString, button);
    QFETCH(int, menuItem);
    QFETCH(bool, minimises);

    m_program.createWindow();
    QVERIFY(m_program.showWindow());
    auto *pressed = Form1->findChild<TSkinCaptionButton *>(button);
    QVERIFY(pressed);
    QTest::mouseClick(pressed, Qt::LeftButton);
    if (menuItem >= 0) {
        QMenu *menu = Form1->findChild<TSkinCaption *>()->SystemMenu();
        QTRY_VERIFY(menu->isVisible());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(menu->actions().at(menuItem)).center());
    }
    if (minimises) {
        QTRY_VERIFY(Form1->isMinimized());
        QVERIFY(Form1->isVisible());
    } else {
        QTRY_VERIFY(!Form1->isVisible());
    }
    QVERIFY(m_program.boxes().isEmpty());
}

void TestSkin::captionFollowsTheWindowTitle()
{
    m_program.createWindow();
    const auto *title = Form1->findChild<QLabel *>(u"SkinTitle"_s);
    QVERIFY(title);
    // FormCreate has set the caption by now.
    QCOMPARE(title->text(), u"Torvelund1.0.20130328"_s);
    Form1->SetCaption(u"新标题"_s);
    QCOMPARE(title->text(), u"新标题"_s);
}

void TestSkin::skinsTheErrorMessageBox()
{
    m_program.createWindow();
    QVERIFY(m_program.showWindow());

    m_program.lookAtMessageBoxes([](QMessageBox &box) {
        QVERIFY(box.windowFlags() & Qt::FramelessWindowHint);
        const auto *caption = box.findChild<TSkinCaption *>();
        QVERIFY(caption);
        // The title the start-up routine gives the program.
        QCOMPARE(box.findChild<QLabel *>(u"SkinTitle"_s)->text(), u"Torvelund"_s);
        // A dialog: close, but nothing to minimise.
        QVERIFY(box.findChild<TSkinCaptionButton *>(u"SkinClose"_s));
        QVERIFY(!box.findChild<TSkinCaptionButton *>(u"SkinMinimize"_s));
        // The message and its button lie below the caption, inside the frame.
        QAbstractButton *ok = box.button(QMessageBox::Ok);
        QVERIFY(ok->mapTo(&box, QPoint()).y() > caption->geometry().bottom());
        QVERIFY(box.rect().contains(ok->geometry()));
        QCOMPARE(TSkinStyle::LookOf(ok), SkinLook::Button);
        // The frame's caption button closes the box like its OK button.
        QTest::mouseClick(box.findChild<TSkinCaptionButton *>(u"SkinClose"_s), Qt::LeftButton);
        QTRY_VERIFY(!box.isVisible());
    });
    auto *edit2 = Form1->findChild<QLineEdit *>(u"Edit2"_s);
    QTest::keyClicks(edit2, u"abc"_s);
    QTest::mouseClick(Form1->findChild<QPushButton *>(u"Button4"_s), Qt::LeftButton);
    QCOMPARE(m_program.boxes().size(), 1);
}

void TestSkin::errorBoxButtonFollowsItsText_data()
{
    // The scale of this run: tests/CMakeLists.txt runs the test at scales
    // 1.25 and 2 as well.
    QTest::addColumn<qreal>("scale");
    QTest::addRow("at scale %g", qApp->devicePixelRatio()) << qApp->devicePixelRatio();
}

void TestSkin::errorBoxButtonFollowsItsText()
{
    m_program.createWindow();
    QVERIFY(m_program.showWindow());
    QSize button;
    QRect text;
    QRect room;
    openErrorBox(m_program, [&](QMessageBox &shown) {
        QAbstractButton *ok = shown.button(QMessageBox::Ok);
        button = ok->size();
        QStyleOptionButton option;
        option.initFrom(ok);
        option.text = ok->text();
        room = ok->style()->subElementRect(QStyle::SE_PushButtonContents, &option, ok);
        text = ok->fontMetrics().boundingRect(room, Qt::AlignCenter | Qt::TextShowMnemonic, ok->text());
    });
    QCOMPARE(m_program.boxes().size(), 1);
    // As large as the window's own buttons at least, and its text inside the
    // padding and border.
    const QSize windowButton = Form1->findChild<QPushButton *>(u"Button1"_s)->size();
    QVERIFY2(button.width() >= windowButton.width() && button.height() >= windowButton.height(),
             qPrintable(u"%1x%2"_s.arg(button.width()).arg(button.height())));
    QVERIFY2(
        room.contains(text),
        qPrintable(u"text %1x%2 in %3x%4"_s.arg(text.width()).arg(text.height()).arg(room.width()).arg(room.height())));
}

void TestSkin::everyStopOfTheWindowShowsTheFocus_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QStringList>("among"); // stops of the page's own

    QTest::newRow("the conversion page") << u"TabSheet1"_s << QStringList{u"Button3"_s, u"Edit1"_s, u"Memo1"_s};
    QTest::newRow("the code table") << u"TabSheet3"_s << QStringList{u"ComboBox1"_s, u"Edit4"_s, u"StringGrid1"_s};
}

void TestSkin::everyStopOfTheWindowShowsTheFocus()
{
    QFETCH(QString, page);
    QFETCH(QStringList, among);

    QApplication::setCursorFlashTime(0);
    m_program.createWindow();
    QVERIFY(m_program.showWindow());
    Form1->findChild<QTabWidget *>(u"PageControl1"_s)->setCurrentWidget(Form1->findChild<QWidget *>(page));
    // Once round the tab chain from Button1, as the user goes with Tab.
    QWidget *first = Form1->findChild<QWidget *>(u"Button1"_s);
    first->setFocus(Qt::TabFocusReason);
    QStringList stops;
    QStringList unmarked;
    QWidget *stop = first;
    do {
        const QString name = qobject_cast<QTabBar *>(stop) ? u"page tabs"_s : stop->objectName();
        stops.append(name);
        if (!showsTheFocus(stop))
            unmarked.append(name);
        QTest::keyClick(stop, Qt::Key_Tab);
        stop = QApplication::focusWidget();
    } while (stop && stop != first && stops.size() < 20);
    // The page tabs are among the stops; every stop shows the focus.
    QVERIFY2(stops.contains(u"page tabs"_s), qPrintable(stops.join(u", ")));
    for (const QString &control : among)
        QVERIFY2(stops.contains(control), qPrintable(control + u" not in "_s + stops.join(u", ")));
    QCOMPARE(unmarked, QStringList());
}

void TestSkin::everyKindOfControlShowsTheFocus_data()
{
    QTest::addColumn<QString>("kind");
    for (const char *kind : {"check box", "radio button", "combo box", "spin box", "slider", "tool button", "page tabs",
                             "page tabs as buttons", "grid"})
        QTest::newRow(kind) << QString::fromLatin1(kind);
}

void TestSkin::everyKindOfControlShowsTheFocus()
{
    QFETCH(QString, kind);

    QApplication::setCursorFlashTime(0);
    // A form in the program's skin holding the control, as a stored layout
    // would.
    TForm form;
    form.setFixedSize(240, 120);
    form.setFont(QFont(u"Tahoma"_s, 8));
    QWidget *control = nullptr;
    if (kind == u"check box") {
        control = new QCheckBox(u"选中"_s, &form);
    } else if (kind == u"radio button") {
        control = new QRadioButton(u"单选"_s, &form);
    } else if (kind == u"combo box") {
        auto *combo = new QComboBox(&form);
        combo->addItem(u"汉字"_s);
        control = combo;
    } else if (kind == u"spin box") {
        control = new QSpinBox(&form);
    } else if (kind == u"slider") {
        control = new QSlider(Qt::Horizontal, &form);
    } else if (kind == u"tool button") {
        auto *button = new QToolButton(&form);
        button->setText(u"速"_s);
        button->setFocusPolicy(Qt::StrongFocus);
        control = button;
    } else if (kind.startsWith(u"page tabs")) {
        auto *pages = new QTabWidget(&form);
        if (kind.endsWith(u"as buttons"))
            pages->setProperty("TabStyle", u"tsButtons"_s);
        pages->addTab(new QWidget, u"汉字区位码"_s);
        pages->addTab(new QWidget, u"关于我们"_s);
        control = pages;
    } else if (kind == u"grid") {
        auto *cells = new QStandardItemModel(2, 2, &form);
        cells->setItem(0, 0, new QStandardItem(u"啊"_s));
        cells->setItem(1, 1, new QStandardItem(u"阿"_s));
        auto *grid = new QTableView(&form);
        grid->setModel(cells);
        grid->setCurrentIndex(cells->index(1, 1));
        control = grid;
    }
    QVERIFY(control);
    control->setGeometry(10, 10, 220, 100);
    auto *skin = new TSkinData(&form);
    skin->setProperty("Active", true);
    skin->setProperty("DisableTag", 99);
    skin->setProperty("SkinControls",
                      u"xcCombo,xcCheckBox,xcRadioButton,xcEdit,xcSpeedButton,xcSpin,xcTab,"
                      u"xcTrackBar,xcPanel"_s);
    skin->setProperty("SkinFormtype", u"sfMainform"_s);
    skin->setProperty("Skin3rd", QStringList{u"QWidget=panel"_s, u"QFrame=panel"_s});
    skin->setProperty("SkinStream", u":/skin/torvelund.skin"_s);
    form.AfterConstruction();
    form.show();
    QVERIFY(QTest::qWaitForWindowExposed(&form));
    QApplication::setActiveWindow(&form);
    QTRY_VERIFY(form.isActiveWindow());
    // A page control's stop is its tab bar.
    QWidget *stop = kind.startsWith(u"page tabs") ? control->findChild<QTabBar *>() : control;
    QVERIFY(TSkinStyle::LookOf(stop) != SkinLook::None);
    QVERIFY(showsTheFocus(stop));
}

QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
