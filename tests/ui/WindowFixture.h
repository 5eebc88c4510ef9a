#pragma once

#include "Unit1.h"
#include "Application.h"
#include "Startup.h"

#include <QAbstractButton>
#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTranslator>
#include <QUrl>

#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

// The program as main() starts it, once for each test function of a window
// test: the application object, prepared by the program's own start-up
// routine, and the main window built from its stored layout. stop() (or the
// fixture's end) puts the program's globals back as a fresh process has them,
// so that no test sees what the one before it left.
//
//     void init() { m_program.start(); m_program.createWindow(); QVERIFY(m_program.showWindow()); }
//     void cleanup() { m_program.stop(); }
class WindowFixture
{
public:
    // A message box the program showed, as the user would have read it.
    struct Box
    {
        QString title, text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        // What the buttons read, and whether the text can be selected.
        QStringList buttons;
        Qt::TextInteractionFlags interaction;
    };

    enum class MessageBoxes { Capture, Show };

    WindowFixture() = default;
    WindowFixture(const WindowFixture &) = delete;
    WindowFixture &operator=(const WindowFixture &) = delete;
    ~WindowFixture() { stop(); }

    // Creates the application object and runs the start-up routine on it.
    // Captured message boxes are recorded in boxes() instead of shown.
    void start(MessageBoxes messageBoxes = MessageBoxes::Capture)
    {
        stop();
        m_application = std::make_unique<TApplication>();
        PrepareApplication(m_qtTexts);
        if (messageBoxes == MessageBoxes::Capture) {
            Application->SetMessageBoxHook([this](QMessageBox &box) { record(box); });
        }
    }

    // From now on each message box the program opens is recorded in boxes(),
    // shown on screen (not modally: the test goes on) and handed to look once
    // it is exposed, for a test that looks at the box itself.
    void lookAtMessageBoxes(std::function<void(QMessageBox &)> look)
    {
        Application->SetMessageBoxHook([this, look = std::move(look)](QMessageBox &box) {
            record(box);
            box.show();
            QVERIFY(QTest::qWaitForWindowExposed(&box));
            look(box);
        });
    }

    // Builds the main window from its layout into Form1, as main() does.
    void createWindow() { Application->CreateForm(Form1); }
    // The same with a class derived from the window's, stored in window as
    // well as in Form1. window must outlive the application object, which
    // clears it when it ends: a member of the test, not a local.
    template <class T>
    void createWindow(T *&window)
    {
        static_assert(std::is_base_of_v<TForm1, T>);
        Application->CreateForm(window);
        Form1 = window;
    }

    // Shows the main window and makes it the active one; false if it never
    // reached the screen.
    [[nodiscard]] bool showWindow()
    {
        Form1->show();
        if (!QTest::qWaitForWindowExposed(Form1))
            return false;
        QApplication::setActiveWindow(Form1);
        return true;
    }

    // Ends the application object with its windows and resets the globals.
    void stop()
    {
        m_application.reset();
        QCoreApplication::removeTranslator(&m_qtTexts);
        Form1 = nullptr;
        SoftId.clear();
        BannerTick = 0;
        m_boxes.clear();
    }

    const QList<Box> &boxes() const noexcept { return m_boxes; }
    // The boxes shown so far, forgotten: a test that expects a box takes it,
    // and a cleanup that finds any other fails.
    QList<Box> takeBoxes() { return std::exchange(m_boxes, {}); }
    // Their texts, for comparisons that print what was shown when they fail.
    QStringList boxTexts() const
    {
        QStringList texts;
        for (const Box &box : m_boxes)
            texts.append(box.text);
        return texts;
    }

private:
    void record(const QMessageBox &box)
    {
        QStringList buttons;
        for (const QAbstractButton *button : box.buttons())
            buttons.append(button->text());
        m_boxes.append({box.windowTitle(), box.text(), box.icon(), buttons, box.textInteractionFlags()});
    }

    // Declared first: the application object may still translate while it ends.
    QTranslator m_qtTexts;
    std::unique_ptr<TApplication> m_application;
    QList<Box> m_boxes;
};

// Stands in for the desktop's browser: records every address the program
// hands out. A test installs it with QDesktopServices::setUrlHandler(scheme,
// &recorder, "openUrl") and removes it again in its cleanup.
class UrlRecorder : public QObject
{
    Q_OBJECT
public:
    QList<QUrl> urls;
public Q_SLOTS:
    void openUrl(const QUrl &url) { urls.append(url); }
};

// An override of the window's handler Name that notes the handler's name in
// handlersRun, then runs the window's own. The layout binds handlers by name
// through the meta-object, so the override is what a click reaches.
#define TORVELUND_COUNTED_HANDLER(Name)                                                                                \
    Q_INVOKABLE void Name(QObject *Sender)                                                                             \
    {                                                                                                                  \
        handlersRun.append(QStringLiteral(#Name));                                                                     \
        TForm1::Name(Sender);                                                                                          \
    }

// The program's window, from its own layout and with its own handlers, that
// notes each handler of its controls as it runs
// (WindowFixture::createWindow(T *&)).
class TCountingForm1 : public TForm1
{
    Q_OBJECT

public:
    using TForm1::TForm1;

    TORVELUND_COUNTED_HANDLER(Button1Click)
    TORVELUND_COUNTED_HANDLER(Button2Click)
    TORVELUND_COUNTED_HANDLER(Button3Click)
    TORVELUND_COUNTED_HANDLER(Button4Click)
    TORVELUND_COUNTED_HANDLER(Edit1DblClick)
    TORVELUND_COUNTED_HANDLER(Label3Click)

    QStringList handlersRun;
};
