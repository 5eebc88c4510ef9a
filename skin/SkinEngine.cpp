#include "SkinEngine.h"

#include "ComponentError.h"
#include "SkinFile.h"
#include "SkinFrame.h"
#include "SkinStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QEvent>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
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
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QWidget>

#include <array>

using namespace Qt::StringLiterals;

// A kind of control: the name tables use for it, the look the skin draws it
// with (none: the engine knows the class and leaves it to Qt), and the
// entry of SkinControls that switches it on (none: on whenever the skin is).
struct TSkinEngine::Kind
{
    const char *name;
    SkinLook look;
    int control;
};

namespace {

constexpr int Always = -1;

// The kinds of control SkinControls can list; a kind's bit is its index.
constexpr std::array ControlNames{u"xcMainMenu", u"xcPopupMenu",   u"xcToolbar",     u"xcControlbar", u"xcCombo",
                                  u"xcCheckBox", u"xcRadioButton", u"xcProgress",    u"xcScrollbar",  u"xcEdit",
                                  u"xcButton",   u"xcBitBtn",      u"xcSpeedButton", u"xcSpin",       u"xcPanel",
                                  u"xcGroupBox", u"xcStatusBar",   u"xcTab",         u"xcTrackBar",   u"xcSystemMenu"};

enum Control : int {
    MainMenu,
    PopupMenu,
    Toolbar,
    Controlbar,
    Combo,
    CheckBox,
    RadioButton,
    Progress,
    Scrollbar,
    Edit,
    Button,
    BitBtn,
    SpeedButton,
    Spin,
    Panel,
    GroupBox,
    StatusBar,
    Tab,
    TrackBar,
    SystemMenu
};
static_assert(ControlNames.size() == SystemMenu + 1);

constexpr std::array KnownOptions{u"xoPreview", u"xoToolbarBK", u"xoCaptionButtonHint"};

using Kind = TSkinEngine::Kind;

// The kinds of control, each with the name the table of other classes may
// use for it.
namespace kinds {
constexpr Kind Button{"button", SkinLook::Button, Control::Button};
constexpr Kind BitBtn{"bitbtn", SkinLook::Button, Control::BitBtn};
constexpr Kind PngBitBtn{"pngbitbtn", SkinLook::Button, Control::BitBtn};
constexpr Kind MenuBtn{"menubtn", SkinLook::Button, Control::Button};
constexpr Kind SpeedButton{"speedbutton", SkinLook::SpeedButton, Control::SpeedButton};
constexpr Kind PngSpeedButton{"pngspeedbutton", SkinLook::SpeedButton, Control::SpeedButton};
constexpr Kind Edit{"edit", SkinLook::Edit, Control::Edit};
constexpr Kind ComboBox{"combobox", SkinLook::ComboBox, Control::Combo};
constexpr Kind Spin{"spin", SkinLook::Spin, Control::Spin};
constexpr Kind CheckBox{"checkbox", SkinLook::CheckBox, Control::CheckBox};
constexpr Kind CheckGroup{"checkgroup", SkinLook::GroupBox, Control::CheckBox};
constexpr Kind RadioButton{"radiobutton", SkinLook::RadioButton, Control::RadioButton};
constexpr Kind RadioGroup{"radiogroup", SkinLook::GroupBox, Control::RadioButton};
constexpr Kind GroupBox{"groupbox", SkinLook::GroupBox, Control::GroupBox};
constexpr Kind Panel{"panel", SkinLook::Panel, Control::Panel};
constexpr Kind ControlBar{"controlbar", SkinLook::Panel, Control::Controlbar};
constexpr Kind ScrollBar{"scrollbar", SkinLook::ScrollBar, Control::Scrollbar};
constexpr Kind TrackBar{"trackbar", SkinLook::TrackBar, Control::TrackBar};
constexpr Kind Progress{"progress", SkinLook::Progress, Control::Progress};
constexpr Kind Tab{"tab", SkinLook::Tab, Control::Tab};
constexpr Kind StatusBar{"statusbar", SkinLook::StatusBar, Control::StatusBar};
constexpr Kind ToolBar{"toolbar", SkinLook::ToolBar, Control::Toolbar};
constexpr Kind MainMenu{"mainmenu", SkinLook::MenuBar, Control::MainMenu};
constexpr Kind PopupMenu{"popupmenu", SkinLook::Menu, Control::PopupMenu};
// The system menu of the caption the engine draws.
constexpr Kind SystemMenu{"systemmenu", SkinLook::Menu, Control::SystemMenu};
// Grids, lists and their headers: data shown in rows, switched with the edits.
constexpr Kind ItemView{"itemview", SkinLook::ItemView, Control::Edit};
constexpr Kind Header{"header", SkinLook::Header, Control::Edit};
constexpr Kind Hint{"hint", SkinLook::Hint, Always};
// Labels are drawn on their parent's background; the skin leaves them to Qt.
constexpr Kind Label{"label", SkinLook::None, Always};
// The frame and caption the engine draws paint themselves.
constexpr Kind Frame{"frame", SkinLook::None, Always};
} // namespace kinds

// Every kind, for the names of the table of other classes.
constexpr const Kind *NamedKinds[] = {
    &kinds::Button,         &kinds::BitBtn,      &kinds::PngBitBtn,  &kinds::MenuBtn,   &kinds::SpeedButton,
    &kinds::PngSpeedButton, &kinds::Edit,        &kinds::ComboBox,   &kinds::Spin,      &kinds::CheckBox,
    &kinds::CheckGroup,     &kinds::RadioButton, &kinds::RadioGroup, &kinds::GroupBox,  &kinds::Panel,
    &kinds::ControlBar,     &kinds::ScrollBar,   &kinds::TrackBar,   &kinds::Progress,  &kinds::Tab,
    &kinds::StatusBar,      &kinds::ToolBar,     &kinds::MainMenu,   &kinds::PopupMenu, &kinds::SystemMenu,
    &kinds::ItemView,       &kinds::Header,      &kinds::Hint,       &kinds::Label,     &kinds::Frame,
};

const Kind *kindNamed(QByteArrayView name)
{
    for (const Kind *kind : NamedKinds) {
        if (name.compare(kind->name, Qt::CaseInsensitive) == 0)
            return kind;
    }
    return nullptr;
}

// The Qt classes the engine knows, by their meta-objects.
const Kind *knownKindOf(const QMetaObject *meta)
{
    static const std::pair<const QMetaObject *, const Kind *> known[] = {
        {&QPushButton::staticMetaObject, &kinds::Button},
        {&QToolButton::staticMetaObject, &kinds::SpeedButton},
        {&QCheckBox::staticMetaObject, &kinds::CheckBox},
        {&QRadioButton::staticMetaObject, &kinds::RadioButton},
        {&QLineEdit::staticMetaObject, &kinds::Edit},
        {&QPlainTextEdit::staticMetaObject, &kinds::Edit},
        {&QTextEdit::staticMetaObject, &kinds::Edit},
        {&QComboBox::staticMetaObject, &kinds::ComboBox},
        {&QAbstractSpinBox::staticMetaObject, &kinds::Spin},
        {&QScrollBar::staticMetaObject, &kinds::ScrollBar},
        {&QSlider::staticMetaObject, &kinds::TrackBar},
        {&QProgressBar::staticMetaObject, &kinds::Progress},
        {&QGroupBox::staticMetaObject, &kinds::GroupBox},
        {&QTabWidget::staticMetaObject, &kinds::Tab},
        {&QTabBar::staticMetaObject, &kinds::Tab},
        {&QStatusBar::staticMetaObject, &kinds::StatusBar},
        {&QToolBar::staticMetaObject, &kinds::ToolBar},
        {&QMenuBar::staticMetaObject, &kinds::MainMenu},
        {&QMenu::staticMetaObject, &kinds::PopupMenu},
        {&QLabel::staticMetaObject, &kinds::Label},
        {&QAbstractItemView::staticMetaObject, &kinds::ItemView},
        {&QHeaderView::staticMetaObject, &kinds::Header},
    };
    for (const auto &[known, kind] : known) {
        if (known == meta)
            return kind;
    }
    return nullptr;
}

QStringList items(const QStringList &list)
{
    QStringList trimmed;
    for (const QString &item : list) {
        if (!item.trimmed().isEmpty())
            trimmed.append(item.trimmed());
    }
    return trimmed;
}

bool isPopup(const QWidget *widget)
{
    const Qt::WindowType type = widget->windowType();
    return type == Qt::Popup || type == Qt::ToolTip;
}

} // namespace

TSkinEngine::TSkinEngine(const Configuration &configuration, QWidget *form, QObject *parent)
    : QObject(parent)
    , m_form(form)
    , m_disableTag(configuration.disableTag)
    , m_wholeApplication(configuration.wholeApplication)
{
    m_skin = std::make_shared<const TSkinFile>(TSkinFile::Read(configuration.skin));

    // A misspelt name in the layout would otherwise silently change the look.
    for (const QString &name : items(configuration.controls)) {
        const auto found = std::find(ControlNames.begin(), ControlNames.end(), name);
        if (found == ControlNames.end())
            throw EComponentError(u"The skin has no kind of control "_s + name);
        m_controls |= 1u << (found - ControlNames.begin());
    }
    const QStringList options = items(configuration.options);
    for (const QString &name : options) {
        if (std::find(KnownOptions.begin(), KnownOptions.end(), name) == KnownOptions.end())
            throw EComponentError(u"The skin has no option "_s + name);
    }
    m_captionHints = options.contains(u"xoCaptionButtonHint"_s);
    m_toolbarBackground = options.contains(u"xoToolbarBK"_s);
    for (const QString &line : items(configuration.otherClasses)) {
        const qsizetype equals = line.indexOf(u'=');
        const Kind *kind = equals > 0 ? kindNamed(line.mid(equals + 1).trimmed().toLatin1()) : nullptr;
        if (!kind)
            throw EComponentError(u"The skin cannot read the class line "_s + line);
        m_otherClasses.insert(line.left(equals).trimmed().toLatin1(), kind);
    }

    m_style = new TSkinStyle(m_skin);
    m_style->setParent(this);
    qApp->installEventFilter(this);
    // Controls that measured themselves while the layout was read are
    // polished already: they take their look now.
    for (QWidget *widget : form->findChildren<QWidget *>()) {
        if (widget->testAttribute(Qt::WA_WState_Polished))
            giveLook(widget);
    }
    frame(form);
}

TSkinEngine::~TSkinEngine()
{
    // Controls that outlive the engine (it goes with its form, after the
    // form's own controls) keep Qt's look, not a style that is gone.
    const QWidgetList widgets = QApplication::allWidgets();
    for (QWidget *widget : widgets) {
        if (widget->style() == m_style)
            widget->setStyle(nullptr);
    }
}

const TSkinEngine::Kind *TSkinEngine::kindOf(const QWidget *widget) const
{
    // The frame's own widgets (the caption's buttons, title and system menu
    // among them), a tooltip and a grid's corner button, whose classes Qt
    // keeps to itself.
    if (qobject_cast<const TSkinFrame *>(widget) || qobject_cast<const TSkinCaption *>(widget)
        || qobject_cast<const TSkinCaption *>(widget->parentWidget()))
        return qobject_cast<const QMenu *>(widget) ? &kinds::SystemMenu : &kinds::Frame;
    if (widget->windowType() == Qt::ToolTip && qobject_cast<const QLabel *>(widget))
        return &kinds::Hint;
    if (widget->metaObject()->superClass() == &QAbstractButton::staticMetaObject
        && qobject_cast<const QTableView *>(widget->parentWidget()))
        return &kinds::Header;
    // The nearest class the engine knows or the table of other classes names.
    for (const QMetaObject *meta = widget->metaObject(); meta; meta = meta->superClass()) {
        if (const Kind *kind = knownKindOf(meta))
            return kind;
        if (!m_otherClasses.isEmpty()) {
            if (const Kind *kind = m_otherClasses.value(
                    QByteArray::fromRawData(meta->className(), qstrlen(meta->className()))))
                return kind;
        }
    }
    return nullptr;
}

namespace {

// The control a widget is a piece of: Qt's own pieces of a control (named
// qt_..., or held in such a piece: a scroll area's scroll bars, a page
// control's tab bar and pages), the buttons a tool bar makes for its
// actions and the headers and corner button of a grid go with their control.
const QWidget *controlOf(const QWidget *widget)
{
    const QWidget *control = widget;
    while (!control->isWindow()) {
        const QWidget *parent = control->parentWidget();
        const bool unnamed = control->objectName().isEmpty();
        const bool piece =
            control->objectName().startsWith(u"qt_") || parent->objectName().startsWith(u"qt_")
            || (qobject_cast<const QToolBar *>(parent) && qobject_cast<const QToolButton *>(control) && unnamed)
            || (qobject_cast<const QAbstractItemView *>(parent) && unnamed
                && (qobject_cast<const QHeaderView *>(control) || qobject_cast<const QAbstractButton *>(control)));
        if (!piece)
            break;
        control = parent;
    }
    return control;
}

} // namespace

SkinLook TSkinEngine::ChooseLook(const QWidget *widget) const
{
    if (widget->isWindow() && !isPopup(widget))
        return wantsFrame(widget) || widget->findChild<TSkinFrame *>(QString(), Qt::FindDirectChildrenOnly)
                   ? SkinLook::Window
                   : SkinLook::None;
    if (widget->property(SkinProperty::Tag).toInt() == m_disableTag)
        return SkinLook::None;
    // A piece is drawn with the skin only while its control is.
    if (const QWidget *control = controlOf(widget); control != widget && ChooseLook(control) == SkinLook::None)
        return SkinLook::None;
    const Kind *kind = kindOf(widget);
    if (!kind || kind->look == SkinLook::None)
        return SkinLook::None;
    if (kind->control != Always && !(m_controls & (1u << kind->control)))
        return SkinLook::None;
    SkinLook look = kind->look;
    // Qt's own parts of a control (a scroll area's viewport, a spin box's
    // edit, a tab widget's page stack) are drawn by the control's rule; of
    // them only the scroll bars and tab bars are controls in their own right.
    if (widget->objectName().startsWith(u"qt_") && look != SkinLook::ScrollBar && look != SkinLook::Tab)
        return SkinLook::None;
    if (look == SkinLook::Tab) {
        // Page tabs drawn as buttons when the page control asks for them.
        const QWidget *control = qobject_cast<const QTabBar *>(widget) && widget->parentWidget()
                                         && qobject_cast<const QTabWidget *>(widget->parentWidget())
                                     ? widget->parentWidget()
                                     : widget;
        if (control->property(SkinProperty::TabStyle).toString() == u"tsButtons")
            look = SkinLook::TabButtons;
    }
    if (look == SkinLook::ToolBar && !m_toolbarBackground)
        return SkinLook::None;
    return look;
}

bool TSkinEngine::inScope(const QWidget *widget) const
{
    return m_wholeApplication || (m_form && (widget == m_form || m_form->isAncestorOf(widget)));
}

void TSkinEngine::giveLook(QWidget *widget) const
{
    const SkinLook look = ChooseLook(widget);
    // A window's look is its frame's; the style draws controls.
    const bool drawn = look != SkinLook::None && look != SkinLook::Window;
    if (drawn) {
        // Before the style polishes the control with it.
        m_style->SetLook(widget, look);
        if (widget->style() != m_style) {
            widget->setStyle(m_style);
            // The desktop's stock icons on dialog buttons clash with the skin.
            if (auto *button = qobject_cast<QPushButton *>(widget);
                button && qobject_cast<QDialogButtonBox *>(button->parentWidget()))
                button->setIcon(QIcon());
        }
    } else if (widget->style() == m_style) {
        widget->setStyle(nullptr);
    }
}

bool TSkinEngine::wantsFrame(const QWidget *window) const
{
    const Qt::WindowType type = window->windowType();
    return (type == Qt::Window || type == Qt::Dialog) && !(window->windowFlags() & Qt::FramelessWindowHint)
           && !window->testAttribute(Qt::WA_DontShowOnScreen)
           && window->property(SkinProperty::Tag).toInt() != m_disableTag && inScope(window);
}

void TSkinEngine::frame(QWidget *window) const
{
    if (!wantsFrame(window))
        return;
    giveLook(window);
    new TSkinFrame(window, m_captionHints, m_skin);
}

bool TSkinEngine::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Polish:
        // Before Qt's own handling of the event, which polishes it with its style.
        if (watched->isWidgetType() && inScope(static_cast<QWidget *>(watched)))
            giveLook(static_cast<QWidget *>(watched));
        break;
    case QEvent::Show:
        if (watched->isWidgetType() && !event->spontaneous() && static_cast<QWidget *>(watched)->isWindow())
            frame(static_cast<QWidget *>(watched));
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}
