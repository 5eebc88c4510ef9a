#pragma once

#include "ComponentError.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class QMessageBox;
class TForm;

// The application object: owns the program's forms, runs the message loop,
// and is the one place where failures meet the user. Construct it once, after
// the QApplication; it is reachable as the global Application.
class TApplication : public QObject
{
    Q_OBJECT

public:
    explicit TApplication(QObject *parent = nullptr);
    ~TApplication() override;

    // Application-wide settings every form relies on: font fallbacks for the
    // faces stored layouts ask for.
    void Initialize();

    // Kept because the program's start-up sets it; it has no effect here, as
    // every top-level window owns its taskbar button on these desktops.
    void SetMainFormOnTaskBar(bool) noexcept {}

    // Names the program in error message boxes.
    void SetTitle(const QString &title) { m_title = title; }

    // Creates a form from its stored layout and stores it in reference before
    // its handlers are bound and its OnCreate runs; the application object
    // sets reference back to nullptr when it ends, so reference must outlive
    // it (the program's global form pointers do). The first form created is
    // the main form: closing it ends the program. What the form's handlers
    // throw goes to HandleException. Throws EComponentError when the layout
    // does not fit T, and whatever building the form throws.
    template <class T>
    void CreateForm(T *&reference)
    {
        auto form = std::make_unique<T>();
        reference = form.get();
        m_references.push_back([&reference] { reference = nullptr; });
        TForm *const created = form.get();
        adoptForm(std::move(form));
        finishCreation(created);
    }

    TForm *MainForm() const noexcept { return m_mainForm; }

    // Shows the main form and dispatches events until it closes.
    int Run();

    // The default handler of a failure, called inside the block that caught
    // it (a failed event handler, or a form that could not be built): a
    // message box (owner the active window, caption the title, error icon,
    // one OK button) with CurrentExceptionMessage(), ending in a full stop.
    void HandleException();

    // A message box for what the user has to do by hand because the program
    // could not (a web address the desktop did not open): owner the active
    // window, caption the title, warning icon, one OK button, and a text the
    // user can select and copy, shown as given.
    void ShowMessage(const QString &message);

    // The message of the failure being handled, called inside the block that
    // caught it: an Exception's Message(), another std::exception's what(),
    // and a built-in text for anything else.
    static QString CurrentExceptionMessage();

    // Called with the fully built message box in place of showing it modally;
    // tests read what the user would see through it. Empty restores exec().
    using MessageBoxHook = std::function<void(QMessageBox &)>;
    void SetMessageBoxHook(MessageBoxHook hook) { m_messageBoxHook = std::move(hook); }

    // The message as the box shows it: a full stop added unless the text
    // already ends in '.' or a character below it.
    static QString MessageBoxText(const QString &message);

private:
    void adoptForm(std::unique_ptr<TForm> form);
    // Shows box modally, or hands it to the hook.
    void showMessageBox(QMessageBox &box);
    void finishCreation(TForm *form);

    std::vector<std::unique_ptr<TForm>> m_forms;
    // Each sets a reference CreateForm stored a form in back to nullptr.
    std::vector<std::function<void()>> m_references;
    TForm *m_mainForm = nullptr;
    QString m_title;
    MessageBoxHook m_messageBoxHook;
};

// The one application object, set while it exists.
extern TApplication *Application;
