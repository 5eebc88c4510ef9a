#include "Unit1.h"

#include "ZoneCode.h"
#include "Settings.h"
#include "intparse.h"

TForm1 *Form1 = nullptr;

TForm1::TForm1(QWidget *parent)
    : TForm(parent)
{
    setupUi(this);
    Label4->setText(Settings::MakerSiteName + u' ' + Settings::MakerSiteAddress);
    Label4->adjustSize();
    Label5->setText(Settings::ContactEmail.toString());
    Label5->adjustSize();
}

void TForm1::FormCreate(QObject *Sender)
{
    Q_UNUSED(Sender);
}

void TForm1::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    Close();
}

void TForm1::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
}

void TForm1::Button3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    // One write of the finished listing: the same text as appending entry by
    // entry, without re-laying out the memo per character.
    Memo1->setPlainText(ZoneCodeListing(Edit1->text()));
}

void TForm1::Button4Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    const qint32 code = StrToInt(Edit2->text());
    Edit3->setText(ZoneCodeToChar(static_cast<quint16>(code)));
}

void TForm1::Edit1DblClick(QObject *Sender)
{
    Q_UNUSED(Sender);
    Edit1->clear();
}

void TForm1::Label3Click(QObject *Sender)
{
    Q_UNUSED(Sender);
}

void TForm1::Timer1Timer(QObject *Sender)
{
    Q_UNUSED(Sender);
}
