#include "Unit1.h"

#include "ZoneCode.h"
#include "BuiltInTexts.h"
#include "CodeTablePage.h"
#include "IntParse.h"
#include "Shell.h"

#include <QUrlQuery>

#include <limits>

TForm1 *Form1 = nullptr;
QString SoftId;
qint32 BannerTick = 0;

TForm1::TForm1(QWidget *parent)
    : TForm(parent)
{
    setupUi(this);
    Label4->setText(BuiltInTexts::MakerSiteName + u' ' + BuiltInTexts::MakerSiteAddress);
    Label5->setText(BuiltInTexts::ContactEmail.toString());
}

void TForm1::FormCreate(QObject *Sender)
{
    Q_UNUSED(Sender);
    SoftId = BuiltInTexts::SoftId.toString();
    SetCaption(BuiltInTexts::ApplicationTitle + Edit_SoftVer->text());
    // Measured here, once the skin is installed: measuring polishes a
    // control, and the skin's style would polish it a second time.
    Label4->adjustSize();
    Label5->adjustSize();
}

void TForm1::Button1Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    Close();
}

void TForm1::Button2Click(QObject *Sender)
{
    Q_UNUSED(Sender);
    ShellOpen(linkTo(BuiltInTexts::MakerSiteHost));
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
    ShellOpen(linkTo(BuiltInTexts::QuerySiteHost));
}

void TForm1::TabSheet3Show(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Built on the first visit rather than at start-up, which it would slow
    // for every run that never opens the page.
    if (m_codeTablePage)
        return;
    m_codeTablePage = new TCodeTablePage(Edit1, TabSheet3);
    m_codeTablePage->setGeometry(TabSheet3->rect());
    m_codeTablePage->FollowInTabOrder(PageControl1);
    m_codeTablePage->show();
}

void TForm1::Timer1Timer(QObject *Sender)
{
    Q_UNUSED(Sender);
    // Saturates instead of wrapping: after years of uptime a wrapped counter
    // would blank the banner (and signed overflow is undefined).
    if (BannerTick < std::numeric_limits<qint32>::max())
        ++BannerTick;
    const QStringView shown = BuiltInTexts::BannerText.first(
        qMin<qsizetype>(BannerTick, BuiltInTexts::BannerText.size()));
    if (Label3->text() != shown) {
        Label3->setText(shown.toString());
        Label3->adjustSize();
    }
}

QUrl TForm1::linkTo(QStringView host) const
{
    // Built from its parts, so neither the host nor the query can change what
    // the address means.
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(host.toString());
    url.setPath(QStringLiteral("/"));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("qq"), SoftId + Edit_SoftVer->text());
    url.setQuery(query);
    return url;
}
