#include "application.h"

#include "exceptions.h"
#include "form.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QFont>
#include <QIcon>
#include <QMessageBox>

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
    Application = nullptr;
}

void TApplication::Initialize()
{
    // Layouts ask for Tahoma, which Linux desktops rarely have: fall back to
    // the common sans faces of the same proportions; Chinese comes from
    // fontconfig's CJK fallback either way.
    QFont::insertSubstitutions(u"Tahoma"_s, {u"DejaVu Sans"_s, u"Liberation Sans"_s, u"Noto Sans"_s,
                                              u"Noto Sans CJK SC"_s, u"WenQuanYi Micro Hei"_s});

    // Each file is named by its size. Qt decodes every file as it is added
    // and hands every size to the window system with each window, so the
    // resources hold only the sizes a caption and taskbar use, up to scale 2;
    // menus and docks take the large renderings from the installed theme.
    QIcon icon;
    for (QDirIterator images(u":/icons"_s, QDir::Files); images.hasNext();) {
        const QFileInfo image(images.next());
        const int side = image.baseName().toInt();
        if (side > 0)
            icon.addFile(image.filePath(), QSize(side, side));
    }
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
}

void TApplication::adoptForm(std::unique_ptr<TForm> form)
{
    if (!m_mainForm)
        m_mainForm = form.get();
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

void TApplication::HandleException(QObject *sender, const std::exception &error)
{
    Q_UNUSED(sender);
    ShowException(error);
}

void TApplication::ShowException(const std::exception &error)
{
    const auto *own = dynamic_cast<const Exception *>(&error);
    const QString message = own ? own->Message() : QString::fromUtf8(error.what());

    QMessageBox box(QMessageBox::Critical, m_title, MessageBoxText(message), QMessageBox::Ok,
                    QApplication::activeWindow());
    // The message may quote what the user typed: never let it turn into markup.
    box.setTextFormat(Qt::PlainText);
    if (m_messageBoxHook)
        m_messageBoxHook(box);
    else
        box.exec();
}
