/*
 * Tests how TForm binds the handlers a layout names, the click and double-click rules of its
 * controls, its error boxes, and the paste and length rules of its one-line edit. TProbeForm
 * stands in for a stored layout: its constructor gives the form and its children dynamic
 * properties such as OnClick, whose values name Q_INVOKABLE methods, and CreateForm binds them
 * when it builds the form. Each handler appends a tag and the sender's object name to calls, so a
 * test drives the form with simulated input and compares that list. A fresh TApplication is built
 * in init and destroyed in cleanup, which must also clear m_form, the pointer CreateForm filled.
 */
#include "Application.h"
#include "Components.h"
#include "Exceptions.h"
#include "Form.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>

#include <utility>

using namespace Qt::StringLiterals;

// A form whose "layout" is set up by hand: a button, a label and a timer,
// each naming a handler the way a stored layout does.
class TProbeForm : public TForm
{
    Q_OBJECT

public:
    explicit TProbeForm(QWidget *parent = nullptr)
        : TForm(parent)
    {
        // The form's own create handler; the expected create: with nothing after it shows that the
        // form's object name is empty.
        setProperty("OnCreate", u"ProbeCreate"_s);
        button = new QPushButton(u"Go"_s, this);
        button->setObjectName(u"Button"_s);
        // Each handler is looked up by the name in the property; a name the class lacks makes
        // CreateForm throw EComponentError, as the misnamed forms below show.
        button->setProperty("OnClick", u"ButtonClick"_s);
        label = new QLabel(u"Link"_s, this);
        label->setObjectName(u"Label"_s);
        // The controls are placed apart so that a click at one control's centre cannot land on
        // another.
        label->setGeometry(0, 40, 60, 20);
        label->setProperty("OnClick", u"LabelClick"_s);
        label->setProperty("OnDblClick", u"LabelDblClick"_s);
        // A control with only a click handler, and one with only a double-click handler.
        banner = new QLabel(u"Banner"_s, this);
        banner->setObjectName(u"Banner"_s);
        banner->setGeometry(0, 70, 60, 20);
        banner->setProperty("OnClick", u"LabelClick"_s);
        edit = new QLineEdit(u"Text"_s, this);
        edit->setObjectName(u"Edit"_s);
        edit->setGeometry(0, 100, 80, 20);
        edit->setProperty("OnDblClick", u"LabelDblClick"_s);
        // A page that is built when it is first turned to.
        pages = new QTabWidget(this);
        pages->setGeometry(100, 0, 120, 90);
        pages->addTab(new QWidget, u"One"_s);
        // Created without a parent; addTab makes the tab widget its parent.
        page = new QWidget;
        page->setObjectName(u"Page"_s);
        // OnShow is expected each time this page becomes current, not when the window first shows
        // with page One current.
        page->setProperty("OnShow", u"PageShow"_s);
        pages->addTab(page, u"Two"_s);
        timer = new TTimer(this);
        timer->setObjectName(u"Timer"_s);
        // A 10 ms interval lets the tick test see two ticks quickly.
        timer->SetInterval(10);
        timer->setProperty("OnTimer", u"TimerTick"_s);
    }

    // Every handler takes the sender as QObject *, the signature the missing-handler messages
    // name.
    Q_INVOKABLE void ProbeCreate(QObject *Sender) { calls.append(u"create:"_s + Sender->objectName()); }
    Q_INVOKABLE void ButtonClick(QObject *Sender)
    {
        calls.append(u"click:"_s + Sender->objectName());
        // Throws on the next click only, so a test sees one error box and then a normal click.
        if (failNext) {
            failNext = false;
            throw EConvertError(u"''x'' is not a valid integer value"_s);
        }
    }
    Q_INVOKABLE void LabelClick(QObject *Sender) { calls.append(u"label:"_s + Sender->objectName()); }
    Q_INVOKABLE void LabelDblClick(QObject *Sender) { calls.append(u"dbl:"_s + Sender->objectName()); }
    Q_INVOKABLE void TimerTick(QObject *) { ++ticks; }
    Q_INVOKABLE void PageShow(QObject *Sender)
    {
        // Records whether the page is already visible when the handler runs.
        calls.append(u"show:"_s + Sender->objectName() + (page->isVisible() ? u" visible"_s : u" hidden"_s));
    }

    // Pointers to the form's own children, through which the tests reach the controls.
    QPushButton *button = nullptr;
    QLabel *label = nullptr;
    QLabel *banner = nullptr;
    QLineEdit *edit = nullptr;
    QTabWidget *pages = nullptr;
    QWidget *page = nullptr;
    TTimer *timer = nullptr;
    // Every handler appends here in call order, and the tests compare the list whole.
    QStringList calls;
    int ticks = 0;
    // Set by a test and cleared by ButtonClick when it throws.
    bool failNext = false;
};

class TestForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void bindsEveryNamedHandlerAndRunsOnCreateOnce();
    void enterPressesTheFocusedButtonOnce_data();
    void enterPressesTheFocusedButtonOnce();
    void labelClicksOnceOnADoubleClick_data();
    void labelClicksOnceOnADoubleClick();
    void runsOnShowEachTimeAPageIsTurnedTo();
    void rejectsALayoutThatNamesAMissingHandler_data();
    void rejectsALayoutThatNamesAMissingHandler();
    void showsAFailedHandlerInAnErrorBoxAndRunsOn();
    void endsTheMessageWithAFullStopOnlyWhenNeeded_data();
    void endsTheMessageWithAFullStopOnlyWhenNeeded();
    void pasteKeepsItsFirstLine_data();
    void pasteKeepsItsFirstLine();
    void lengthLimitKeepsCharactersWhole_data();
    void lengthLimitKeepsCharactersWhole();

private:
    // Pastes text into the probe form's edit, which holds before with the
    // cursor at cursor, as Ctrl+V does.
    QLineEdit *pasteInto(const QString &before, int cursor, const QString &text);

    // Rebuilt for each test; the tests reach it through the Application global.
    std::unique_ptr<TApplication> m_application;
    // Outlives the application object, which sets it back to nullptr.
    TProbeForm *m_form = nullptr;
};

void TestForm::init()
{
    m_application = std::make_unique<TApplication>();
    m_application->SetTitle(u"Probe"_s);
}

void TestForm::cleanup()
{
    m_application.reset();
    // Destroying the application must null both the Application global and the form pointer it
    // filled, so the next test starts clean.
    QCOMPARE(Application, nullptr);
    QCOMPARE(m_form, nullptr);
}

void TestForm::bindsEveryNamedHandlerAndRunsOnCreateOnce()
{
    // As the first form created, it becomes the main form, and its OnCreate has run once by the
    // time CreateForm returns.
    Application->CreateForm(m_form);
    TProbeForm *const form = m_form;
    QCOMPARE(Application->MainForm(), form);
    QCOMPARE(form->calls, QStringList{u"create:"_s});

    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // A button click, a label click and a label double-click each add one entry; these events are
    // sent straight to the widgets.
    QTest::mouseClick(form->button, Qt::LeftButton);
    QTest::mouseClick(form->label, Qt::LeftButton);
    QTest::mouseDClick(form->label, Qt::LeftButton);
    // A click with the other button, or released outside the label, is no click.
    QTest::mouseClick(form->label, Qt::RightButton);
    QTest::mouseRelease(form->label, Qt::LeftButton, {}, QPoint(-5, -5));
    QCOMPARE(form->calls, (QStringList{u"create:"_s, u"click:Button"_s, u"label:Label"_s, u"dbl:Label"_s}));
    // QTRY_VERIFY spins the event loop until the 10 ms timer has ticked at least twice, or times
    // out.
    QTRY_VERIFY(form->ticks >= 2);
}

void TestForm::enterPressesTheFocusedButtonOnce_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("repeats"); // further presses while the key is held down

    // Return and keypad Enter must press the button exactly as Space does.
    QTest::newRow("Return") << Qt::Key_Return << Qt::KeyboardModifiers() << 0;
    QTest::newRow("Enter on the keypad") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0;
    QTest::newRow("Return held down") << Qt::Key_Return << Qt::KeyboardModifiers() << 3;
    QTest::newRow("Space, Qt's own key for it") << Qt::Key_Space << Qt::KeyboardModifiers() << 0;
}

void TestForm::enterPressesTheFocusedButtonOnce()
{
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, repeats);

    Application->CreateForm(m_form);
    TProbeForm *const form = m_form;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // The window is made active so that the button can take the focus checked just below.
    QApplication::setActiveWindow(form);
    form->button->setFocus(Qt::TabFocusReason);
    QVERIFY(form->button->hasFocus());

    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(form->button, &press);
    for (int i = 0; i < repeats; ++i) {
        // The true marks the press as auto-repeat, as a held key sends, and such presses must not
        // click again.
        QKeyEvent again(QEvent::KeyPress, key, modifiers, QString(), true);
        QApplication::sendEvent(form->button, &again);
    }
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    // The release completes the press, so each row expects exactly one click.
    QApplication::sendEvent(form->button, &release);
    QCOMPARE(form->calls, (QStringList{u"create:"_s, u"click:Button"_s}));
}

void TestForm::labelClicksOnceOnADoubleClick_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<bool>("doubleClick"); // else two clicks further apart
    QTest::addColumn<QStringList>("calls");

    // A label clicks on the first press and gets the double-click on the second, a button clicks
    // on each press, and a control bound to only one of the two gets just that one.
    QTest::newRow("double-click on the label: a click, then the double-click")
        << u"Label"_s << true << QStringList{u"label:Label"_s, u"dbl:Label"_s};
    QTest::newRow("two clicks on the label: two clicks")
        << u"Label"_s << false << QStringList{u"label:Label"_s, u"label:Label"_s};
    QTest::newRow("double-click on the button: each press clicks")
        << u"Button"_s << true << QStringList{u"click:Button"_s, u"click:Button"_s};
    QTest::newRow("double-click where only a click is bound: one click")
        << u"Banner"_s << true << QStringList{u"label:Banner"_s};
    QTest::newRow("double-click where only a double-click is bound: the double-click once")
        << u"Edit"_s << true << QStringList{u"dbl:Edit"_s};
}

void TestForm::labelClicksOnceOnADoubleClick()
{
    QFETCH(QString, control);
    QFETCH(bool, doubleClick);
    QFETCH(QStringList, calls);

    Application->CreateForm(m_form);
    TProbeForm *const form = m_form;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // Discards the create: entry so that only this input shows.
    form->calls.clear();

    // Through the window, as the window system delivers a click: Qt turns a
    // second press soon after the first into the double-click.
    const auto *target = form->findChild<QWidget *>(control);
    // The control's centre in the form's coordinates, as the window-level events need.
    const QPoint at = target->mapTo(form, target->rect().center());
    if (doubleClick) {
        // Sent to the QWindow, so Qt itself turns the second press into a double-click event.
        QTest::mouseDClick(form->windowHandle(), Qt::LeftButton, {}, at);
    } else {
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
        QTest::mouseClick(form->windowHandle(), Qt::LeftButton, {}, at);
    }
    QCOMPARE(form->calls, calls);
}

// Forms whose layout names something the class does not have.
class TMisnamedHandlerForm : public TProbeForm
{
    Q_OBJECT
public:
    explicit TMisnamedHandlerForm(QWidget *parent = nullptr)
        : TProbeForm(parent)
    {
        // ButtonClik names no method of the class, so binding must fail.
        button->setProperty("OnClick", u"ButtonClik"_s);
    }
};

class TMisnamedEventForm : public TProbeForm
{
    Q_OBJECT
public:
    explicit TMisnamedEventForm(QWidget *parent = nullptr)
        : TProbeForm(parent)
    {
        // A button has no OnTimer event, so naming a real handler for it must still fail.
        button->setProperty("OnTimer", u"TimerTick"_s);
    }
};

class TMisnamedCreateForm : public TProbeForm
{
    Q_OBJECT
public:
    explicit TMisnamedCreateForm(QWidget *parent = nullptr)
        : TProbeForm(parent)
    {
        // The class has ProbeCreate but no FormCreate.
        setProperty("OnCreate", u"FormCreate"_s);
    }
};

void TestForm::runsOnShowEachTimeAPageIsTurnedTo()
{
    Application->CreateForm(m_form);
    TProbeForm *const form = m_form;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    // A page that is not the current one is not shown with the window.
    QCOMPARE(form->calls, QStringList{u"create:"_s});
    // setCurrentIndex shows the page at once, so the handler has already run when it returns.
    form->pages->setCurrentIndex(1);
    // Run as the page becomes visible, before it is painted.
    QCOMPARE(form->calls, (QStringList{u"create:"_s, u"show:Page visible"_s}));
    // Leaving the page and coming back shows it again and runs OnShow a second time.
    form->pages->setCurrentIndex(0);
    form->pages->setCurrentIndex(1);
    QCOMPARE(form->calls, (QStringList{u"create:"_s, u"show:Page visible"_s, u"show:Page visible"_s}));
}

void TestForm::rejectsALayoutThatNamesAMissingHandler_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("message");

    QTest::newRow("misspelt click handler")
        << 0 << u"TMisnamedHandlerForm has no handler ButtonClik(QObject *) for OnClick of Button"_s;
    // Only the first message.size() characters of the error are compared, so whatever follows
    // these words does not matter.
    QTest::newRow("event the control does not have") << 1 << u"Button has no event OnTimer to bind TimerTick to"_s;
    QTest::newRow("missing create handler")
        << 2 << u"TMisnamedCreateForm has no handler FormCreate(QObject *) for OnCreate of "_s;
}

void TestForm::rejectsALayoutThatNamesAMissingHandler()
{
    QFETCH(int, kind);
    QFETCH(QString, message);
    // The references outlive the application object, which clears them.
    try {
        if (kind == 0) {
            // One static pointer per class, since CreateForm fills a pointer of the form's own
            // type; static so that it outlives the application that clears it.
            static TMisnamedHandlerForm *form = nullptr;
            Application->CreateForm(form);
        } else if (kind == 1) {
            static TMisnamedEventForm *form = nullptr;
            Application->CreateForm(form);
        } else {
            static TMisnamedCreateForm *form = nullptr;
            Application->CreateForm(form);
        }
        QFAIL("the layout was accepted");
    } catch (const EComponentError &error) {
        // Only EComponentError is caught here, and any other exception escapes this block.
        QCOMPARE(error.Message().left(message.size()), message);
    }
}

void TestForm::showsAFailedHandlerInAnErrorBoxAndRunsOn()
{
    Application->CreateForm(m_form);
    TProbeForm *const form = m_form;
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form));
    QApplication::setActiveWindow(form);

    struct Seen
    {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QMessageBox::StandardButtons buttons;
        Qt::TextFormat format = Qt::AutoText;
        QWidget *owner = nullptr;
    };
    QList<Seen> seen;
    // Records the buttons, text format and parent as well, which the box must have: OK only, plain
    // text, and the form as its owner.
    Application->SetMessageBoxHook([&seen](QMessageBox &box) {
        seen.append(
            {box.windowTitle(), box.text(), box.icon(), box.standardButtons(), box.textFormat(), box.parentWidget()});
    });

    form->failNext = true;
    // The handler throws, and the click still returns normally, with the error shown in a box.
    QTest::mouseClick(form->button, Qt::LeftButton);
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen[0].title, u"Probe"_s);
    QCOMPARE(seen[0].text, u"''x'' is not a valid integer value."_s);
    QCOMPARE(seen[0].icon, QMessageBox::Critical);
    QCOMPARE(seen[0].buttons, QMessageBox::StandardButtons(QMessageBox::Ok));
    QCOMPARE(seen[0].format, Qt::PlainText);
    QCOMPARE(seen[0].owner, form);

    // The program runs on: the next click reaches the handler normally.
    QTest::mouseClick(form->button, Qt::LeftButton);
    // The first throw cleared failNext, so this click adds no box and the handler has now run
    // twice.
    QCOMPARE(seen.size(), 1);
    QCOMPARE(form->calls.count(u"click:Button"_s), 2);
}

void TestForm::endsTheMessageWithAFullStopOnlyWhenNeeded_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");

    // A full stop is added only after a last character whose code is above the full stop's 0x2E:
    // '/' 0x2F gets one, '-' 0x2D and '!' 0x21 do not, and a full stop itself is kept.
    QTest::newRow("letter") << u"bad value"_s << u"bad value."_s;
    QTest::newRow("already a full stop") << u"bad value."_s << u"bad value."_s;
    QTest::newRow("hyphen is below the full stop") << u"bad -"_s << u"bad -"_s;
    QTest::newRow("exclamation is below the full stop") << u"bad!"_s << u"bad!"_s;
    QTest::newRow("slash is above the full stop") << u"bad/"_s << u"bad/."_s;
    QTest::newRow("Chinese") << u"错误"_s << u"错误."_s;
    // An empty message gets no full stop.
    QTest::newRow("empty stays empty") << QString() << QString();
}

void TestForm::endsTheMessageWithAFullStopOnlyWhenNeeded()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    // MessageBoxText is static, so it is checked without any form or box.
    QCOMPARE(TApplication::MessageBoxText(message), shown);
}

QLineEdit *TestForm::pasteInto(const QString &before, int cursor, const QString &text)
{
    // The form is built and shown on the first paste only, and later calls reuse it.
    if (!m_form) {
        Application->CreateForm(m_form);
        m_form->show();
        if (!QTest::qWaitForWindowExposed(m_form))
            qFatal("the probe form never showed");
    }
    QLineEdit *edit = m_form->edit;
    // The old text and cursor are set directly, so each row starts from its own state.
    edit->setText(before);
    edit->setCursorPosition(cursor);
    edit->setFocus();
    // The text goes through the clipboard and the Paste key sequence, the edit's own paste path.
    QGuiApplication::clipboard()->setText(text);
    QTest::keySequence(edit, QKeySequence::Paste);
    return edit;
}

void TestForm::pasteKeepsItsFirstLine_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<int>("cursor");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("cursorAfter");

    // As the one-line edit of the system these layouts come from: the paste
    // up to its first line break, whichever of Unicode's it is.
    const std::pair<const char *, QString> breaks[] = {
        {"CR LF", u"\r\n"_s},
        {"LF", u"\n"_s},
        {"CR", u"\r"_s},
        {"VT", u"\v"_s},
        {"FF", u"\f"_s},
        {"NEL", u"\u0085"_s},
        {"line separator", u"\u2028"_s},
        {"paragraph separator", u"\u2029"_s},
    };
    // Each row pastes 中, a break, then 国, a tab and 啊; only 中 is kept, with the cursor after it at
    // 1.
    for (const auto &[name, lineBreak] : breaks)
        QTest::addRow("%s ends it", name) << QString() << 0 << u"中"_s + lineBreak + u"国\t啊"_s << u"中"_s << 1;
    // Nothing comes before the break, so the edit keeps ab with the cursor where it was.
    QTest::newRow("a break first pastes nothing") << u"ab"_s << 1 << u"\r\n国"_s << u"ab"_s << 1;
    // The first line goes in at the cursor: a, then 中, then b, with the cursor at 2.
    QTest::newRow("the text after the cursor stays") << u"ab"_s << 1 << u"中\n国"_s << u"a中b"_s << 2;
    // A tab is no line break: kept, as the system's edit keeps it.
    QTest::newRow("a tab stays") << QString() << 0 << u"中\t啊"_s << u"中\t啊"_s << 3;
    // U+FDD0 and U+FDD1 are removed and the rest joined into 中国, with the cursor at 2.
    QTest::newRow("Qt's frame markers go") << QString() << 0 << u"中\uFDD0国\uFDD1"_s << u"中国"_s << 2;
}

void TestForm::pasteKeepsItsFirstLine()
{
    QFETCH(QString, before);
    QFETCH(int, cursor);
    QFETCH(QString, pasted);
    QFETCH(QString, after);
    QFETCH(int, cursorAfter);

    const QLineEdit *edit = pasteInto(before, cursor, pasted);
    QCOMPARE(edit->text(), after);
    QCOMPARE(edit->cursorPosition(), cursorAfter);
}

void TestForm::lengthLimitKeepsCharactersWhole_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("after");

    // The limit is 5 UTF-16 units; 𠀀 (U+20000) takes two.
    QTest::newRow("room for half a pair: none of it") << u"啊啊啊啊"_s << u"\U00020000"_s << u"啊啊啊啊"_s;
    // Three units plus the two of the pair make exactly five, so the whole pair fits.
    QTest::newRow("room for the pair: all of it") << u"啊啊啊"_s << u"\U00020000"_s << u"啊啊啊\U00020000"_s;
    // After a the text holds four units, leaving one that the pair cannot use; the paste stops
    // there, so b is dropped too even though one unit would fit it.
    QTest::newRow("what fits before the pair goes in") << u"啊啊啊"_s << u"a\U00020000b"_s << u"啊啊啊a"_s;
    // The lone D800 between a and b is dropped and the rest is kept.
    QTest::newRow("a lone surrogate never stays") << QString() << (u"a"_s + QChar(0xD800) + u"b"_s) << u"ab"_s;
}

void TestForm::lengthLimitKeepsCharactersWhole()
{
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, after);

    // Built here so that the limit is set before the paste; pasteInto then finds m_form set and
    // does not build it again.
    Application->CreateForm(m_form);
    m_form->edit->setMaxLength(5);
    const QLineEdit *edit = pasteInto(before, int(before.size()), pasted);
    QCOMPARE(edit->text(), after);
    // The cursor ends after what was kept, which is the end of the text.
    QCOMPARE(edit->cursorPosition(), after.size());
}

QTEST_MAIN(TestForm)
#include "tst_form.moc"
