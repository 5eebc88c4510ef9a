/*
 * Tests for the skin engine, written with Qt Test. Each test function and each data row starts
 * from a new TApplication. makeForm builds a form the way a stored layout would: it adds the
 * test's controls first, then a TSkinData child that carries the settings as dynamic properties,
 * then calls AfterConstruction. Picture tests grab a control twice, once on a window that never
 * had a skin and once on a skinned form, and compare the images pixel for pixel. The parser tests
 * call TSkinFile::Parse directly and compare the EComponentError message word for word. After
 * every test, cleanup checks that no widget still uses TSkinStyle and that no style sheet was set.
 */
#include "Application.h"
#include "ComponentError.h"
#include "Form.h"
#include "SkinData.h"
#include "SkinFile.h"
#include "SkinFrame.h"
#include "SkinStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSlider>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStatusBar>
#include <QStyleOption>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

// The settings the program's layout gives its skin, on the tests' own skin
// (probe.skin): a rule in a loud colour for each look, a 4-pixel frame and a
// 20-pixel caption.
const QString EveryKind =
    u"xcMainMenu,xcPopupMenu,xcToolbar,xcControlbar,xcCombo,xcCheckBox,xcRadioButton,"
    u"xcProgress,xcScrollbar,xcEdit,xcButton,xcBitBtn,xcSpeedButton,xcSpin,xcPanel,"
    u"xcGroupBox,xcStatusBar,xcTab,xcTrackBar,xcSystemMenu"_s;
// captionButtonsSayWhatTheyDoWhenAsked drops xoCaptionButtonHint from this list to show that the
// caption buttons then have no tooltips.
const QString EveryOption = u"xoPreview,xoToolbarBK,xoCaptionButtonHint"_s;
const QString ProbeSkin = u":/test/probe.skin"_s;
// These two must match probe.skin, because keepsTheClientAreaAndEveryPlaceInIt measures the frame
// and the caption against them.
constexpr int ProbeBorder = 4;
constexpr int ProbeCaption = 20;

// The defaults turn everything on. A test changes only the field it is about, using designated
// initialisers such as Setup{.active = false}, so every other setting stays valid.
struct Setup
{
    bool active = true;
    QString controls = EveryKind;
    QString options = EveryOption;
    // Each entry has the form class=kind. rejectsASettingItDoesNotKnow shows that an entry with no
    // '=' or with an unknown kind is refused.
    QStringList otherClasses{u"QWidget=panel"_s, u"QFrame=panel"_s};
    // A Qt resource path. If the file cannot be read, makeForm throws instead of returning a form.
    QString skin = ProbeSkin;
};

// A form laid out the way a stored layout lays one out: fixed size, the
// settings as dynamic properties, a skin component among its controls.
std::unique_ptr<TForm> makeForm(const Setup &setup, const std::function<void(TForm *)> &addControls = {})
{
    // The form owns the skin component and every control as Qt children. If anything below throws,
    // the unique_ptr destroys the form and all of them on the way out.
    auto form = std::make_unique<TForm>();
    form->setObjectName(u"Probe"_s);
    form->resize(320, 240);
    form->setWindowTitle(u"Probe"_s);
    form->setProperty("BorderStyle", u"bsSingle"_s);
    // There is no biMaximize here, and drawsTheFrameOnlyWhileActive checks that the skin's frame
    // adds no maximise button.
    form->setProperty("BorderIcons", u"biSystemMenu,biMinimize"_s);
    // The controls go in before the skin component is made and before AfterConstruction, so they
    // already exist when the settings take effect.
    if (addControls)
        addControls(form.get());
    auto *skin = new TSkinData(form.get());
    skin->setObjectName(u"SkinData1"_s);
    skin->setProperty("Active", setup.active);
    // A control whose Tag is 99 is expected to keep Qt's look. drawsEachKindOfControlOnlyWhenAsked
    // has a row for this with every kind.
    skin->setProperty("DisableTag", 99);
    skin->setProperty("SkinControls", setup.controls);
    skin->setProperty("Options", setup.options);
    skin->setProperty("SkinFormtype", u"sfMainform"_s);
    skin->setProperty("Skin3rd", setup.otherClasses);
    skin->setProperty("SkinStream", setup.skin);
    // The settings are read here or earlier. For any setting the skin cannot read, an
    // EComponentError leaves makeForm, and rejectsASettingItDoesNotKnow catches it.
    form->AfterConstruction();
    return form;
}

// One control of each kind the skin tells apart, as the window would hold it.
QWidget *makeControl(const QString &kind, QWidget *parent)
{
    // An unknown kind leaves this null, and the Q_ASSERT below stops on that in debug builds.
    QWidget *control = nullptr;
    if (kind == u"button") {
        control = new QPushButton(u"确定"_s, parent);
    } else if (kind == u"speedbutton") {
        control = new QToolButton(parent);
        static_cast<QToolButton *>(control)->setText(u"速"_s);
    } else if (kind == u"edit") {
        control = new QLineEdit(u"中国"_s, parent);
    } else if (kind == u"memo") {
        auto *memo = new QPlainTextEdit(u"中(5448)国(2590)"_s, parent);
        // The scroll bar is always on, so it is part of the memo's picture whether or not the text
        // needs it.
        memo->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        control = memo;
    } else if (kind == u"combobox") {
        auto *combo = new QComboBox(parent);
        combo->addItem(u"汉字"_s);
        control = combo;
    } else if (kind == u"spin") {
        control = new QSpinBox(parent);
    } else if (kind == u"checkbox") {
        control = new QCheckBox(u"选"_s, parent);
        static_cast<QCheckBox *>(control)->setChecked(true);
    } else if (kind == u"radiobutton") {
        control = new QRadioButton(u"选"_s, parent);
        static_cast<QRadioButton *>(control)->setChecked(true);
    } else if (kind == u"groupbox") {
        control = new QGroupBox(u"组"_s, parent);
    } else if (kind == u"scrollbar") {
        control = new QScrollBar(Qt::Vertical, parent);
    } else if (kind == u"trackbar") {
        control = new QSlider(Qt::Horizontal, parent);
    } else if (kind == u"progress") {
        auto *progress = new QProgressBar(parent);
        progress->setValue(40);
        control = progress;
    } else if (kind == u"tab") {
        auto *pages = new QTabWidget(parent);
        // This is a dynamic property, like the form's settings. The two pages give the picture two
        // tabs.
        pages->setProperty("TabStyle", u"tsButtons"_s);
        pages->addTab(new QWidget, u"汉字区位码"_s);
        pages->addTab(new QWidget, u"关于我们"_s);
        control = pages;
    } else if (kind == u"statusbar") {
        control = new QStatusBar(parent);
    } else if (kind == u"panel") {
        control = new QWidget(parent);
    } else if (kind == u"mainmenu") {
        // A menu bar takes its parent's width and its own height whenever
        // the style changes, as installing a skin does: give it those.
        auto *holder = new QWidget(parent);
        holder->setGeometry(10, 10, 200, 40);
        auto *bar = new QMenuBar(holder);
        bar->addMenu(u"文件"_s);
        // heightForWidth(200) is the bar's own height at the holder's width. The early return
        // skips the shared setGeometry below, which would otherwise override this size.
        bar->setGeometry(0, 0, 200, bar->heightForWidth(200));
        return bar;
    } else if (kind == u"toolbar") {
        auto *bar = new QToolBar(parent);
        bar->addAction(u"工具"_s);
        control = bar;
    } else if (kind == u"grid") {
        // A grid with the headers of its rows and columns, which go with it.
        auto *cells = new QStandardItemModel(3, 3, parent);
        cells->setItem(0, 0, new QStandardItem(u"啊"_s));
        cells->setItem(1, 1, new QStandardItem(u"阿"_s));
        // The model is a child of the window, not of the view. Cell (1,1) is current and cell
        // (0,0) is selected, so both of those states appear in the picture.
        auto *grid = new QTableView(parent);
        grid->setModel(cells);
        grid->setCurrentIndex(cells->index(1, 1));
        grid->selectionModel()->select(cells->index(0, 0), QItemSelectionModel::Select);
        control = grid;
    } else if (kind == u"popupmenu") {
        auto *menu = new QMenu(parent);
        menu->addAction(u"最小化"_s);
        menu->addAction(u"关闭"_s);
        // The menu is returned without the shared setGeometry, because that sizing is meant for
        // child controls placed on the window.
        return menu;
    }
    Q_ASSERT(control);
    // Controls with an area of content (memo, tab, panel, grid) get 120 pixels of height.
    // Single-line controls get 28.
    control->setGeometry(10, 10, 200,
                         kind == u"memo" || kind == u"tab" || kind == u"panel" || kind == u"grid" ? 120 : 28);
    return control;
}

// Puts the control of that kind on window, ready to be photographed.
QWidget *addControl(const QString &kind, int tag, QWidget *window)
{
    QWidget *control = makeControl(kind, window);
    // This is the name that widgetsNotInQtsOwnLook reports for a control that is still styled.
    control->setObjectName(u"Control"_s);
    // The tag can be 99, which matches the skin's DisableTag and so asks for Qt's look.
    control->setProperty("Tag", tag);
    // No caret blinking into the picture.
    control->setFocusPolicy(Qt::NoFocus);
    // findChildren searches recursively by default, so inner parts such as a spin box's line edit
    // also lose focus.
    for (QWidget *part : control->findChildren<QWidget *>())
        part->setFocusPolicy(Qt::NoFocus);
    return control;
}

// What the user sees of control once its window is on screen.
QImage shownLook(QWidget *window, QWidget *control)
{
    window->show();
    // If the window is never exposed, the result is a null image, and every caller checks for that
    // with QVERIFY.
    if (!QTest::qWaitForWindowExposed(window))
        return {};
    // grab renders only the control's own rectangle, so the window's frame and caption stay out of
    // the comparison.
    return control->grab().toImage();
}

// What the user would see of the control, on a window shown as the program shows them.
QImage look(const Setup &setup, const QString &kind, int tag)
{
    QWidget *control = nullptr;
    // The lambda runs inside makeForm and records the control through the reference capture. The
    // form lives until shownLook has returned its copy of the picture.
    const auto form = makeForm(setup, [&](TForm *form) { control = addControl(kind, tag, form); });
    return shownLook(form.get(), control);
}

// Qt's own look: the control on a plain window of the same size and title
// that has never seen a skin component, so that a skin that draws while
// switched off shows.
QImage plainLook(const QString &kind)
{
    // The window lives on the stack and is destroyed at return, after grab's pixels have been
    // copied into the image.
    QWidget window;
    window.resize(320, 240);
    window.setWindowTitle(u"Probe"_s);
    // The tag is 0, never 99, so nothing here depends on the skin's DisableTag.
    return shownLook(&window, addControl(kind, 0, &window));
}

// Widgets that still draw with a skin's style or carry a style sheet: none
// once the skin is gone, and no style sheet ever.
QStringList widgetsNotInQtsOwnLook()
{
    QStringList found;
    // allWidgets includes hidden and top-level widgets, so popup menus and tooltips are checked as
    // well.
    const QWidgetList widgets = QApplication::allWidgets();
    for (const QWidget *widget : widgets) {
        if (qobject_cast<const TSkinStyle *>(widget->style()) || !widget->styleSheet().isEmpty())
            found.append(QString::fromLatin1(widget->metaObject()->className()) + u' ' + widget->objectName());
    }
    return found;
}

} // namespace

// The skin engine on forms of the test's own, against a skin of its own: which
// controls it draws, the frame and caption it puts around a window, and the
// settings it refuses. The program's window in its own skin is tests/ui/tst_skin.
class TestSkinEngine : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init and cleanup around every test function and around every data row.
    void init();
    void cleanup();
    void drawsEachKindOfControlOnlyWhenAsked_data();
    void drawsEachKindOfControlOnlyWhenAsked();
    void givesEachPieceTheLookOfWhatItBelongsTo_data();
    void givesEachPieceTheLookOfWhatItBelongsTo();
    void drawsTheFrameOnlyWhileActive();
    void keepsTheClientAreaAndEveryPlaceInIt();
    void measuresContentsInsideTheWholeBorder_data();
    void measuresContentsInsideTheWholeBorder();
    void captionButtonsSayWhatTheyDoWhenAsked_data();
    void captionButtonsSayWhatTheyDoWhenAsked();
    void draggingTheCaptionMovesTheWindow();
    void rejectsASettingItDoesNotKnow_data();
    void rejectsASettingItDoesNotKnow();
    void namesFileLineAndKeyOfWhatTheSkinCannotSay_data();
    void namesFileLineAndKeyOfWhatTheSkinCannotSay();
    void readsEachValueOfTheSkinForItsState();

private:
    // Created in init and destroyed in cleanup, so no skin or setting carries over from one test
    // to the next.
    std::unique_ptr<TApplication> m_application;
};

void TestSkinEngine::init()
{
    m_application = std::make_unique<TApplication>();
    Application->Initialize();
}

void TestSkinEngine::cleanup()
{
    // The application is destroyed first, so the checks below see what its teardown left behind.
    m_application.reset();
    // A skin that is gone leaves Qt's own look behind, and none sets a style sheet.
    QCOMPARE(widgetsNotInQtsOwnLook(), QStringList());
    QVERIFY(qApp->styleSheet().isEmpty());
}

void TestSkinEngine::drawsEachKindOfControlOnlyWhenAsked_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("listedAs");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<int>("tag");
    QTest::addColumn<bool>("active");
    QTest::addColumn<bool>("skinned");

    // Some kinds share one listing: memo and grid both count as xcEdit, so the "not listed" rows
    // for edit, memo and grid all remove xcEdit.
    const std::pair<const char *, const char *> kinds[] = {
        {"button", "xcButton"},     {"speedbutton", "xcSpeedButton"},
        {"edit", "xcEdit"},         {"memo", "xcEdit"},
        {"combobox", "xcCombo"},    {"spin", "xcSpin"},
        {"checkbox", "xcCheckBox"}, {"radiobutton", "xcRadioButton"},
        {"groupbox", "xcGroupBox"}, {"scrollbar", "xcScrollbar"},
        {"trackbar", "xcTrackBar"}, {"progress", "xcProgress"},
        {"tab", "xcTab"},           {"statusbar", "xcStatusBar"},
        {"panel", "xcPanel"},       {"mainmenu", "xcMainMenu"},
        {"toolbar", "xcToolbar"},   {"popupmenu", "xcPopupMenu"},
        {"grid", "xcEdit"},
    };
    for (const auto &[kind, listedAs] : kinds) {
        const QString k = QString::fromLatin1(kind);
        const QString l = QString::fromLatin1(listedAs);
        // These are four rows per kind, and only the first expects a skinned picture. Each of the
        // other three breaks one condition: the Tag, the listing, or Active.
        QTest::addRow("%s is skinned when listed", kind) << k << l << true << 0 << true << true;
        QTest::addRow("%s keeps Qt's look with Tag 99", kind) << k << l << true << 99 << true << false;
        QTest::addRow("%s keeps Qt's look when not listed", kind) << k << l << false << 0 << true << false;
        QTest::addRow("%s keeps Qt's look when the skin is off", kind) << k << l << true << 0 << false << false;
    }
}

void TestSkinEngine::drawsEachKindOfControlOnlyWhenAsked()
{
    QFETCH(QString, kind);
    QFETCH(QString, listedAs);
    QFETCH(bool, listed);
    QFETCH(int, tag);
    QFETCH(bool, active);
    QFETCH(bool, skinned);

    // Qt's look is taken first, on a window that no skin component has touched.
    const QImage own = plainLook(kind);
    QVERIFY(!own.isNull());

    Setup setup{.active = active};
    if (!listed) {
        // Only this kind's entry is removed, so every other kind stays listed. This shows that it
        // is the entry itself that decides the look.
        QStringList kinds = EveryKind.split(u',');
        kinds.removeAll(listedAs);
        setup.controls = kinds.join(u',');
    }
    const QImage seen = look(setup, kind, tag);
    QVERIFY(!seen.isNull());
    // The images are compared pixel for pixel. "Skinned" only requires that at least one pixel
    // differs from Qt's look.
    if (skinned)
        QVERIFY2(seen != own, "drawn in Qt's own look");
    else
        QVERIFY2(seen == own, "drawn differently from Qt's own look");
}

void TestSkinEngine::givesEachPieceTheLookOfWhatItBelongsTo_data()
{
    QTest::addColumn<QString>("piece");
    // Each row names a piece and the SkinLook that TSkinStyle::LookOf must report for it.
    QTest::addColumn<SkinLook>("look");

    // Pieces whose classes Qt keeps to itself.
    QTest::newRow("a grid's corner button as a header") << u"corner button"_s << SkinLook::Header;
    QTest::newRow("a tooltip as a hint") << u"tooltip"_s << SkinLook::Hint;
    // The frame's own widgets: the system menu as a menu, the rest paint themselves.
    QTest::newRow("the caption's system menu as a menu") << u"system menu"_s << SkinLook::Menu;
    QTest::newRow("a caption button in Qt's look") << u"caption button"_s << SkinLook::None;
    QTest::newRow("the caption's title in Qt's look") << u"caption title"_s << SkinLook::None;
    QTest::newRow("the caption in Qt's look") << u"caption"_s << SkinLook::None;
}

void TestSkinEngine::givesEachPieceTheLookOfWhatItBelongsTo()
{
    QFETCH(QString, piece);
    QFETCH(SkinLook, look);

    // Popup menus not listed: the system menu is a kind of its own.
    QStringList kinds = EveryKind.split(u',');
    // Without this entry, a Menu look on the system menu could come from the popup-menu listing
    // rather than from the system menu's own kind.
    kinds.removeAll(u"xcPopupMenu"_s);
    QWidget *grid = nullptr;
    const auto form = makeForm(Setup{.controls = kinds.join(u',')},
                               [&](TForm *form) { grid = addControl(u"grid"_s, 0, form); });
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *caption = form->findChild<TSkinCaption *>();
    QVERIFY(caption);
    QWidget *widget = nullptr;
    if (piece == u"corner button") {
        // The corner button is the table view's only direct QAbstractButton child, so the search
        // stays on the view itself.
        widget = grid->findChild<QAbstractButton *>(QString(), Qt::FindDirectChildrenOnly);
    } else if (piece == u"tooltip") {
        QToolTip::showText(form->mapToGlobal(QPoint(20, 40)), u"提示"_s, form.get());
        // The tooltip's widget is found by its window type, because its class is internal to Qt.
        const auto shownTip = [] {
            const QWidgetList windows = QApplication::topLevelWidgets();
            const auto tip = std::find_if(windows.cbegin(), windows.cend(), [](const QWidget *window) {
                return window->windowType() == Qt::ToolTip && window->isVisible();
            });
            return tip == windows.cend() ? nullptr : *tip;
        };
        // The tooltip can appear only after events have been processed, so QTRY_VERIFY polls until
        // it is visible.
        QTRY_VERIFY(shownTip());
        widget = shownTip();
    } else if (piece == u"system menu") {
        widget = caption->SystemMenu();
    } else if (piece == u"caption button") {
        widget = caption->findChild<TSkinCaptionButton *>(u"SkinMinimize"_s);
    } else if (piece == u"caption title") {
        widget = caption->findChild<QLabel *>(u"SkinTitle"_s);
    } else if (piece == u"caption") {
        widget = caption;
    }
    QVERIFY(widget);
    // Polishing first lets the style see the widget before LookOf asks about it.
    widget->ensurePolished();
    QCOMPARE(TSkinStyle::LookOf(widget), look);
    // A tooltip left on screen would still be in allWidgets when cleanup looks for widgets in the
    // skin's style.
    QToolTip::hideText();
}

void TestSkinEngine::drawsTheFrameOnlyWhileActive()
{
    // Both states run in one function. Each form is destroyed at the end of its pass, before the
    // next one is built.
    for (const bool active : {true, false}) {
        const auto form = makeForm(Setup{.active = active});
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));
        // Active: the skin's frame in place of the desktop's. Off: the desktop's.
        QCOMPARE(bool(form->windowFlags() & Qt::FramelessWindowHint), active);
        QCOMPARE(form->findChild<TSkinCaption *>() != nullptr, active);
        QCOMPARE(form->findChild<TSkinFrame *>() != nullptr, active);
        // The skin draws through a style of its own, never a style sheet.
        QCOMPARE(widgetsNotInQtsOwnLook().isEmpty(), !active);
        QVERIFY(qApp->styleSheet().isEmpty());
        // No maximise button comes with the frame, and none goes.
        QVERIFY(!(form->windowFlags() & Qt::WindowMaximizeButtonHint));
        QVERIFY(form->windowFlags() & Qt::WindowMinimizeButtonHint);
    }
}

void TestSkinEngine::keepsTheClientAreaAndEveryPlaceInIt()
{
    // The places touch the top edge and the bottom-right corner (245 + 75 = 320, 215 + 25 = 240),
    // so any shift or clipping by the frame would show.
    const QRect places[] = {QRect(0, 0, 320, 30), QRect(8, 100, 75, 25), QRect(245, 215, 75, 25)};
    for (const bool active : {false, true}) {
        QList<QWidget *> controls;
        const auto form = makeForm(Setup{.active = active}, [&](TForm *form) {
            for (const QRect &place : places) {
                controls.append(new QPushButton(u"按"_s, form));
                controls.back()->setGeometry(place);
            }
        });
        form->show();
        QVERIFY(QTest::qWaitForWindowExposed(form.get()));

        // The client area: what a frame drawn inside the window leaves of it.
        const QRect client = form->contentsRect();
        QCOMPARE(client.size(), QSize(320, 240));
        // The window is fixed in size in both states, so the frame changes its size only in the
        // one step checked here.
        QCOMPARE(form->minimumSize(), form->size());
        QCOMPARE(form->maximumSize(), form->size());
        for (qsizetype i = 0; i < controls.size(); ++i)
            QCOMPARE(controls[i]->geometry().translated(-client.topLeft()), places[i]);
        if (active) {
            // The caption lies above the client area, the frame around it.
            // The skin's border and caption height set how far, and no more.
            const auto *caption = form->findChild<TSkinCaption *>();
            // QRect::bottom is inclusive, hence the + 1. A caption from y 0 to 19 meets a client
            // area that starts at 20.
            QCOMPARE(caption->geometry().bottom() + 1, client.top());
            QCOMPARE(caption->width(), form->width());
            QCOMPARE(client.topLeft(), QPoint(ProbeBorder, ProbeCaption));
            // With a width of 328, right() is 4 + 320 − 1 = 323, and 328 − 323 − 1 leaves the
            // 4-pixel border.
            QCOMPARE(form->width() - client.right() - 1, ProbeBorder);
            QCOMPARE(form->height() - client.bottom() - 1, ProbeBorder);
        } else {
            QCOMPARE(client, form->rect());
        }
    }
}

void TestSkinEngine::measuresContentsInsideTheWholeBorder_data()
{
    QTest::addColumn<QString>("kind");
    // Both enums are stored as int and cast back in the test function.
    QTest::addColumn<int>("contents"); // QStyle::SubElement
    QTest::addColumn<int>("sized"); // QStyle::ContentsType

    // The probe skin gives both a border 2 pixels wide and no padding.
    QTest::newRow("button") << u"button"_s << int(QStyle::SE_PushButtonContents) << int(QStyle::CT_PushButton);
    QTest::newRow("edit") << u"edit"_s << int(QStyle::SE_LineEditContents) << int(QStyle::CT_LineEdit);
}

void TestSkinEngine::measuresContentsInsideTheWholeBorder()
{
    QFETCH(QString, kind);
    QFETCH(int, contents);
    QFETCH(int, sized);

    QWidget *control = nullptr;
    const auto form = makeForm(Setup{}, [&](TForm *form) { control = addControl(kind, 0, form); });
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    QVERIFY(qobject_cast<const TSkinStyle *>(control->style()));
    QStyleOption option;
    // initFrom sets option.rect to the control's own rectangle, which the expected contents
    // rectangle is derived from.
    option.initFrom(control);
    constexpr int Border = 2;
    const QMargins border(Border, Border, Border, Border);
    // The text goes inside the border, and the control is as large as its
    // text and the border all round: painting and measuring agree.
    QCOMPARE(control->style()->subElementRect(QStyle::SubElement(contents), &option, control),
             option.rect.marginsRemoved(border));
    // A 40×16 text grown by 2 on each side must give 44×20.
    const QSize text(40, 16);
    QCOMPARE(control->style()->sizeFromContents(QStyle::ContentsType(sized), &option, text, control),
             text.grownBy(border));
}

void TestSkinEngine::captionButtonsSayWhatTheyDoWhenAsked_data()
{
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("minimizeHint");
    QTest::addColumn<QString>("closeHint");

    QTest::newRow("with xoCaptionButtonHint") << EveryOption << u"最小化"_s << u"关闭"_s;
    // Without the option, both tooltips are expected to be empty strings.
    QTest::newRow("without it") << u"xoPreview,xoToolbarBK"_s << QString() << QString();
}

void TestSkinEngine::captionButtonsSayWhatTheyDoWhenAsked()
{
    QFETCH(QString, options);
    QFETCH(QString, minimizeHint);
    QFETCH(QString, closeHint);

    const auto form = makeForm(Setup{.options = options});
    QCOMPARE(form->findChild<TSkinCaptionButton *>(u"SkinMinimize"_s)->toolTip(), minimizeHint);
    QCOMPARE(form->findChild<TSkinCaptionButton *>(u"SkinClose"_s)->toolTip(), closeHint);
    // Whatever the hints, the system menu names both.
    QMenu *menu = form->findChild<TSkinCaption *>()->SystemMenu();
    QCOMPARE(menu->actions().at(0)->text(), u"最小化"_s);
    QCOMPARE(menu->actions().at(2)->text(), u"关闭"_s);
}

void TestSkinEngine::draggingTheCaptionMovesTheWindow()
{
    const auto form = makeForm(Setup{});
    // The window is moved before it is shown, so that start is a position the window actually has
    // on screen.
    form->move(100, 100);
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    auto *title = form->findChild<QLabel *>(u"SkinTitle"_s);
    const QPoint start = form->pos();
    // The press, the move and the release all use the title label's own coordinates. The window
    // should follow by exactly the 40, 25 the mouse moved.
    const QPoint grip = title->rect().center();
    QTest::mousePress(title, Qt::LeftButton, {}, grip);
    QTest::mouseMove(title, grip + QPoint(40, 25));
    QTest::mouseRelease(title, Qt::LeftButton, {}, grip + QPoint(40, 25));
    // A window's move can arrive later through the window system, so the position is polled with
    // QTRY_COMPARE.
    QTRY_COMPARE(form->pos(), start + QPoint(40, 25));
}

void TestSkinEngine::rejectsASettingItDoesNotKnow_data()
{
    QTest::addColumn<QString>("controls");
    QTest::addColumn<QString>("options");
    QTest::addColumn<QString>("otherClass");
    QTest::addColumn<QString>("skin");
    QTest::addColumn<QString>("message");

    const QString skin = ProbeSkin;
    // Each row breaks one setting and leaves the others valid, so the message can only be about
    // that setting.
    QTest::newRow("misspelt kind") << u"xcButton,xcEdt"_s << EveryOption << u"QFrame=panel"_s << skin
                                   << u"The skin has no kind of control xcEdt"_s;
    QTest::newRow("misspelt option") << EveryKind << u"xoCaptionButtonHnt"_s << u"QFrame=panel"_s << skin
                                     << u"The skin has no option xoCaptionButtonHnt"_s;
    QTest::newRow("class line without a kind")
        << EveryKind << EveryOption << u"QFrame"_s << skin << u"The skin cannot read the class line QFrame"_s;
    QTest::newRow("class line with an unknown kind")
        << EveryKind << EveryOption << u"QFrame=pane"_s << skin << u"The skin cannot read the class line QFrame=pane"_s;
    QTest::newRow("missing skin") << EveryKind << EveryOption << u"QFrame=panel"_s << u":/skin/none.skin"_s
                                  << u"The skin :/skin/none.skin cannot be read"_s;
}

void TestSkinEngine::rejectsASettingItDoesNotKnow()
{
    QFETCH(QString, controls);
    QFETCH(QString, options);
    QFETCH(QString, otherClass);
    QFETCH(QString, skin);
    QFETCH(QString, message);

    try {
        // If makeForm returns at all, the settings were accepted and the test fails.
        makeForm(Setup{.controls = controls, .options = options, .otherClasses = {otherClass}, .skin = skin});
        QFAIL("the settings were accepted");
    } catch (const EComponentError &error) {
        QCOMPARE(error.Message(), message);
    }
    // A form that was refused must not leave any widget in the skin's style.
    QCOMPARE(widgetsNotInQtsOwnLook(), QStringList());
}

void TestSkinEngine::namesFileLineAndKeyOfWhatTheSkinCannotSay_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<QString>("message");

    const QByteArray head = "[skin]\nformat = 1\n";
    QTest::newRow("unknown part") << head + "[buton]\ntext = #000000\n"
                                  << u"t.skin:3: [buton]: no part of a skin is called buton"_s;
    QTest::newRow("unknown state") << head + "\n[button:hovered]\n"
                                   << u"t.skin:4: [button:hovered]: no state is called hovered"_s;
    QTest::newRow("unknown key") << head + "[button]\ncolour = #000000\n"
                                 << u"t.skin:4: colour: no key of a skin is called colour"_s;
    QTest::newRow("colour without #") << head + "[button]\ntext = red\n"
                                      << u"t.skin:4: text: \"red\" is not a colour (#rrggbb or #aarrggbb)"_s;
    QTest::newRow("gradient of one colour") << head + "[button]\nbackground = vertical #ffffff\n"
                                            << u"t.skin:4: background: a gradient needs two colours at least"_s;
    QTest::newRow("box of three numbers") << head + "[button]\npadding = 1 2 3\n"
                                          << u"t.skin:4: padding: a box is one, two or four numbers"_s;
    QTest::newRow("key given twice") << head + "[button]\nradius = 3\nradius = 4\n"
                                     << u"t.skin:5: radius: the key is given twice"_s;
    QTest::newRow("value outside a section")
        << QByteArray("radius = 3\n") << u"t.skin:1: radius: a value outside a section"_s;
    QTest::newRow("no format") << QByteArray("[button]\nradius = 3\n")
                               << u"t.skin:1: [skin]: the skin does not say its format (a [skin] section with "
                                  u"format = 1)"_s;
    QTest::newRow("image row with a colour not given")
        << head + "[image x]\no = #ffffff\nrow = o.\nrow = ox\n"
        << u"t.skin:6: row: the row uses x, which no line above it gives a colour"_s;
    QTest::newRow("image rows of two widths") << head + "[image x]\no = #ffffff\nrow = o.\nrow = o\n"
                                              << u"t.skin:6: row: every row of an image has the same width"_s;
    QTest::newRow("image that does not exist") << head + "[button]\nimage = arrow\n"
                                               << u"t.skin:4: image: no image is called arrow"_s;
}

void TestSkinEngine::namesFileLineAndKeyOfWhatTheSkinCannotSay()
{
    QFETCH(QByteArray, text);
    QFETCH(QString, message);

    try {
        // The name given here is the one that starts every message. It does not need to be a file
        // that exists.
        TSkinFile::Parse(u"t.skin"_s, text);
        QFAIL("the skin was accepted");
    } catch (const EComponentError &error) {
        QCOMPARE(error.Message(), message);
    }
}

void TestSkinEngine::readsEachValueOfTheSkinForItsState()
{
    const TSkinFile skin = TSkinFile::Parse(u"t.skin"_s,
                                            "# a comment\n"
                                            "[skin]\nname = t\nformat = 1\n"
                                            "[button]\n"
                                            "text = #102030\n"
                                            "background = vertical #ffffff, #808080 25%, #000000\n"
                                            "padding = 2 8\n"
                                            "radius = 3\n"
                                            "[button:hover]\ntext = #80ff0000\n"
                                            "[button:pressed]\ntext = #00ff00\npadding = 3 8 1 7\n"
                                            "image = tick\n"
                                            "[image tick]\no = #0000ff\nrow = o.\nrow = .o\n");
    // SkinStates is a combination of flags, so one query can ask about more than one state.
    const SkinStates hoverPressed = SkinState::Hover | SkinState::Pressed;
    QCOMPARE(skin.Colour(SkinPart::Button, {}, SkinKey::Text), QColor(0x10, 0x20, 0x30));
    QCOMPARE(skin.Colour(SkinPart::Button, SkinState::Hover, SkinKey::Text), QColor(0xff, 0, 0, 0x80));
    // Pressed comes before hover when both hold.
    QCOMPARE(skin.Colour(SkinPart::Button, hoverPressed, SkinKey::Text), QColor(0, 0xff, 0));
    // A state without the key falls back to the part's own value.
    QCOMPARE(skin.Number(SkinPart::Button, SkinState::Hover, SkinKey::Radius), 3);
    // Two numbers mean vertical then horizontal: "2 8" gives top and bottom 2 and left and right
    // 8, which is QMargins(8, 2, 8, 2).
    QCOMPARE(skin.Box(SkinPart::Button, {}, SkinKey::Padding), QMargins(8, 2, 8, 2));
    // Four numbers run top, right, bottom, left: "3 8 1 7" gives QMargins(7, 3, 8, 1).
    QCOMPARE(skin.Box(SkinPart::Button, SkinState::Pressed, SkinKey::Padding), QMargins(7, 3, 8, 1));
    const TSkinFile::Fill fill = skin.Background(SkinPart::Button, {});
    QCOMPARE(fill.orientation, Qt::Vertical);
    QCOMPARE(fill.stops.size(), 3);
    // The middle stop's "25%" becomes the position 0.25.
    QCOMPARE(fill.stops.at(1).first, 0.25);
    QCOMPARE(fill.stops.at(2).second, QColor(Qt::black));
    // The plain state has no image key, and no other state is used for it.
    QVERIFY(skin.Image(SkinPart::Button, {}).isNull());
    const QImage tick = skin.Image(SkinPart::Button, SkinState::Pressed);
    QCOMPARE(tick.size(), QSize(2, 2));
    QCOMPARE(tick.pixelColor(0, 0), QColor(Qt::blue));
    // A '.' in a row gives a transparent pixel.
    QCOMPARE(tick.pixelColor(1, 0).alpha(), 0);
    // A part with no section at all has no value for any key.
    QVERIFY(!skin.Has(SkinPart::Edit, {}, SkinKey::Text));
}

// QTEST_MAIN supplies main(). The moc include that follows supplies the meta-object code for the
// test class, which is declared in this source file.
QTEST_MAIN(TestSkinEngine)
#include "tst_skinengine.moc"
