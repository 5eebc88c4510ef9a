#pragma once

#include <QHash>
#include <QMetaMethod>
#include <QString>
#include <QWidget>

// A window built from a stored layout. The layout names its event handlers as
// dynamic properties ("OnClick" = "Button3Click" on a button, "OnCreate" on the
// form); AfterConstruction looks each name up in the derived class's
// meta-object as a method taking the sender (QObject *), connects it, and
// fails loudly on a name it cannot find. Form-wide settings come the same way:
// "BorderStyle" ("bsSingle" fixes the size), "BorderIcons" (a comma list of
// biSystemMenu, biMinimize, biMaximize) and "Position" ("poDesktopCenter").
class TForm : public QWidget
{
    Q_OBJECT

public:
    explicit TForm(QWidget *parent = nullptr);
    ~TForm() override;

    // Applies the form settings, binds every handler the layout names and runs
    // OnCreate. Throws EComponentError for a handler the class lacks or an
    // event the control does not have.
    void AfterConstruction();

    QString Caption() const { return windowTitle(); }
    void SetCaption(const QString &caption) { setWindowTitle(caption); }

    void Close() { close(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void applyFormSettings();
    void bindHandlers();
    QMetaMethod findHandler(QObject *source, const QByteArray &event, const QString &name) const;
    void invokeHandler(const QMetaMethod &handler, QObject *sender);

    QHash<QObject *, QMetaMethod> m_clickHandlers;
    QHash<QObject *, QMetaMethod> m_doubleClickHandlers;
    QMetaMethod m_createHandler;
    bool m_centreOnShow = false;
};
