#include "Unit1.h"
#include "Application.h"
#include "Form.h"
#include "SkinFrame.h"
#include "WindowFixture.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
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
    void drawsEachControlOfTheWindowInTheProgramsSkin_data();
    void drawsEachControlOfTheWindowInTheProgramsSkin();
    void captionButtonsMinimiseAndCloseTheWindow_data();
    void captionButtonsMinimiseAndCloseTheWindow();
    void captionFollowsTheWindowTitle();
    void skinsTheErrorMessageBox();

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

void TestSkin::drawsEachControlOfTheWindowInTheProgramsSkin_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("look");

    QTest::newRow("Button1 as a button") << u"Button1"_s << u"button"_s;
    QTest::newRow("Button2 as a button") << u"Button2"_s << u"button"_s;
    QTest::newRow("Button3 as a button") << u"Button3"_s << u"button"_s;
    QTest::newRow("Button4 as a button") << u"Button4"_s << u"button"_s;
    QTest::newRow("Edit1 as an edit") << u"Edit1"_s << u"edit"_s;
    QTest::newRow("Edit2 as an edit") << u"Edit2"_s << u"edit"_s;
    QTest::newRow("Edit3 as an edit") << u"Edit3"_s << u"edit"_s;
    QTest::newRow("Memo1 as an edit") << u"Memo1"_s << u"edit"_s;
    QTest::newRow("PageControl1 with its tabs as buttons") << u"PageControl1"_s << u"tabbuttons"_s;
    QTest::newRow("StatusBar1 as a status bar") << u"StatusBar1"_s << u"statusbar"_s;
}

void TestSkin::drawsEachControlOfTheWindowInTheProgramsSkin()
{
    QFETCH(QString, control);
    QFETCH(QString, look);

    // The same layout on a form that never loads it: no skin, Qt's own look.
    QImage own;
    {
        TForm plain;
        Ui::TForm1 layout;
        layout.setupUi(&plain);
        plain.show();
        QVERIFY(QTest::qWaitForWindowExposed(&plain));
        own = lookOf(&plain, control);
    }
    QVERIFY(!own.isNull());

    m_program.createWindow();
    QVERIFY(m_program.showWindow());
    QCOMPARE(Form1->findChild<QWidget *>(control)->property("skin").toString(), look);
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
        QCOMPARE(ok->property("skin").toString(), u"button"_s);
        // The frame's caption button closes the box like its OK button.
        QTest::mouseClick(box.findChild<TSkinCaptionButton *>(u"SkinClose"_s), Qt::LeftButton);
        QTRY_VERIFY(!box.isVisible());
    });
    auto *edit2 = Form1->findChild<QLineEdit *>(u"Edit2"_s);
    QTest::keyClicks(edit2, u"abc"_s);
    QTest::mouseClick(Form1->findChild<QPushButton *>(u"Button4"_s), Qt::LeftButton);
    QCOMPARE(m_program.boxes().size(), 1);
}

QTEST_MAIN(TestSkin)
#include "tst_skin.moc"
