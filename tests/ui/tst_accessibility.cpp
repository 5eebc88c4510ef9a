#include "Settings.h"
#include "Unit1.h"
#include "ZoneCode.h"
#include "application.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QMessageBox>
#include <QMetaEnum>
#include <QTest>
#include <QWidget>

#include <algorithm>
#include <memory>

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
    void namesEachControlInChineseWithItsRole_data();
    void namesEachControlInChineseWithItsRole();
    void namesTheEditsByTheLabelsBesideThem_data();
    void namesTheEditsByTheLabelsBesideThem();
    void tabbingAnnouncesTheControlsInLayoutOrder();
    void onlyTheBannerIsLeftToTheMouse();
    void listingIsReadableAfterPressingTheButton_data();
    void listingIsReadableAfterPressingTheButton();
    void resultIsReadableAfterPressingTheButton_data();
    void resultIsReadableAfterPressingTheButton();

private:
    static QAccessibleInterface *accessible(const char *name);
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

    std::unique_ptr<TApplication> m_application;
    QStringList m_boxes;
};

namespace {

bool isChinese(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(),
                       [](QChar c) { return c.unicode() >= 0x4E00 && c.unicode() <= 0x9FFF; });
}

} // namespace

void TestAccessibility::init()
{
    m_application = std::make_unique<TApplication>();
    Application->Initialize();
    Application->SetTitle(Settings::ApplicationTitle.toString());
    m_boxes.clear();
    Application->SetMessageBoxHook([this](QMessageBox &box) { m_boxes.append(box.text()); });
    Application->CreateForm(Form1);
    Form1->show();
    QVERIFY(QTest::qWaitForWindowExposed(Form1));
    QApplication::setActiveWindow(Form1);
}

void TestAccessibility::cleanup()
{
    QVERIFY(m_boxes.isEmpty());
    m_application.reset();
    Form1 = nullptr;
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
    Form1->findChild<QWidget *>(u"Button1"_s)->setFocus();
    QList<Stop> chain;
    for (int step = 0; step < 30; ++step) {
        QAccessibleInterface *focused = window->focusChild();
        if (!focused)
            break;
        const Stop stop{focused->object(),
                        QString::fromLatin1(roles.valueToKey(focused->role())) + u' ' + focused->text(QAccessible::Name),
                        focused->state().focused != 0};
        if (!chain.isEmpty() && stop.object == chain.front().object && stop.heard == chain.front().heard)
            break;
        chain.append(stop);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    return chain;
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
    // Its text is the spelled-out site name; the name says what it is, the
    // description that only a click opens it.
    QTest::newRow("Label3 is the banner") << u"Label3"_s << QAccessible::StaticText << u"查询网站横幅"_s << true;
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
    QCOMPARE(heard, (QStringList{u"Button 退出"_s, u"Button 软件更新"_s, u"PageTab 汉字区位码"_s,
                                 u"Button 汉字区→位码"_s, u"Button 区位码→汉字"_s, u"EditableText 汉字"_s,
                                 u"EditableText 区位码"_s, u"EditableText 区位码列表"_s,
                                 u"EditableText 区位码对应的汉字"_s}));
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

void TestAccessibility::listingIsReadableAfterPressingTheButton_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("listing");

    QTest::newRow("the default text") << u"中国"_s << u"中(5448)国(2590)"_s;
    QTest::newRow("a character without a code reads as none")
        << u"王镕"_s << u"王(4585)镕(%1)"_s.arg(NoZoneCode);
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

QTEST_MAIN(TestAccessibility)
#include "tst_accessibility.moc"
