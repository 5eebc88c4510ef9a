#pragma once

#include <QObject>
#include <QString>

#include <exception>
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

    // Application-wide settings every form relies on: font fallbacks, and the
    // program's icon for each of its windows, made of the images the program
    // keeps under the resource folder ":/icons", each named by its size in
    // pixels (":/icons/32.xpm").
    void Initialize();

    bool MainFormOnTaskBar() const noexcept { return m_mainFormOnTaskBar; }
    // Top-level windows always own their taskbar button here; kept as a setting.
    void SetMainFormOnTaskBar(bool value) noexcept { m_mainFormOnTaskBar = value; }

    // Names the program in error message boxes.
    const QString &Title() const noexcept { return m_title; }
    void SetTitle(const QString &title) { m_title = title; }

    // Creates a form from its stored layout and stores it in reference before
    // its handlers are bound and its OnCreate runs. The first form created is
    // the main form. Throws EComponentError when the layout does not fit T.
    template <class T>
    void CreateForm(T *&reference)
    {
        auto form = std::make_unique<T>();
        reference = form.get();
        TForm *const created = form.get();
        adoptForm(std::move(form));
        finishCreation(created);
    }

    TForm *MainForm() const noexcept { return m_mainForm; }

    // Shows the main form and dispatches events until it closes.
    int Run();

    // The default handler of a failure that left an event handler: a message
    // box (owner the active window, caption Title, error icon, one OK button)
    // with the failure's message, ending in a full stop. The program runs on.
    void HandleException(QObject *sender, const std::exception &error);
    void ShowException(const std::exception &error);

    // Called with the fully built message box in place of showing it modally;
    // tests read what the user would see through it. Empty restores exec().
    using MessageBoxHook = std::function<void(QMessageBox &)>;
    void SetMessageBoxHook(MessageBoxHook hook) { m_messageBoxHook = std::move(hook); }

    // The message as the box shows it: a full stop added unless the text
    // already ends in '.' or a character below it.
    static QString MessageBoxText(const QString &message);

private:
    void adoptForm(std::unique_ptr<TForm> form);
    void finishCreation(TForm *form);

    std::vector<std::unique_ptr<TForm>> m_forms;
    TForm *m_mainForm = nullptr;
    QString m_title;
    bool m_mainFormOnTaskBar = false;
    MessageBoxHook m_messageBoxHook;
};

// The one application object, set while it exists.
extern TApplication *Application;
