#include "Unit1.h"
#include "WindowFixture.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

// Keys and clicks as the window system delivers them: through the window, to
// whatever has the focus or lies under the pointer.
class TestInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void enterPressesTheFocusedButtonOnly_data();
    void enterPressesTheFocusedButtonOnly();
    void doubleClickClicksALabelOnceAndAButtonTwice_data();
    void doubleClickClicksALabelOnceAndAButtonTwice();
    void pastedTextIsListedWithNoEntryBroken_data();
    void pastedTextIsListedWithNoEntryBroken();

private:
    template <class T>
    T *control(const char *name) const
    {
        T *found = m_form->findChild<T *>(QString::fromLatin1(name));
        if (!found)
            qFatal("no control %s", name);
        return found;
    }

    WindowFixture m_program;
    TCountingForm1 *m_form = nullptr;
    UrlRecorder m_browser;
};

void TestInput::init()
{
    m_program.start();
    m_program.createWindow(m_form);
    QDesktopServices::setUrlHandler(u"http"_s, &m_browser, "openUrl");
    m_browser.urls.clear();
    QVERIFY(m_program.showWindow());
}

void TestInput::cleanup()
{
    QDesktopServices::unsetUrlHandler(u"http"_s);
    m_program.stop();
    m_form = nullptr;
}

void TestInput::enterPressesTheFocusedButtonOnly_data()
{
    QTest::addColumn<QString>("focused");
    QTest::addColumn<QStringList>("handlers");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("stillOpen");

    // Return on each control that takes the focus; which keys count as Enter
    // (the keypad's too), and that a held key presses once, is TForm's rule
    // (tests/form/tst_form.cpp).
    QTest::newRow("Button1 quits") << u"Button1"_s << QStringList{u"Button1Click"_s} << 0 << QString() << QString()
                                   << false;
    QTest::newRow("Button2 opens one page")
        << u"Button2"_s << QStringList{u"Button2Click"_s} << 1 << QString() << QString() << true;
    QTest::newRow("Button3 lists") << u"Button3"_s << QStringList{u"Button3Click"_s} << 0 << u"中(5448)国(2590)"_s
                                   << QString() << true;
    QTest::newRow("Button4 converts") << u"Button4"_s << QStringList{u"Button4Click"_s} << 0 << QString() << u"啊"_s
                                      << true;
    // There is no default button to press.
    QTest::newRow("the code box does nothing") << u"Edit2"_s << QStringList() << 0 << QString() << QString() << true;
}

void TestInput::enterPressesTheFocusedButtonOnly()
{
    QFETCH(QString, focused);
    QFETCH(QStringList, handlers);
    QFETCH(int, pages);
    QFETCH(QString, listing);
    QFETCH(QString, result);
    QFETCH(bool, stillOpen);

    QWindow *window = m_form->windowHandle();
    auto *code = control<QLineEdit>("Edit2");
    code->setFocus(Qt::TabFocusReason);
    QTest::keyClicks(code, u"1601"_s);
    QCOMPARE(code->text(), u"1601"_s);

    auto *target = m_form->findChild<QWidget *>(focused);
    target->setFocus(Qt::TabFocusReason);
    QVERIFY(target->hasFocus());
    QTest::keyClick(window, Qt::Key_Return);

    QCOMPARE(m_form->handlersRun, handlers);
    QCOMPARE(m_browser.urls.size(), pages);
    QCOMPARE(control<QPlainTextEdit>("Memo1")->toPlainText(), listing);
    QCOMPARE(control<QLineEdit>("Edit3")->text(), result);
    QCOMPARE(m_form->isVisible(), stillOpen);
    QCOMPARE(m_program.boxTexts(), QStringList());
}

void TestInput::doubleClickClicksALabelOnceAndAButtonTwice_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<bool>("doubleClick"); // else two single clicks
    QTest::addColumn<QStringList>("handlers");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("characters"); // what Edit1 holds after

    // What a double-click does on a control with only a click handler or
    // only a double-click handler, on a button, and two clicks, is TForm's
    // rule (tests/form/tst_form.cpp); here, that the window's controls are
    // bound that way.
    QTest::newRow("double-click on the banner opens one page")
        << u"Label3"_s << true << QStringList{u"Label3Click"_s} << 1 << u"中国"_s;
    QTest::newRow("double-click on Edit1 empties it once")
        << u"Edit1"_s << true << QStringList{u"Edit1DblClick"_s} << 0 << QString();
}

void TestInput::doubleClickClicksALabelOnceAndAButtonTwice()
{
    QFETCH(QString, target);
    QFETCH(bool, doubleClick);
    QFETCH(QStringList, handlers);
    QFETCH(int, pages);
    QFETCH(QString, characters);

    // The banner at its full width, so that it does not grow under the pointer.
    QTRY_COMPARE(control<QLabel>("Label3")->text(), u"Zelvo"_s);
    const auto *clicked = m_form->findChild<QWidget *>(target);
    const QPoint at = clicked->mapTo(m_form, clicked->rect().center());
    // Press, release, then a second press soon after, which Qt delivers as
    // the double-click, and its release.
    QWindow *window = m_form->windowHandle();
    if (doubleClick) {
        QTest::mouseDClick(window, Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
        QTest::mouseClick(window, Qt::LeftButton, {}, at);
    }

    QCOMPARE(m_form->handlersRun, handlers);
    QCOMPARE(m_browser.urls.size(), pages);
    QCOMPARE(control<QLineEdit>("Edit1")->text(), characters);
    QCOMPARE(m_program.boxTexts(), QStringList());
}

void TestInput::pastedTextIsListedWithNoEntryBroken_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("listing");

    // What one-line edits keep is TForm's rule (tests/form/tst_form.cpp);
    // here, that the window's character box keeps it, and the listing shows it.
    QTest::newRow("a line break ends the paste") << QString() << u"中\r\n国\t啊"_s << u"中(5448)"_s;
    QTest::newRow("a tab is listed with no code") << QString() << u"中\t啊"_s << u"中(5448)\t(无)啊(1601)"_s;
    QTest::newRow("the 255-unit limit keeps 𠀀 out whole")
        << QString(254, u'啊') << u"\U00020000"_s << u"啊(1601)"_s.repeated(254);
}

void TestInput::pastedTextIsListedWithNoEntryBroken()
{
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, listing);

    auto *characters = control<QLineEdit>("Edit1");
    characters->setText(before);
    // Clicked into, not tabbed to (which would select all): the cursor at the end.
    characters->setFocus(Qt::MouseFocusReason);
    characters->end(false);
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keySequence(m_form->windowHandle(), QKeySequence::Paste);
    QTest::mouseClick(control<QPushButton>("Button3"), Qt::LeftButton);

    const auto *memo = control<QPlainTextEdit>("Memo1");
    QCOMPARE(memo->toPlainText(), listing);
    // One paragraph with no line break in it: entries break only where the
    // memo's width wraps them.
    QCOMPARE(memo->document()->blockCount(), 1);
    QVERIFY(!memo->toPlainText().contains(QChar::LineSeparator));
    QCOMPARE(m_program.boxTexts(), QStringList());
}

QTEST_MAIN(TestInput)
#include "tst_input.moc"
