#include "SkinEngine.h"

#include "ComponentError.h"
#include "SkinFile.h"
#include "SkinFrame.h"
#include "SkinStyle.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QDialogButtonBox>
#include <QEvent>
#include <QHeaderView>
#include <QIcon>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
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

enum Control {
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

// Names the table of other classes may use, and the engine's own kinds.
constexpr Kind Kinds[] = {
    {"button", SkinLook::Button, Button},
    {"bitbtn", SkinLook::Button, BitBtn},
    {"pngbitbtn", SkinLook::Button, BitBtn},
    {"menubtn", SkinLook::Button, Button},
    {"speedbutton", SkinLook::SpeedButton, SpeedButton},
    {"pngspeedbutton", SkinLook::SpeedButton, SpeedButton},
    {"edit", SkinLook::Edit, Edit},
    {"combobox", SkinLook::ComboBox, Combo},
    {"spin", SkinLook::Spin, Spin},
    {"checkbox", SkinLook::CheckBox, CheckBox},
    {"checkgroup", SkinLook::GroupBox, CheckBox},
    {"radiobutton", SkinLook::RadioButton, RadioButton},
    {"radiogroup", SkinLook::GroupBox, RadioButton},
    {"groupbox", SkinLook::GroupBox, GroupBox},
    {"panel", SkinLook::Panel, Panel},
    {"controlbar", SkinLook::Panel, Controlbar},
    {"scrollbar", SkinLook::ScrollBar, Scrollbar},
    {"trackbar", SkinLook::TrackBar, TrackBar},
    {"progress", SkinLook::Progress, Progress},
    {"tab", SkinLook::Tab, Tab},
    {"statusbar", SkinLook::StatusBar, StatusBar},
    {"toolbar", SkinLook::ToolBar, Toolbar},
    {"mainmenu", SkinLook::MenuBar, MainMenu},
    {"popupmenu", SkinLook::Menu, PopupMenu},
    {SkinKindName::SystemMenu, SkinLook::Menu, SystemMenu},
    // Grids, lists and their headers: data shown in rows, switched with the edits.
    {"itemview", SkinLook::ItemView, Edit},
    {"header", SkinLook::Header, Edit},
    {"hint", SkinLook::Hint, Always},
    {"label", SkinLook::None, Always},
    // The frame and caption the engine draws paint themselves.
    {SkinKindName::Frame, SkinLook::None, Always},
};

const Kind *kindNamed(QByteArrayView name)
{
    for (const Kind &kind : Kinds) {
        if (name.compare(kind.name, Qt::CaseInsensitive) == 0)
            return &kind;
    }
    return nullptr;
}

// The Qt classes the engine knows. Labels are drawn on their parent's
// background; the skin leaves them to Qt.
const QHash<QByteArray, const Kind *> &knownClasses()
{
    static const QHash<QByteArray, const Kind *> classes = [] {
        const std::pair<const char *, const char *> table[] = {
            {"QPushButton", "button"},    {"QToolButton", "speedbutton"},
            {"QCheckBox", "checkbox"},    {"QRadioButton", "radiobutton"},
            {"QLineEdit", "edit"},        {"QPlainTextEdit", "edit"},
            {"QTextEdit", "edit"},        {"QComboBox", "combobox"},
            {"QAbstractSpinBox", "spin"}, {"QScrollBar", "scrollbar"},
            {"QSlider", "trackbar"},      {"QProgressBar", "progress"},
            {"QGroupBox", "groupbox"},    {"QTabWidget", "tab"},
            {"QTabBar", "tab"},           {"QStatusBar", "statusbar"},
            {"QToolBar", "toolbar"},      {"QMenuBar", "mainmenu"},
            {"QMenu", "popupmenu"},       {"QTipLabel", "hint"},
            {"QLabel", "label"},          {"QAbstractItemView", "itemview"},
            {"QHeaderView", "header"},    {"QTableCornerButton", "header"},
        };
        QHash<QByteArray, const Kind *> hash;
        for (const auto &[name, kind] : table)
            hash.insert(QByteArray(name), kindNamed(kind));
        return hash;
    }();
    return classes;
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
    const QVariant named = widget->property(SkinProperty::Kind);
    if (named.isValid())
        return kindNamed(named.toByteArray());
    const auto &known = knownClasses();
    for (const QMetaObject *meta = widget->metaObject(); meta; meta = meta->superClass()) {
        const QByteArray name = QByteArray::fromRawData(meta->className(), qstrlen(meta->className()));
        if (const Kind *kind = known.value(name))
            return kind;
        if (const Kind *kind = m_otherClasses.value(name))
            return kind;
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
    const QVariant current = widget->property(SkinProperty::Look);
    if (look == SkinLook::None) {
        if (current.isValid())
            widget->setProperty(SkinProperty::Look, QVariant());
    } else if (const QByteArray name = SkinName(SkinLookNames, look).toLatin1(); current.toByteArray() != name) {
        // By name, for whoever inspects the control; the style reads it once,
        // when it polishes the control.
        widget->setProperty(SkinProperty::Look, name);
    }
    // A window's look is its frame's; the style draws controls.
    const bool drawn = look != SkinLook::None && look != SkinLook::Window;
    if (drawn && widget->style() != m_style) {
        widget->setStyle(m_style);
        // The desktop's stock icons on dialog buttons clash with the skin.
        if (auto *button = qobject_cast<QPushButton *>(widget);
            button && qobject_cast<QDialogButtonBox *>(button->parentWidget()))
            button->setIcon(QIcon());
    } else if (!drawn && widget->style() == m_style) {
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
