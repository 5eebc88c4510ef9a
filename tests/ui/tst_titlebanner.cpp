/*
 * Checks the main window's caption, the banner label that a timer fills in letter by letter, and
 * the two controls that open a web address. init starts the program through WindowFixture and
 * sends every http and https address to UrlRecorder. cleanup undoes that, restores the default
 * opener and checks that no message box is left unclaimed. visibleState takes a snapshot of what
 * the window shows, so the link tests can prove that a click changes nothing on screen.
 */
#include "Unit1.h"
#include "Components.h"
#include "Shell.h"
#include "WindowFixture.h"

#include <QDesktopServices>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

class TestTitleBanner : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void captionCarriesNameAndVersion();
    void bannerSpellsItsTextOutOnceAndStays();
    void linksOpenTheirSiteWithIdAndVersion_data();
    void linksOpenTheirSiteWithIdAndVersion();
    void linkTheDesktopCannotOpenIsShownToCopy_data();
    void linkTheDesktopCannotOpenIsShownToCopy();

private:
    QMap<QString, QString> visibleState() const;

    WindowFixture m_program;
    // Gets each opened address through the scheme handlers set in init and keeps them, in order,
    // in urls.
    UrlRecorder m_browser;
};

void TestTitleBanner::init()
{
    // A fresh program each time: the banner's counter at zero, no SoftId yet.
    m_program.start();
    m_program.createWindow();
    QDesktopServices::setUrlHandler(u"http"_s, &m_browser, "openUrl");
    QDesktopServices::setUrlHandler(u"https"_s, &m_browser, "openUrl");
    // Cleared so that addresses from an earlier test are not counted.
    m_browser.urls.clear();
}

void TestTitleBanner::cleanup()
{
    QDesktopServices::unsetUrlHandler(u"http"_s);
    QDesktopServices::unsetUrlHandler(u"https"_s);
    // Runs after every test because linkTheDesktopCannotOpenIsShownToCopy replaces the opener;
    // without this, later tests would still see opening fail.
    SetUrlOpener({});
    // A box that a test did not take with takeBoxes fails here, so an unexpected dialog cannot go
    // unnoticed.
    QVERIFY(m_program.boxes().isEmpty());
    m_program.stop();
}

void TestTitleBanner::captionCarriesNameAndVersion()
{
    QCOMPARE(Form1->windowTitle(), u"Torvelund1.0.20130328"_s);
    // SoftId differs from the name in the caption; the link addresses use SoftId.
    QCOMPARE(SoftId, u"Palomerin"_s);
    QVERIFY(m_program.showWindow());
    QCOMPARE(Form1->windowTitle(), u"Torvelund1.0.20130328"_s);
}

void TestTitleBanner::bannerSpellsItsTextOutOnceAndStays()
{
    auto *banner = Form1->findChild<QLabel *>(u"Label3"_s);
    auto *timer = Form1->findChild<TTimer *>(u"Timer1"_s);
    QVERIFY(banner && timer);
    // At 100 ms a tick, eight ticks take about 800 ms, well inside the 5000 ms wait below.
    QCOMPARE(timer->Interval(), 100);
    QVERIFY(banner->text().isEmpty());

    // Connected after the handler, so each entry is what that tick left behind.
    QStringList shown;
    QList<int> widths;
    connect(timer, &TTimer::Timer, this, [&] {
        shown.append(banner->text());
        widths.append(banner->width());
    });
    Form1->show();
    QTRY_VERIFY_WITH_TIMEOUT(shown.size() >= 8, 5000);
    // Ticks one to five each add a letter of "Zelvo"; ticks six to eight repeat the full text, so
    // the banner stops rather than clearing or starting again.
    QCOMPARE(shown.mid(0, 8),
             (QStringList{u"Z"_s, u"Ze"_s, u"Zel"_s, u"Zelv"_s, u"Zelvo"_s, u"Zelvo"_s, u"Zelvo"_s, u"Zelvo"_s}));
    QVERIFY(BannerTick >= 8);
    // The label grows with its text, so no letter is cut off.
    QVERIFY(widths[4] > widths[0]);
    QVERIFY(banner->width() >= banner->sizeHint().width());
}

QMap<QString, QString> TestTitleBanner::visibleState() const
{
    QMap<QString, QString> state;
    state[u"caption"_s] = Form1->windowTitle();
    // The tab index is stored as a decimal string so that the map stays QString to QString.
    state[u"page"_s] = QString::number(Form1->findChild<QTabWidget *>(u"PageControl1"_s)->currentIndex());
    for (const auto *edit : Form1->findChildren<QLineEdit *>())
        state[edit->objectName()] = edit->text();
    for (const auto *memo : Form1->findChildren<QPlainTextEdit *>())
        state[memo->objectName()] = memo->toPlainText();
    for (const auto *label : Form1->findChildren<QLabel *>())
        state[label->objectName()] = label->text();
    return state;
}

void TestTitleBanner::linksOpenTheirSiteWithIdAndVersion_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("address");

    QTest::newRow("banner opens the query site")
        << u"Label3"_s << u"http://zelvo.example.com/?qq=Palomerin1.0.20130328"_s;
    QTest::newRow("update button opens the maker's site")
        << u"Button2"_s << u"http://torvelund.example.com/?qq=Palomerin1.0.20130328"_s;
}

void TestTitleBanner::linksOpenTheirSiteWithIdAndVersion()
{
    QFETCH(QString, control);
    QFETCH(QString, address);

    QVERIFY(m_program.showWindow());
    auto *banner = Form1->findChild<QLabel *>(u"Label3"_s);
    // Waits for the full text, because a banner still being typed would change Label3 between the
    // two snapshots.
    QTRY_COMPARE(banner->text(), u"Zelvo"_s);

    const auto before = visibleState();
    QTest::mouseClick(Form1->findChild<QWidget *>(control), Qt::LeftButton);
    QCOMPARE(m_browser.urls.size(), 1);
    const QUrl url = m_browser.urls.first();
    QCOMPARE(url.toString(QUrl::FullyEncoded), address);
    QCOMPARE(visibleState(), before);

    // A second click opens the same address again, so the link keeps working after its first use.
    QTest::mouseClick(Form1->findChild<QWidget *>(control), Qt::LeftButton);
    QCOMPARE(m_browser.urls.size(), 2);
    QCOMPARE(m_browser.urls.last(), url);
}

void TestTitleBanner::linkTheDesktopCannotOpenIsShownToCopy_data()
{
    // Reuses the same rows, so both tests cover the same controls and addresses.
    linksOpenTheirSiteWithIdAndVersion_data();
}

void TestTitleBanner::linkTheDesktopCannotOpenIsShownToCopy()
{
    QFETCH(QString, control);
    QFETCH(QString, address);

    // A desktop with no browser and nothing that handles http.
    QList<QUrl> handedOut;
    // Stands in for a desktop that cannot open the address: it records each address and reports
    // failure by returning false.
    SetUrlOpener([&](const QUrl &url) {
        handedOut.append(url);
        return false;
    });
    QVERIFY(m_program.showWindow());
    QTRY_COMPARE(Form1->findChild<QLabel *>(u"Label3"_s)->text(), u"Zelvo"_s);
    const auto before = visibleState();
    QTest::mouseClick(Form1->findChild<QWidget *>(control), Qt::LeftButton);

    QCOMPARE(handedOut.size(), 1);
    QCOMPARE(handedOut[0].toString(QUrl::FullyEncoded), address);
    // Taking the boxes here keeps the emptiness check in cleanup from failing.
    const QList<WindowFixture::Box> boxes = m_program.takeBoxes();
    QCOMPARE(boxes.size(), 1);
    QCOMPARE(boxes[0].title, u"Torvelund"_s);
    QCOMPARE(boxes[0].icon, QMessageBox::Warning);
    // What went wrong and what to do, in Chinese; then, after an empty line,
    // the address alone on the last line, selectable to be copied.
    const QString text = boxes[0].text;
    QVERIFY2(text.startsWith(u"系统无法打开这个网址。"_s), qPrintable(text));
    // The address follows a full-width colon and a blank line, with nothing after it.
    QVERIFY2(text.endsWith(u"：\n\n"_s + address), qPrintable(text));
    QVERIFY(boxes[0].interaction.testFlag(Qt::TextSelectableByMouse));
    QVERIFY(boxes[0].interaction.testFlag(Qt::TextSelectableByKeyboard));
    QCOMPARE(visibleState(), before);
}

QTEST_MAIN(TestTitleBanner)
#include "tst_titlebanner.moc"
