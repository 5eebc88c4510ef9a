#include "BuiltInTexts.h"
#include "Unit1.h"
#include "ZoneCode.h"
#include "Components.h"
#include "WindowFixture.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMetaEnum>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

// What a screen reader gets from the window: everything here goes through
// Qt's accessibility interfaces, the way the desktop's accessibility bridge
// reads and drives the program, not through the widgets themselves.
class TestAccessibility : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void windowIsAFrameNamedByItsCaption();
    void offersOnlyNamedControlsThatShow();
    void pageControlLeavesTheFocusToItsTabs();
    void namesEachControlInChineseWithItsRole_data();
    void namesEachControlInChineseWithItsRole();
    void namesTheEditsByTheLabelsBesideThem_data();
    void namesTheEditsByTheLabelsBesideThem();
    void tabbingAnnouncesTheControlsInLayoutOrder();
    void onlyTheBannerIsLeftToTheMouse();
    void captionButtonsArePressableButtonsOutsideTheTabChain_data();
    void captionButtonsArePressableButtonsOutsideTheTabChain();
    void bannerIsNamedByTheTextItShows();
    void namesDifferFromTheShownTextOnlyWhereNoTextIsShown_data();
    void namesDifferFromTheShownTextOnlyWhereNoTextIsShown();
    void everyOtherControlIsNamedByTheTextItShows();
    void listingIsReadableAfterPressingTheButton_data();
    void listingIsReadableAfterPressingTheButton();
    void resultIsReadableAfterPressingTheButton_data();
    void resultIsReadableAfterPressingTheButton();
    void namesEachControlOfTheCodeTablePage_data();
    void namesEachControlOfTheCodeTablePage();
    void tabbingOnTheCodeTablePageFollowsThePageTab();
    void namesEachCellByWhatItShowsAndItsState_data();
    void namesEachCellByWhatItShowsAndItsState();
    void detailsAreReadableAfterAFind();

private:
    static QAccessibleInterface *accessible(const char *name);
    // Every interface below root, depth first.
    static QList<QAccessibleInterface *> descendants(QAccessibleInterface *root);
    // The one interface in the window with that role and name; null if there
    // is none, or more than one.
    static QAccessibleInterface *find(QAccessible::Role role, const QString &name);
    // The text a sighted user sees on the control or on the label beside it.
    static QString shownText(QAccessibleInterface *control);
    // The item view an item (a cell, a header section, an entry of a list)
    // belongs to; null for anything else.
    static QAbstractItemView *itemViewOf(QAccessibleInterface *control);
    // Turns to the code table page (区位码表), which builds it the first time.
    static void openCodeTablePage();
    // What the object is called, or where it sits if it is no object or has
    // no name.
    static QString whereIs(QAccessibleInterface *control);
    static void press(const char *button);
    static void type(const char *edit, const QString &text);
    static QString readAll(QAccessibleInterface *control);
    // One stop of Tab once round the window from Button1: what gained focus,
    // and its role and name, which a screen reader speaks.
    struct Stop
    {
        QObject *object = nullptr;
        QString heard;
        bool focused = false;
    };
    static QList<Stop> tabChain();

    WindowFixture m_program;
};

namespace {

bool isChinese(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

// The controls whose accessible name is not a text they show: each shows no
// text at all, so the name is all a screen reader has, and why stands here.
struct Unlabelled
{
    const char *why;
    QString control;
    QString name;
};

QList<Unlabelled> unlabelledControls()
{
    return {
        {"Edit3 has no label; the name says it holds the result", u"Edit3"_s, u"区位码对应的汉字"_s},
        {"Memo1 has no label; the name says it holds the listing", u"Memo1"_s, u"区位码列表"_s},
        {"StringGrid1 has no label; the name says it is the code table", u"StringGrid1"_s, u"区位码表"_s},
        {"the minimise button shows a glyph", u"SkinMinimize"_s, u"最小化"_s},
        {"the close button shows a glyph", u"SkinClose"_s, u"关闭"_s},
        {"the system menu button shows the window's icon", u"SkinIcon"_s, u"系统菜单"_s},
        {"the listing's scroll bar is named by its direction", u"qt_scrollarea_vcontainer/0"_s, u"垂直"_s},
    };
}

} // namespace

void TestAccessibility::init()
{
    m_program.start();
    m_program.createWindow();
    QVERIFY(m_program.showWindow());
}

void TestAccessibility::cleanup()
{
    QCOMPARE(m_program.boxTexts(), QStringList());
    m_program.stop();
}

QList<QAccessibleInterface *> TestAccessibility::descendants(QAccessibleInterface *root)
{
    QList<QAccessibleInterface *> found;
    for (int i = 0; i < root->childCount(); ++i) {
        QAccessibleInterface *child = root->child(i);
        found.append(child);
        found += descendants(child);
    }
    return found;
}

QAccessibleInterface *TestAccessibility::find(QAccessible::Role role, const QString &name)
{
    QList<QAccessibleInterface *> matches;
    for (QAccessibleInterface *control : descendants(QAccessible::queryAccessibleInterface(Form1))) {
        if (control->role() == role && control->text(QAccessible::Name) == name)
            matches.append(control);
    }
    return matches.size() == 1 ? matches.front() : nullptr;
}

QAbstractItemView *TestAccessibility::itemViewOf(QAccessibleInterface *control)
{
    if (control->object() || !control->parent())
        return nullptr;
    return qobject_cast<QAbstractItemView *>(control->parent()->object());
}

QString TestAccessibility::shownText(QAccessibleInterface *control)
{
    // An item shows its model's text; a header section the header's.
    if (QAbstractItemView *view = itemViewOf(control)) {
        if (QAccessibleTableCellInterface *cell = control->tableCellInterface())
            return view->model()->index(cell->rowIndex(), cell->columnIndex(), view->rootIndex()).data().toString();
        const auto *table = qobject_cast<QTableView *>(view);
        const bool columns = control->role() == QAccessible::ColumnHeader;
        if (table && (columns || control->role() == QAccessible::RowHeader)) {
            const QHeaderView *header = columns ? table->horizontalHeader() : table->verticalHeader();
            const QPoint centre = header->viewport()->mapFromGlobal(control->rect().center());
            const int section = header->logicalIndexAt(columns ? centre.x() : centre.y());
            return header->model()->headerData(section, header->orientation()).toString();
        }
        return {};
    }
    QObject *object = control->object();
    if (!object && control->role() == QAccessible::PageTab) {
        QAccessibleInterface *bar = control->parent();
        return qobject_cast<QTabBar *>(bar->object())->tabText(bar->indexOfChild(control));
    }
    if (const auto *label = qobject_cast<QLabel *>(object))
        return label->text();
    // A row of tabs is read as the tab that is open.
    if (const auto *tabs = qobject_cast<QTabBar *>(object))
        return tabs->tabText(tabs->currentIndex());
#ifndef Q_OS_WIN
    // A chooser shows its current entry, which Qt gives the desktop's screen
    // reader as its name (and the label beside it as its label); on Windows
    // the label names it, as it names a box.
    if (const auto *chooser = qobject_cast<QComboBox *>(object))
        return chooser->currentText();
#endif
    if (const auto *button = qobject_cast<QAbstractButton *>(object))
        return button->text();
    // A box shows what was typed into it; the label beside it names it.
    for (const QLabel *label : Form1->findChildren<QLabel *>()) {
        if (object && label->buddy() == object)
            return label->text();
    }
    return {};
}

QString TestAccessibility::whereIs(QAccessibleInterface *control)
{
    if (control->object() && !control->object()->objectName().isEmpty())
        return control->object()->objectName();
    return whereIs(control->parent()) + u'/' + QString::number(control->parent()->indexOfChild(control));
}

QAccessibleInterface *TestAccessibility::accessible(const char *name)
{
    auto *widget = Form1->findChild<QWidget *>(QString::fromLatin1(name));
    if (!widget)
        qFatal("no control %s", name);
    QAccessibleInterface *control = QAccessible::queryAccessibleInterface(widget);
    if (!control)
        qFatal("no accessible interface for %s", name);
    return control;
}

void TestAccessibility::press(const char *button)
{
    QAccessibleActionInterface *actions = accessible(button)->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    actions->doAction(QAccessibleActionInterface::pressAction());
}

void TestAccessibility::type(const char *edit, const QString &text)
{
    QAccessibleInterface *control = accessible(edit);
    QVERIFY(control->editableTextInterface());
    control->editableTextInterface()->replaceText(0, control->textInterface()->characterCount(), text);
}

QString TestAccessibility::readAll(QAccessibleInterface *control)
{
    QAccessibleTextInterface *text = control->textInterface();
    return text ? text->text(0, text->characterCount()) : u"<no text interface>"_s;
}

QList<TestAccessibility::Stop> TestAccessibility::tabChain()
{
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(Form1);
    Form1->findChild<QWidget *>(u"PageControl1"_s)->setFocus();
    QList<Stop> chain;
    for (int step = 0; step < 30; ++step) {
        QAccessibleInterface *focused = window->focusChild();
        if (!focused)
            break;
        const Stop stop{focused->object(),
                        QString::fromLatin1(roles.valueToKey(focused->role())) + u' '
                            + focused->text(QAccessible::Name),
                        focused->state().focused != 0};
        if (!chain.isEmpty() && stop.object == chain.front().object && stop.heard == chain.front().heard)
            break;
        chain.append(stop);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return chain;
}

void TestAccessibility::windowIsAFrameNamedByItsCaption()
{
    QAccessibleInterface *window = QAccessible::queryAccessibleInterface(Form1);
    // Window is what the bridges offer as a frame (AT-SPI) or a window.
    QCOMPARE(window->role(), QAccessible::Window);
    QCOMPARE(window->text(QAccessible::Name), u"Torvelund1.0.20130328"_s);
    QCOMPARE(window->text(QAccessible::Name), Form1->windowTitle());
    QVERIFY(!window->state().invisible);
    QAccessibleInterface *program = QAccessible::queryAccessibleInterface(qApp);
    QVERIFY(program->indexOfChild(window) >= 0);
    QCOMPARE(window->parent(), program);
}

void TestAccessibility::offersOnlyNamedControlsThatShow()
{
    // The banner is named by what it shows, once it shows something.
    QTRY_COMPARE(shownText(accessible("Label3")), BuiltInTexts::BannerText.toString());
    // Containers (the pages, the panels, the empty status bar) hold controls
    // and need no name, as long as they take no focus.
    const QSet<QAccessible::Role> containers{QAccessible::Client, QAccessible::Pane, QAccessible::LayeredPane,
                                             QAccessible::StatusBar};
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    QSet<QString> offered;
    QSet<QString> shown;
    QSet<QString> unnamed;
    auto *pages = Form1->findChild<QTabWidget *>(u"PageControl1"_s);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        for (QAccessibleInterface *control : descendants(QAccessible::queryAccessibleInterface(Form1))) {
            const QString where = whereIs(control);
            offered.insert(where);
            if (!control->state().invisible)
                shown.insert(where);
            const bool container = containers.contains(control->role()) && !control->state().focusable;
            if (!container && control->text(QAccessible::Name).isEmpty())
                unnamed.insert(where + u' ' + QString::fromLatin1(roles.valueToKey(control->role())));
        }
    }
    QCOMPARE(unnamed, QSet<QString>());
    // Offered on no page, on screen on none: only the listing's horizontal
    // scroll bar, which the layout turns off. It is a part Qt's interface of
    // the text box lists on its own; leaving it out would take replacing the
    // whole of that interface.
    // And the zone chooser's list and its entries while it is closed: Qt
    // offers a chooser's list as its part, which is where a screen reader
    // reads the entries from.
    QSet<QString> hiddenParts = offered - shown;
    QVERIFY(hiddenParts.contains(u"ComboBox1/0"_s));
    erase_if(hiddenParts, [](const QString &where) { return where.startsWith(u"ComboBox1/0"_s); });
    QCOMPARE(hiddenParts, (QSet<QString>{u"qt_scrollarea_hcontainer"_s, u"qt_scrollarea_hcontainer/0"_s}));

    // Not there at all: the version kept in a hidden edit, the components,
    // and the tab strip's scroll buttons, which the three tabs never need.
    for (const char *hidden : {"Edit_SoftVer", "Timer1", "SkinData1"})
        QVERIFY2(!offered.contains(QString::fromLatin1(hidden)), hidden);
    QAccessibleInterface *tabs = QAccessible::queryAccessibleInterface(pages->findChild<QTabBar *>());
    QCOMPARE(tabs->role(), QAccessible::PageTabList);
    QCOMPARE(tabs->childCount(), 3);
    for (int i = 0; i < tabs->childCount(); ++i) {
        QCOMPARE(tabs->child(i)->role(), QAccessible::PageTab);
        QCOMPARE(tabs->indexOfChild(tabs->child(i)), i);
    }
}

void TestAccessibility::pageControlLeavesTheFocusToItsTabs()
{
    auto *pages = Form1->findChild<QTabWidget *>(u"PageControl1"_s);
    pages->setFocus(Qt::TabFocusReason);
    QVERIFY(pages->findChild<QTabBar *>()->hasFocus());
    // The tab strip and its open tab say they have the focus; the page
    // control, which passes it on, is neither focused nor focusable.
    QStringList focused;
    for (QAccessibleInterface *control : descendants(QAccessible::queryAccessibleInterface(Form1))) {
        if (control->state().focused)
            focused.append(whereIs(control));
    }
    QCOMPARE(focused, (QStringList{u"qt_tabwidget_tabbar"_s, u"qt_tabwidget_tabbar/0"_s}));
    QVERIFY(!accessible("PageControl1")->state().focusable);
}

void TestAccessibility::namesEachControlInChineseWithItsRole_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("described");

    QTest::newRow("Edit1 is named by its label") << u"Edit1"_s << QAccessible::EditableText << u"汉字"_s << true;
    QTest::newRow("Edit2 is named by its label") << u"Edit2"_s << QAccessible::EditableText << u"区位码"_s << true;
    QTest::newRow("Edit3 is the result") << u"Edit3"_s << QAccessible::EditableText << u"区位码对应的汉字"_s << false;
    QTest::newRow("Memo1 is the listing") << u"Memo1"_s << QAccessible::EditableText << u"区位码列表"_s << true;
    QTest::newRow("Button3 says what it does") << u"Button3"_s << QAccessible::Button << u"汉字区→位码"_s << true;
    QTest::newRow("Button4 says what it does") << u"Button4"_s << QAccessible::Button << u"区位码→汉字"_s << true;
    QTest::newRow("Button1 quits") << u"Button1"_s << QAccessible::Button << u"退出"_s << true;
    QTest::newRow("Button2 updates") << u"Button2"_s << QAccessible::Button << u"软件更新"_s << true;
    // The banner's name is what it shows (bannerIsNamedByTheTextItShows).
}

void TestAccessibility::namesEachControlInChineseWithItsRole()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(bool, described);

    QAccessibleInterface *found = accessible(control.toLatin1().constData());
    QCOMPARE(found->role(), role);
    QCOMPARE(found->text(QAccessible::Name), name);
    QVERIFY(!found->state().invisible);
    const QString description = found->text(QAccessible::Description);
    QCOMPARE(!description.isEmpty(), described);
    if (described)
        QVERIFY2(isChinese(description), qPrintable(description));
}

void TestAccessibility::namesTheEditsByTheLabelsBesideThem_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("label");

    QTest::newRow("characters") << u"Edit1"_s << u"Label1"_s;
    QTest::newRow("code") << u"Edit2"_s << u"Label2"_s;
}

void TestAccessibility::namesTheEditsByTheLabelsBesideThem()
{
    QFETCH(QString, edit);
    QFETCH(QString, label);

    QAccessibleInterface *editControl = accessible(edit.toLatin1().constData());
    QAccessibleInterface *labelControl = accessible(label.toLatin1().constData());
    // The name follows the label's text, and the bridge can say which label it is.
    QCOMPARE(editControl->text(QAccessible::Name), labelControl->text(QAccessible::Name));
    const auto labelledBy = editControl->relations(QAccessible::Label);
    QCOMPARE(labelledBy.size(), 1);
    QCOMPARE(labelledBy.front().first->object(), labelControl->object());
}

void TestAccessibility::tabbingAnnouncesTheControlsInLayoutOrder()
{
    QStringList heard;
    for (const Stop &stop : tabChain()) {
        QVERIFY2(stop.focused, qPrintable(stop.heard));
        heard.append(stop.heard);
    }
    // The page control is heard as its current page's tab.
    QCOMPARE(heard, (QStringList{u"PageTab 汉字区位码"_s, u"Button 汉字区→位码"_s, u"Button 区位码→汉字"_s,
                                 u"EditableText 汉字"_s, u"EditableText 区位码"_s, u"EditableText 区位码列表"_s,
                                 u"EditableText 区位码对应的汉字"_s, u"Button 软件更新"_s, u"Button 退出"_s}));
}

void TestAccessibility::onlyTheBannerIsLeftToTheMouse()
{
    QSet<QObject *> reachable;
    for (const Stop &stop : tabChain())
        reachable.insert(stop.object);

    // Whatever shows and reacts to a click is reachable by Tab, but the banner.
    // (Edit1's double-click only empties a box the keyboard empties too.)
    QStringList mouseOnly;
    for (QWidget *widget : Form1->findChildren<QWidget *>()) {
        const bool clickable = qobject_cast<QAbstractButton *>(widget) || widget->property("OnClick").isValid();
        if (clickable && widget->isVisible() && !reachable.contains(widget))
            mouseOnly.append(widget->objectName());
    }
    QCOMPARE(mouseOnly, QStringList{u"Label3"_s});
}

void TestAccessibility::captionButtonsArePressableButtonsOutsideTheTabChain_data()
{
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("outcome");

    QTest::newRow("minimise") << QAccessible::Button << u"最小化"_s << u"minimised"_s;
    QTest::newRow("close") << QAccessible::Button << u"关闭"_s << u"closed"_s;
    QTest::newRow("system menu, and its minimise")
        << QAccessible::ButtonMenu << u"系统菜单"_s << u"menu, then minimised"_s;
}

void TestAccessibility::captionButtonsArePressableButtonsOutsideTheTabChain()
{
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(QString, outcome);

    QAccessibleInterface *button = find(role, name);
    QVERIFY2(button, qPrintable(name));
    QVERIFY(!button->state().invisible);
    QVERIFY(!button->state().focusable);
    QCOMPARE(bool(button->state().hasPopup), role == QAccessible::ButtonMenu);
    for (const Stop &stop : tabChain())
        QVERIFY2(stop.object != button->object(), qPrintable(stop.heard));

    QAccessibleActionInterface *actions = button->actionInterface();
    QVERIFY(actions);
    QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
    QVERIFY(Form1->isVisible());
    actions->doAction(QAccessibleActionInterface::pressAction());

    if (outcome == u"minimised") {
        QTRY_VERIFY(Form1->isMinimized());
        QVERIFY(Form1->isVisible());
    } else if (outcome == u"closed") {
        QTRY_VERIFY(!Form1->isVisible());
    } else {
        // The menu opens as a window of its own and takes the focus, which is
        // where a screen reader meets it; it holds the same commands.
        QAccessibleInterface *program = QAccessible::queryAccessibleInterface(qApp);
        QTRY_VERIFY(program->focusChild() && program->focusChild()->role() == QAccessible::PopupMenu);
        QAccessibleInterface *menu = program->focusChild();
        QAccessibleInterface *minimise = nullptr;
        QStringList items;
        for (int i = 0; i < menu->childCount(); ++i) {
            QAccessibleInterface *item = menu->child(i);
            if (item->role() != QAccessible::MenuItem)
                continue;
            items.append(item->text(QAccessible::Name));
            if (items.back() == u"最小化")
                minimise = item;
        }
        QCOMPARE(items, (QStringList{u"最小化"_s, u"关闭"_s}));
        minimise->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
        QTRY_VERIFY(Form1->isMinimized());
    }
}

void TestAccessibility::bannerIsNamedByTheTextItShows()
{
    // A window of its own, before the banner's first tick: it shows nothing yet.
    m_program.start();
    m_program.createWindow();
    QAccessibleInterface *banner = accessible("Label3");
    QCOMPARE(banner->role(), QAccessible::StaticText);
    QCOMPARE(banner->text(QAccessible::Name), QString());

    QStringList heard;
    connect(Form1->findChild<TTimer *>(u"Timer1"_s), &TTimer::Timer, this,
            [&] { heard.append(banner->text(QAccessible::Name)); });
    Form1->show();
    QTRY_VERIFY_WITH_TIMEOUT(heard.size() >= 6, 5000);
    QCOMPARE(heard.mid(0, 6), (QStringList{u"Z"_s, u"Ze"_s, u"Zel"_s, u"Zelv"_s, u"Zelvo"_s, u"Zelvo"_s}));
    // What it is for, and that only the mouse opens it, is the description.
    QCOMPARE(banner->text(QAccessible::Description), u"查询网站横幅：单击（仅限鼠标）在浏览器中打开查询网站"_s);
}

void TestAccessibility::namesDifferFromTheShownTextOnlyWhereNoTextIsShown_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("name");

    for (const Unlabelled &row : unlabelledControls())
        QTest::newRow(row.why) << row.control << row.name;
}

void TestAccessibility::namesDifferFromTheShownTextOnlyWhereNoTextIsShown()
{
    QFETCH(QString, control);
    QFETCH(QString, name);

    openCodeTablePage();
    const auto all = descendants(QAccessible::queryAccessibleInterface(Form1));
    const auto found = std::find_if(all.cbegin(), all.cend(),
                                    [&](QAccessibleInterface *candidate) { return whereIs(candidate) == control; });
    QVERIFY(found != all.cend());
    QCOMPARE((*found)->text(QAccessible::Name), name);
    QCOMPARE(shownText(*found), QString());
}

void TestAccessibility::everyOtherControlIsNamedByTheTextItShows()
{
    // Speech input says "click" and what it sees: the name must carry the
    // text shown, labels and buttons alike.
    QTRY_COMPARE(shownText(accessible("Label3")), BuiltInTexts::BannerText.toString());
    // What is on screen, page by page; a hidden control is not read out.
    QSet<QString> differing;
    QSet<QString> named;
    auto *pages = Form1->findChild<QTabWidget *>(u"PageControl1"_s);
    for (int page = 0; page < pages->count(); ++page) {
        pages->setCurrentIndex(page);
        for (QAccessibleInterface *control : descendants(QAccessible::queryAccessibleInterface(Form1))) {
            if (control->state().invisible)
                continue;
            const QString name = control->text(QAccessible::Name);
            if (!name.isEmpty())
                named.insert(whereIs(control));
            // An item's name carries what it shows, and may say more: the
            // state and place of a cell of the code table, which digit a
            // header stands for.
            const bool carried = itemViewOf(control) ? name.contains(shownText(control)) : name == shownText(control);
            if (!carried)
                differing.insert(whereIs(control) + u": "_s + name + u" / "_s + shownText(control));
        }
    }
    QSet<QString> expected;
    for (const Unlabelled &row : unlabelledControls())
        expected.insert(row.control + u": "_s + row.name + u" / "_s);
    QCOMPARE(differing, expected);
    // Not a walk past nothing: labels, buttons, boxes and tabs on both pages.
    for (const char *control : {"Label1", "Label3", "Label4", "Button1", "Button3", "Edit1", "Edit3", "ComboBox1",
                                "Edit4", "StringGrid1", "Label8", "Label9", "Label10", "Label11"})
        QVERIFY2(named.contains(QString::fromLatin1(control)), control);
}

void TestAccessibility::listingIsReadableAfterPressingTheButton_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("listing");

    QTest::newRow("the default text") << u"中国"_s << u"中(5448)国(2590)"_s;
    QTest::newRow("a character without a code reads as none") << u"王镕"_s << u"王(4585)镕(%1)"_s.arg(NoZoneCode);
}

void TestAccessibility::listingIsReadableAfterPressingTheButton()
{
    QFETCH(QString, input);
    QFETCH(QString, listing);

    type("Edit1", input);
    QCOMPARE(readAll(accessible("Edit1")), input);
    press("Button3");
    QAccessibleInterface *memo = accessible("Memo1");
    // The press is animated: the click lands a moment later.
    QTRY_COMPARE(readAll(memo), listing);
    QCOMPARE(memo->text(QAccessible::Value), listing);
}

void TestAccessibility::resultIsReadableAfterPressingTheButton_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("character");

    QTest::newRow("1601") << u"1601"_s << u"啊"_s;
    QTest::newRow("5448") << u"5448"_s << u"中"_s;
}

void TestAccessibility::resultIsReadableAfterPressingTheButton()
{
    QFETCH(QString, code);
    QFETCH(QString, character);

    type("Edit2", code);
    press("Button4");
    QAccessibleInterface *result = accessible("Edit3");
    QTRY_COMPARE(readAll(result), character);
    QCOMPARE(result->text(QAccessible::Value), character);
}

void TestAccessibility::openCodeTablePage()
{
    auto *pages = Form1->findChild<QTabWidget *>(u"PageControl1"_s);
    pages->setCurrentWidget(Form1->findChild<QWidget *>(u"TabSheet3"_s));
}

void TestAccessibility::namesEachControlOfTheCodeTablePage_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QAccessible::Role>("role");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("described");

#ifdef Q_OS_WIN
    QTest::newRow("the zone chooser is named by its label")
        << u"ComboBox1"_s << QAccessible::ComboBox << u"分区"_s << true;
#else
    QTest::newRow("the zone chooser is named by the zone it shows")
        << u"ComboBox1"_s << QAccessible::ComboBox << u"16 区 一级汉字 啊–剥"_s << true;
#endif
    QTest::newRow("the find box is named by its label") << u"Edit4"_s << QAccessible::EditableText << u"查找"_s << true;
    QTest::newRow("the grid is the code table") << u"StringGrid1"_s << QAccessible::Table << u"区位码表"_s << true;
    QTest::newRow("the chosen character, 啊 at first") << u"Label8"_s << QAccessible::StaticText << u"啊"_s << false;
    QTest::newRow("its codes") << u"Label9"_s << QAccessible::StaticText
                               << u"U+554A　区位码 1601　国标码 3021H　机内码 B0A1H"_s << false;
    QTest::newRow("its readings and HZK16 offset")
        << u"Label10"_s << QAccessible::StaticText << u"读音 ā á ǎ à a　HZK16 偏移 45120 (0xB040)"_s << false;
    QTest::newRow("the exam's steps")
        << u"Label11"_s << QAccessible::StaticText
        << u"区位码 1601 → 十六进制 1001H → +2020H → 国标码 3021H → +8080H → 机内码 B0A1H"_s << false;
}

void TestAccessibility::namesEachControlOfTheCodeTablePage()
{
    QFETCH(QString, control);
    QFETCH(QAccessible::Role, role);
    QFETCH(QString, name);
    QFETCH(bool, described);

    QVERIFY(!Form1->findChild<QWidget *>(control));
    openCodeTablePage();
    QAccessibleInterface *found = accessible(control.toLatin1().constData());
    QCOMPARE(found->role(), role);
    QCOMPARE(found->text(QAccessible::Name), name);
    QVERIFY(!found->state().invisible);
    const QString description = found->text(QAccessible::Description);
    QCOMPARE(!description.isEmpty(), described);
    if (described)
        QVERIFY2(isChinese(description), qPrintable(description));
}

void TestAccessibility::tabbingOnTheCodeTablePageFollowsThePageTab()
{
    openCodeTablePage();
    QStringList heard;
    for (const Stop &stop : tabChain()) {
        QVERIFY2(stop.focused, qPrintable(stop.heard));
        heard.append(stop.heard);
    }
    // From the page tab into the page, then the buttons under it in their
    // order on screen; in the grid the chosen cell has the focus.
    const QString chooser = shownText(accessible("ComboBox1"));
    QCOMPARE(heard, (QStringList{u"PageTab 区位码表"_s, u"ComboBox "_s + chooser, u"EditableText 查找"_s,
                                 u"Cell 啊，区位码 1601，GB 2312 字符"_s, u"Button 软件更新"_s, u"Button 退出"_s}));
}

void TestAccessibility::namesEachCellByWhatItShowsAndItsState_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");

    QTest::newRow("a GB 2312 character") << 54 << 48 << u"中，区位码 5448，GB 2312 字符"_s
                                         << u"中 U+4E2D，区位码 5448：GB 2312 字符"_s;
    QTest::newRow("a cell of two forms")
        << 1 << 4 << u"\u30FB \u00B7，区位码 0104，GB 2312 字符，有两种字形"_s
        << u"\u30FB U+30FB 与 \u00B7 U+00B7，区位码 0104：GB 2312 字符，有两种字形（GB 2312 的字形与代码页 936 的字形）"_s;
    QTest::newRow("a GBK-only character, without a code")
        << 2 << 1 << u"ⅰ，02 区 01 位，GBK 字符，不属于 GB 2312"_s
        << u"ⅰ U+2170，02 区 01 位：GBK 字符，不属于 GB 2312（GBK A2A1）"_s;
    QTest::newRow("a user-defined cell") << 12 << 1 << u"12 区 01 位，用户自定义区，不属于 GB 2312"_s
                                         << u"12 区 01 位：用户自定义区，不属于 GB 2312"_s;
    QTest::newRow("an empty cell") << 2 << 11 << u"02 区 11 位，空位，GB 2312 与 GBK 都没有字符"_s
                                   << u"02 区 11 位：空位，GB 2312 与 GBK 都没有字符"_s;
    QTest::newRow("position 00 is no cell") << 16 << 0 << u"无 00 位"_s << QString();
    QTest::newRow("nor is position 95") << 16 << 95 << u"无 95 位"_s << QString();
}

void TestAccessibility::namesEachCellByWhatItShowsAndItsState()
{
    QFETCH(int, zone);
    QFETCH(int, position);
    QFETCH(QString, name);
    QFETCH(QString, description);

    openCodeTablePage();
    auto *chooser = Form1->findChild<QComboBox *>(u"ComboBox1"_s);
    QVERIFY(chooser);
    chooser->setCurrentIndex(zone - 1);
    QAccessibleTableInterface *table = accessible("StringGrid1")->tableInterface();
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 10);
    QCOMPARE(table->columnCount(), 10);
    QAccessibleInterface *cell = table->cellAt(position / 10, position % 10);
    QVERIFY(cell);
    QCOMPARE(cell->role(), QAccessible::Cell);
    QCOMPARE(cell->text(QAccessible::Name), name);
    QCOMPARE(cell->text(QAccessible::Description), description);
    // Only the 94 cells of the zone can be chosen.
    QCOMPARE(bool(cell->state().selectable), position >= 1 && position <= 94);
    // The headers say which digit of the position the row and column are.
    QAccessibleTableCellInterface *place = cell->tableCellInterface();
    const QList<QAccessibleInterface *> rowHeaders = place->rowHeaderCells();
    const QList<QAccessibleInterface *> columnHeaders = place->columnHeaderCells();
    const QString rowName = rowHeaders.value(0) ? rowHeaders.value(0)->text(QAccessible::Name) : QString();
    const QString columnName = columnHeaders.value(0) ? columnHeaders.value(0)->text(QAccessible::Name) : QString();
    // Qt makes these afresh for each call and leaves them to the caller;
    // registered, the cache deletes them with the others when the program ends.
    for (QAccessibleInterface *header : rowHeaders + columnHeaders)
        QAccessible::uniqueId(header);
    QCOMPARE(rowName, u"十位 "_s + QString::number(position / 10));
    QCOMPARE(columnName, u"个位 "_s + QString::number(position % 10));
}

void TestAccessibility::detailsAreReadableAfterAFind()
{
    openCodeTablePage();
    type("Edit4", u"5650H"_s);
    QTest::keyClick(Form1->findChild<QLineEdit *>(u"Edit4"_s), Qt::Key_Return);
    const QList<QAccessibleInterface *> chosen = accessible("StringGrid1")->tableInterface()->selectedCells();
    QCOMPARE(chosen.size(), 1);
    QCOMPARE(chosen.front()->text(QAccessible::Name), u"中，区位码 5448，GB 2312 字符"_s);
    QCOMPARE(accessible("Label8")->text(QAccessible::Name), u"中"_s);
    QCOMPARE(accessible("Label9")->text(QAccessible::Name), u"U+4E2D　区位码 5448　国标码 5650H　机内码 D6D0H"_s);
    QCOMPARE(accessible("Label10")->text(QAccessible::Name), u"读音 zhōng zhòng　HZK16 偏移 160928 (0x274A0)"_s);
    QCOMPARE(accessible("Label11")->text(QAccessible::Name),
             u"区位码 5448 → 十六进制 3630H → +2020H → 国标码 5650H → +8080H → 机内码 D6D0H"_s);
    // A refusal is read out where the page shows it, and nothing stays chosen.
    type("Edit4", u"镕"_s);
    QTest::keyClick(Form1->findChild<QLineEdit *>(u"Edit4"_s), Qt::Key_Return);
    QCOMPARE(accessible("Label12")->text(QAccessible::Name), u"镕 U+9555 不在 GB 2312 中（GBK E946）"_s);
    QVERIFY(accessible("StringGrid1")->tableInterface()->selectedCells().isEmpty());
    // The details, with nothing to show, are hidden rather than offered
    // without a name.
    const QSet<QAccessible::Role> containers{QAccessible::Client, QAccessible::Pane};
    QStringList unnamed;
    for (QAccessibleInterface *control : descendants(accessible("TabSheet3"))) {
        if (!containers.contains(control->role()) && control->text(QAccessible::Name).isEmpty())
            unnamed.append(whereIs(control));
    }
    QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(u", "_s)));
    for (const char *label : {"Label8", "Label9", "Label10", "Label11"})
        QVERIFY2(!Form1->findChild<QWidget *>(QString::fromLatin1(label))->isVisible(), label);
}

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
