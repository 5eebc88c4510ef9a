#include "Application.h"

#include "Exceptions.h"
#include "Form.h"
#include "PlatformTexts.h"

#include <QApplication>
#include <QFont>
#include <QMessageBox>

#include <exception>

using namespace Qt::StringLiterals;

TApplication *Application = nullptr;

TApplication::TApplication(QObject *parent)
    : QObject(parent)
{
    Q_ASSERT_X(qApp, "TApplication", "construct the QApplication first");
    Q_ASSERT_X(!Application, "TApplication", "there is only one application object");
    Application = this;
}

TApplication::~TApplication()
{
    // Forms go first, newest first, while the application object they may
    // still call into exists.
    while (!m_forms.empty())
        m_forms.pop_back();
    for (const auto &clear : m_references)
        clear();
    Application = nullptr;
}

void TApplication::Initialize()
{
    // Layouts ask for Tahoma, which Linux desktops rarely have (where it is
    // installed, as on Windows, these are never consulted). DejaVu Sans is
    // the sans face of Tahoma's proportions that fontconfig itself would
    // choose; Noto Sans CJK SC makes the Chinese texts take their Simplified
    // Chinese forms, where fontconfig's own fallback for Han may pick another
    // region's (Noto Sans CJK JP's 们 and 关). Every other face, and every
    // other system, is left to fontconfig's fallback: each substitute more
    // costs start-up time looking it up (docs/skin.md).
    QFont::insertSubstitutions(u"Tahoma"_s, {u"DejaVu Sans"_s, u"Noto Sans CJK SC"_s});
}

void TApplication::adoptForm(std::unique_ptr<TForm> form)
{
    // What the form's handlers throw is shown inside the block that caught it.
    connect(form.get(), &TForm::HandlerFailed, this, &TApplication::HandleException, Qt::DirectConnection);
    if (!m_mainForm) {
        m_mainForm = form.get();
        // Closing the main form ends the program, whatever else is open.
        connect(m_mainForm, &TForm::Closed, this, &QCoreApplication::quit);
    }
    m_forms.push_back(std::move(form));
}

void TApplication::finishCreation(TForm *form)
{
    form->AfterConstruction();
}

int TApplication::Run()
{
    if (!m_mainForm)
        return 0;
    m_mainForm->show();
    return QApplication::exec();
}

QString TApplication::MessageBoxText(const QString &message)
{
    if (!message.isEmpty() && message.back() > u'.')
        return message + u'.';
    return message;
}

QString TApplication::CurrentExceptionMessage()
{
    if (!std::current_exception())
        return {};
    try {
        throw;
    } catch (const Exception &error) {
        return error.Message();
    } catch (const std::exception &error) {
        return QString::fromUtf8(error.what());
    } catch (...) {
        return PlatformTexts::UnknownError.toString();
    }
}

void TApplication::HandleException()
{
    QMessageBox box(QMessageBox::Critical, m_title, MessageBoxText(CurrentExceptionMessage()), QMessageBox::Ok,
                    QApplication::activeWindow());
    // The message may quote what the user typed: never let it turn into markup.
    box.setTextFormat(Qt::PlainText);
    showMessageBox(box);
}

void TApplication::ShowMessage(const QString &message)
{
    QMessageBox box(QMessageBox::Warning, m_title, message, QMessageBox::Ok, QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    // What the box says is there to be copied (an address to paste into a
    // browser by hand), with the mouse or the keyboard.
    box.setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    showMessageBox(box);
}

void TApplication::showMessageBox(QMessageBox &box)
{
    if (m_messageBoxHook)
        m_messageBoxHook(box);
    else
        box.exec();
}
