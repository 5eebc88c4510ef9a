#pragma once

// The main window. Its controls, their settings and the names of their event
// handlers live in the stored layout Unit1.ui; TApplication::CreateForm builds
// the window from it and TForm binds each named handler to the method of the
// same name below.
//
// Data flow (docs/architecture.md has the road of every action): a click
// reaches a handler on the GUI thread; the handler reads the controls, calls
// core/ (ZoneCodeListing, which looks each UTF-16 unit up in the GB 2312
// table; ZoneCodeToChar, through code page 936) and writes the result back
// into the controls. Nothing is queued. Between clicks the window keeps only
// what its controls show and the globals below (SoftId, BannerTick). A
// failure (a code that is not a number) is thrown, caught where TForm invoked
// the handler and shown by TApplication::HandleException.
//
// The third page, the code table (TabSheet3, 区位码表), is empty until it is
// first shown: TabSheet3Show then builds TCodeTablePage (CodeTablePage.h) in
// it, which keeps its own state (the zone, the chosen cell) for the rest of
// the run and appends double-clicked characters to Edit1.

#include "Form.h"
#include "ui_Unit1.h"

#include <QString>
#include <QStringView>
#include <QUrl>

class TCodeTablePage;

class TForm1 : public TForm, private Ui::TForm1
{
    Q_OBJECT

public:
    explicit TForm1(QWidget *parent = nullptr);

    // Handlers named by the layout.
    Q_INVOKABLE void FormCreate(QObject *Sender);
    Q_INVOKABLE void Button1Click(QObject *Sender);
    Q_INVOKABLE void Button2Click(QObject *Sender);
    Q_INVOKABLE void Button3Click(QObject *Sender);
    Q_INVOKABLE void Button4Click(QObject *Sender);
    Q_INVOKABLE void Edit1DblClick(QObject *Sender);
    Q_INVOKABLE void Label3Click(QObject *Sender);
    Q_INVOKABLE void TabSheet3Show(QObject *Sender);
    Q_INVOKABLE void Timer1Timer(QObject *Sender);

private:
    // http://<host>/?qq=<SoftId><version>
    QUrl linkTo(QStringView host) const;

    // The code table page, built when TabSheet3 is first shown.
    TCodeTablePage *m_codeTablePage = nullptr;
};

// The main window, once TApplication::CreateForm has made it.
extern TForm1 *Form1;

// The program's identifier, carried in the query of both web links; set by
// FormCreate.
extern QString SoftId;

// Timer ticks since start-up; the banner shows that many characters of its
// text. Never reset.
extern qint32 BannerTick;
