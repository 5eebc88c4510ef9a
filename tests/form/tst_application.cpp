/*
 * Tests three things about the application object: how it reports exceptions thrown while a form
 * is built, how it clears the global form pointers it filled, and how its event loop ends when the
 * main form closes. A fresh TApplication is made in init and destroyed in cleanup. Its message box
 * hook records each box's title, text and icon for the tests to compare. TFailingForm reads
 * nextFailure in its constructor, so a test sets that value before calling CreateForm to choose
 * what is thrown.
 */
#include "Application.h"
#include "Exceptions.h"
#include "Form.h"

#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <stdexcept>

using namespace Qt::StringLiterals;

namespace {

// What building the next TFailingForm throws.
enum class Failure { ComponentError, ConvertError, StandardException, NoException, Nothing };
// init resets this to Nothing, so a form built without setting it is made normally.
Failure nextFailure = Failure::Nothing;

} // namespace

// A form whose construction fails the way nextFailure says.
class TFailingForm : public TForm
{
    Q_OBJECT

public:
    explicit TFailingForm(QWidget *parent = nullptr)
        : TForm(parent)
    {
        // The cases throw different kinds: two of the program's exception classes with a message,
        // a standard exception with UTF-8 text, and an int that carries no message.
        switch (nextFailure) {
        case Failure::ComponentError: throw EComponentError(u"The skin :/skin/missing.skin cannot be read"_s);
        case Failure::ConvertError: throw EConvertError(u"''x'' is not a valid integer value"_s);
        case Failure::StandardException: throw std::runtime_error("无法读取皮肤");
        case Failure::NoException: throw 42;
        case Failure::Nothing: break;
        }
    }
};

class TestApplication : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void showsAnyFailureToBuildAFormInTheErrorBox_data();
    void showsAnyFailureToBuildAFormInTheErrorBox();
    void clearsTheFormReferencesItSetWhenItEnds();
    void closingTheMainFormEndsTheRunWhateverElseIsOpen_data();
    void closingTheMainFormEndsTheRunWhateverElseIsOpen();

private:
    // One recorded message box.
    struct Seen
    {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
    };

    std::unique_ptr<TApplication> m_application;
    QList<Seen> m_seen;
};

void TestApplication::init()
{
    nextFailure = Failure::Nothing;
    m_seen.clear();
    // The tests reach this object through the Application global.
    m_application = std::make_unique<TApplication>();
    m_application->SetTitle(u"Probe"_s);
    // Records each box the application builds; the tests compare what is recorded here.
    m_application->SetMessageBoxHook([this](QMessageBox &box) {
        m_seen.append({box.windowTitle(), box.text(), box.icon()});
    });
}

void TestApplication::cleanup()
{
    // Destroying the application also sets the form pointers it filled back to nullptr, which the
    // static pointers in the tests rely on.
    m_application.reset();
}

void TestApplication::showsAnyFailureToBuildAFormInTheErrorBox_data()
{
    QTest::addColumn<Failure>("failure");
    QTest::addColumn<QString>("shown");

    // Each shown text is the exception's message with a full stop added.
    QTest::newRow("layout that does not fit the class")
        << Failure::ComponentError << u"The skin :/skin/missing.skin cannot be read."_s;
    QTest::newRow("another of the program's exceptions")
        << Failure::ConvertError << u"''x'' is not a valid integer value."_s;
    QTest::newRow("standard exception, its UTF-8 text") << Failure::StandardException << u"无法读取皮肤."_s;
    // An exception with no message shows the application's built-in text.
    QTest::newRow("no exception object: the built-in text") << Failure::NoException << u"发生未知错误."_s;
}

// As main() builds its window: whatever the building throws is caught and
// handed to HandleException, never left to std::terminate.
void TestApplication::showsAnyFailureToBuildAFormInTheErrorBox()
{
    QFETCH(Failure, failure);
    QFETCH(QString, shown);

    nextFailure = failure;
    // Static, so the pointer stays valid for the application, which clears it when it is destroyed
    // in cleanup.
    static TFailingForm *form = nullptr;
    try {
        Application->CreateForm(form);
        QFAIL("the form was built");
    } catch (...) {
        // Called with no argument inside catch(...), so it works from the exception currently
        // being handled.
        Application->HandleException();
    }
    // Exactly one box, with the title set in init and the critical icon.
    QCOMPARE(m_seen.size(), 1);
    QCOMPARE(m_seen[0].title, u"Probe"_s);
    QCOMPARE(m_seen[0].text, shown);
    QCOMPARE(m_seen[0].icon, QMessageBox::Critical);
    // Nothing half-built stays behind as the main form.
    QCOMPARE(Application->MainForm(), nullptr);

    // The application runs on: the next form is built and becomes the main one.
    nextFailure = Failure::Nothing;
    // With nextFailure back to Nothing, the same pointer is filled and the form becomes the main
    // one, and no further box appears.
    Application->CreateForm(form);
    QVERIFY(form);
    QCOMPARE(Application->MainForm(), form);
    QCOMPARE(m_seen.size(), 1);
}

// Global form pointers, as the program's Form1.
TFailingForm *FirstForm = nullptr;
TFailingForm *SecondForm = nullptr;
TFailingForm *UnrelatedForm = nullptr;

void TestApplication::clearsTheFormReferencesItSetWhenItEnds()
{
    // The first form created becomes the main form, and the second does not replace it.
    Application->CreateForm(FirstForm);
    Application->CreateForm(SecondForm);
    QVERIFY(FirstForm);
    QVERIFY(SecondForm);
    QCOMPARE(Application->MainForm(), FirstForm);
    // Built directly rather than through CreateForm, so the application never fills UnrelatedForm.
    TFailingForm untouched;
    UnrelatedForm = &untouched;

    // Destroying the application clears every pointer it filled.
    m_application.reset();
    QCOMPARE(FirstForm, nullptr);
    QCOMPARE(SecondForm, nullptr);
    // A pointer it never set stays as it is.
    QCOMPARE(UnrelatedForm, &untouched);
}

void TestApplication::closingTheMainFormEndsTheRunWhateverElseIsOpen_data()
{
    QTest::addColumn<bool>("closeMain");
    QTest::addColumn<int>("exitCode");

    QTest::newRow("the main form: the run ends") << true << 0;
    // Closing a form that is not the main one leaves the loop running until giveUp exits it with
    // 7.
    QTest::newRow("another form: the run goes on") << false << 7;
}

void TestApplication::closingTheMainFormEndsTheRunWhateverElseIsOpen()
{
    QFETCH(bool, closeMain);
    QFETCH(int, exitCode);

    // Static, so they stay valid for the application that clears them at cleanup.
    static TFailingForm *mainForm = nullptr;
    static TFailingForm *otherForm = nullptr;
    Application->CreateForm(mainForm);
    Application->CreateForm(otherForm);
    mainForm->show();
    otherForm->show();
    TForm *const closed = closeMain ? mainForm : otherForm;
    // Queued with the form as context, so the close runs only once exec has started the loop.
    QTimer::singleShot(0, closed, [closed] { closed->close(); });
    // A run that goes on ends here, with a code of its own.
    QTimer giveUp;
    giveUp.setSingleShot(true);
    connect(&giveUp, &QTimer::timeout, [] { QCoreApplication::exit(7); });
    // 5000 ms only bounds the wait if closing the main form fails to end the run; 200 ms is how
    // long the other case waits before counting the run as going on.
    giveUp.start(closeMain ? 5000 : 200);
    QCOMPARE(QCoreApplication::exec(), exitCode);
    // In both cases the closed form ends hidden.
    QVERIFY(!closed->isVisible());
}

// QTEST_MAIN makes a widget application, which the forms and message boxes need.
QTEST_MAIN(TestApplication)
#include "tst_application.moc"
