#pragma once

#include "ComponentError.h"

#include <QHash>
#include <QMetaMethod>
#include <QPointer>
#include <QString>
#include <QWidget>

// A window built from a stored layout. The layout names its event handlers as
// dynamic properties ("OnClick" = "Button3Click" on a button, "OnCreate" on the
// form); AfterConstruction looks each name up in the derived class's
// meta-object as a method taking the sender (QObject *), connects it, and
// fails loudly on a name it cannot find. Form-wide settings come the same way:
// "BorderStyle" ("bsSingle" fixes the size), "BorderIcons" (a comma list of
// biSystemMenu, biMinimize, biMaximize) and "Position" ("poDesktopCenter").
// Every component of the layout gets TComponent::Loaded() once the
// whole layout is read, before the handlers are bound.
//
// Input follows the platform these layouts come from rather than Qt's
// defaults outside dialogs: Enter and Return press the focused push button;
// a control without a click of its own (a label) gets OnClick on the
// release of a single press only, so a double-click is one click and, if the
// layout names one, one OnDblClick; a one-line edit keeps the first line of
// what is pasted, and whole characters (OneLineValidator). A control's OnShow
// runs each time it becomes visible (a page when it is turned to), before it
// is painted.
//
// A screen reader meets the form as a frame named by its caption, without
// the controls the layout hides (Accessibility.h); scroll bars are named by
// their direction.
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

    void SetCaption(const QString &caption) { setWindowTitle(caption); }

    void Close() { close(); }

    // Places a form whose Position asks for it in the middle of its screen the
    // first time it is shown.
    void setVisible(bool visible) override;

Q_SIGNALS:
    // Emitted inside the block that caught what a handler threw, so that a
    // receiver connected directly can still read the failure (the
    // application object shows it: TApplication::HandleException). Nothing
    // a handler throws goes further.
    void HandlerFailed();
    // The form has closed: its close was accepted.
    void Closed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void applyFormSettings();
    void finishLoading();
    void bindHandlers();
    QMetaMethod findHandler(QObject *source, const QByteArray &event, const QString &name) const;
    void invokeHandler(const QMetaMethod &handler, QObject *sender);

    QHash<QObject *, QMetaMethod> m_clickHandlers;
    QHash<QObject *, QMetaMethod> m_doubleClickHandlers;
    QHash<QObject *, QMetaMethod> m_showHandlers;
    // The control whose last press was the second of a double-click: its
    // release clicks nothing.
    QPointer<QObject> m_doubleClicked;
    QMetaMethod m_createHandler;
    bool m_centreOnShow = false;
};
