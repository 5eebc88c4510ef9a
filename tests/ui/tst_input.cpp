#include "Unit1.h"
#include "windowfixture.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;

// The program's window, from its own layout and with its own handlers, that
// notes each handler the layout binds as it runs.
class TCountingForm1 : public TForm1
{
    Q_OBJECT

public:
    explicit TCountingForm1(QWidget *parent = nullptr)
        : TForm1(parent)
    {
    }

    Q_INVOKABLE void Button1Click(QObject *Sender)
    {
        handlersRun.append(u"Button1Click"_s);
        TForm1::Button1Click(Sender);
    }
    Q_INVOKABLE void Button2Click(QObject *Sender)
    {
        handlersRun.append(u"Button2Click"_s);
        TForm1::Button2Click(Sender);
    }
    Q_INVOKABLE void Button3Click(QObject *Sender)
    {
        handlersRun.append(u"Button3Click"_s);
        TForm1::Button3Click(Sender);
    }
    Q_INVOKABLE void Button4Click(QObject *Sender)
    {
        handlersRun.append(u"Button4Click"_s);
        TForm1::Button4Click(Sender);
    }
    Q_INVOKABLE void Edit1DblClick(QObject *Sender)
    {
        handlersRun.append(u"Edit1DblClick"_s);
        TForm1::Edit1DblClick(Sender);
    }
    Q_INVOKABLE void Label3Click(QObject *Sender)
    {
        handlersRun.append(u"Label3Click"_s);
        TForm1::Label3Click(Sender);
    }

    QStringList handlersRun;
};

// Stands in for the browser: records every address the program hands out.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void openUrl(const QUrl &url) { urls.append(url); }
};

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
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QStringList>("handlers");
    QTest::addColumn<int>("pages");
    QTest::addColumn<QString>("listing");
    QTest::addColumn<QString>("result");
    QTest::addColumn<bool>("stillOpen");

    const QString listing = u"中(5448)国(2590)"_s;
    const struct
    {
        const char *key;
        Qt::Key code;
        Qt::KeyboardModifiers modifiers;
    } keys[] = {{"Return", Qt::Key_Return, {}}, {"keypad Enter", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto &key : keys) {
        const auto row = [&key](const char *what) -> QByteArray { return QByteArray(key.key) + " on " + what; };
        QTest::newRow(row("Button1 quits").constData())
            << u"Button1"_s << key.code << key.modifiers << QStringList{u"Button1Click"_s} << 0 << QString()
            << QString() << false;
        QTest::newRow(row("Button2 opens one page").constData())
            << u"Button2"_s << key.code << key.modifiers << QStringList{u"Button2Click"_s} << 1 << QString()
            << QString() << true;
        QTest::newRow(row("Button3 lists").constData())
            << u"Button3"_s << key.code << key.modifiers << QStringList{u"Button3Click"_s} << 0 << listing << QString()
            << true;
        QTest::newRow(row("Button4 converts").constData())
            << u"Button4"_s << key.code << key.modifiers << QStringList{u"Button4Click"_s} << 0 << QString() << u"啊"_s
            << true;
        // There is no default button to press.
        QTest::newRow(row("the code box does nothing").constData())
            << u"Edit2"_s << key.code << key.modifiers << QStringList() << 0 << QString() << QString() << true;
    }
}

void TestInput::enterPressesTheFocusedButtonOnly()
{
    QFETCH(QString, focused);
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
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
    QTest::keyClick(window, key, modifiers);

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

    const QString typed = u"中国"_s;
    QTest::newRow("double-click on the banner opens one page")
        << u"Label3"_s << true << QStringList{u"Label3Click"_s} << 1 << typed;
    QTest::newRow("two clicks on the banner open two pages")
        << u"Label3"_s << false << QStringList{u"Label3Click"_s, u"Label3Click"_s} << 2 << typed;
    QTest::newRow("double-click on Button2 opens two pages")
        << u"Button2"_s << true << QStringList{u"Button2Click"_s, u"Button2Click"_s} << 2 << typed;
    QTest::newRow("double-click on Button3 lists twice")
        << u"Button3"_s << true << QStringList{u"Button3Click"_s, u"Button3Click"_s} << 0 << typed;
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

QTEST_MAIN(TestInput)
#include "tst_input.moc"
