/*
 * Draws and measures the controls a skin covers, as a proxy over Qt's Fusion style. Every drawing,
 * metric, size and rectangle call first asks polishedLook for the control's look, which SetLook
 * records per widget; a control with no look, or a null widget, goes to Fusion untouched. For a
 * skinned control a call either matches a BoxRow table row that paints one part's whole box, or is
 * routed by a switch to a member function, which returns false, an invalid size or no rectangle
 * when it does not handle the case, and the call then falls back to Fusion. Painting goes through
 * SkinPainter, so the rectangles handed to Qt use the widths that are painted. polish sets the
 * palette from the skin for what Qt draws itself, and only for widgets whose look was set before
 * it runs; unpolish resets the palette and forgets the look.
 */
#include "SkinStyle.h"

#include "SkinPainter.h"

#include <QAbstractScrollArea>
#include <QPainter>
#include <QRegion>
#include <QStyleFactory>
#include <QStackedWidget>
#include <QStyleOption>
#include <QWidget>

using namespace Qt::StringLiterals;
using namespace SkinPainter;

namespace {

// The rectangle turned on its side for a horizontal scroll bar, which the
// skin describes standing up.
QRect turned(const QRect &rect, Qt::Orientation orientation)
{
    // A reflection across the diagonal: x swaps with y and width with height, so turning twice
    // gives the rect back. Example: (2, 0, 30x14) turns into (0, 2, 14x30).
    return orientation == Qt::Vertical ? rect : QRect(rect.y(), rect.x(), rect.height(), rect.width());
}

// A panel's background goes on the plain containers (a page, a frame, a
// page stack) only: a control that is a panel by descent (a size grip)
// draws itself.
bool isPlainPanel(const QWidget *widget)
{
    // The exact meta-object is compared, so a subclass of QFrame or QWidget does not count as a
    // plain panel.
    const QMetaObject *meta = widget->metaObject();
    return meta == &QWidget::staticMetaObject || meta == &QFrame::staticMetaObject
           || meta == &QStackedWidget::staticMetaObject;
}

// The part a look's control takes its own colours from, where there is one.
std::optional<SkinPart> partOf(SkinLook look) noexcept
{
    // Looks drawn only from parts chosen where they are drawn (a window, a track bar, the page
    // controls) have none.
    switch (look) {
    case SkinLook::Panel: return SkinPart::Panel;
    case SkinLook::StatusBar: return SkinPart::StatusBar;
    case SkinLook::Button: return SkinPart::Button;
    case SkinLook::SpeedButton: return SkinPart::SpeedButton;
    case SkinLook::Edit: return SkinPart::Edit;
    case SkinLook::ComboBox: return SkinPart::ComboBox;
    case SkinLook::Spin: return SkinPart::Spin;
    case SkinLook::CheckBox: return SkinPart::CheckBox;
    case SkinLook::RadioButton: return SkinPart::RadioButton;
    case SkinLook::GroupBox: return SkinPart::GroupBox;
    case SkinLook::ScrollBar: return SkinPart::ScrollBar;
    case SkinLook::Progress: return SkinPart::Progress;
    case SkinLook::Menu: return SkinPart::Menu;
    case SkinLook::MenuBar: return SkinPart::MenuBar;
    case SkinLook::ToolBar: return SkinPart::ToolBar;
    case SkinLook::ItemView: return SkinPart::ItemView;
    case SkinLook::Header: return SkinPart::Header;
    case SkinLook::Hint: return SkinPart::Hint;
    // The switch names every look and has no default, so a new look left out here gets a compiler
    // warning.
    case SkinLook::None:
    case SkinLook::Window:
    case SkinLook::TrackBar:
    case SkinLook::TabButtons:
    case SkinLook::Tab: break;
    }
    return std::nullopt;
}

// The elements the skin draws as the whole box of one part, by the look of
// the control drawing them: one row per element and look. A row without a
// part draws nothing, where another element of the control has drawn it
// (a panel its own border); EveryLook stands for whatever look the control
// has. Elements not in the tables have a function of their own.
struct BoxRow
{
    // A PrimitiveElement in PrimitiveBoxes, a ControlElement in ControlBoxes, stored as int so one
    // row type serves both tables.
    int element;
    SkinLook look;
    // No part: the element is drawn as nothing rather than left to Fusion.
    std::optional<SkinPart> part;
};

// None doubles as the wildcard: boxRowOf returns before scanning when a control has no look, so a
// row's None never matches an unskinned control.
constexpr SkinLook EveryLook = SkinLook::None;

// Scanned in order and the first matching row wins; an element and look with no row here goes on
// to drawPrimitive's switch.
constexpr BoxRow PrimitiveBoxes[] = {
    {QStyle::PE_PanelButtonCommand, SkinLook::Button, SkinPart::Button},
    {QStyle::PE_PanelButtonCommand, SkinLook::SpeedButton, SkinPart::SpeedButton},
    {QStyle::PE_PanelButtonBevel, SkinLook::Button, SkinPart::Button},
    {QStyle::PE_PanelButtonBevel, SkinLook::SpeedButton, SkinPart::SpeedButton},
    {QStyle::PE_PanelButtonTool, SkinLook::Button, SkinPart::Button},
    {QStyle::PE_PanelButtonTool, SkinLook::SpeedButton, SkinPart::SpeedButton},
    {QStyle::PE_PanelLineEdit, SkinLook::Edit, SkinPart::Edit},
    {QStyle::PE_PanelLineEdit, SkinLook::Spin, SkinPart::Spin},
    {QStyle::PE_FrameLineEdit, SkinLook::Edit, std::nullopt},
    {QStyle::PE_FrameLineEdit, SkinLook::Spin, std::nullopt},
    {QStyle::PE_Frame, SkinLook::Edit, SkinPart::Edit},
    {QStyle::PE_Frame, SkinLook::ItemView, SkinPart::ItemView},
    {QStyle::PE_FrameTabWidget, SkinLook::TabButtons, SkinPart::TabButtonsPane},
    {QStyle::PE_FrameTabWidget, SkinLook::Tab, SkinPart::TabPane},
    // The pane's own top edge is the base line.
    {QStyle::PE_FrameTabBarBase, SkinLook::TabButtons, std::nullopt},
    {QStyle::PE_FrameTabBarBase, SkinLook::Tab, std::nullopt},
    {QStyle::PE_PanelStatusBar, EveryLook, SkinPart::StatusBar},
    {QStyle::PE_FrameStatusBarItem, EveryLook, std::nullopt},
    {QStyle::PE_PanelMenu, SkinLook::Menu, SkinPart::Menu},
    {QStyle::PE_FrameMenu, SkinLook::Menu, std::nullopt},
    {QStyle::PE_PanelMenuBar, SkinLook::MenuBar, SkinPart::MenuBar},
    {QStyle::PE_PanelToolBar, SkinLook::ToolBar, SkinPart::ToolBar},
    {QStyle::PE_PanelTipLabel, SkinLook::Hint, SkinPart::Hint},
};

// Push buttons' bevels only; speed buttons are drawn whole by drawToolButtonComplexControl.
constexpr BoxRow ControlBoxes[] = {
    {QStyle::CE_PushButtonBevel, SkinLook::Button, SkinPart::Button},
    {QStyle::CE_ShapedFrame, SkinLook::Edit, SkinPart::Edit},
    {QStyle::CE_ShapedFrame, SkinLook::ItemView, SkinPart::ItemView},
    {QStyle::CE_ProgressBarGroove, SkinLook::Progress, SkinPart::Progress},
    {QStyle::CE_MenuBarEmptyArea, SkinLook::MenuBar, SkinPart::MenuBar},
    {QStyle::CE_ToolBar, SkinLook::ToolBar, SkinPart::ToolBar},
    {QStyle::CE_HeaderSection, SkinLook::Header, SkinPart::HeaderSection},
    {QStyle::CE_HeaderEmptyArea, SkinLook::Header, SkinPart::Header},
};

// The row of a table for element drawn by a control of look (none: a
// control the skin does not draw, or an element with a function of its own).
template <std::size_t N>
const BoxRow *boxRowOf(const BoxRow (&rows)[N], int element, SkinLook look) noexcept
{
    if (look == SkinLook::None)
        return nullptr;
    for (const BoxRow &row : rows) {
        // A row matches its own look, or any look where it is marked EveryLook.
        if (row.element == element && (row.look == look || row.look == EveryLook))
            return &row;
    }
    return nullptr;
}

// Page controls, whose tabs are drawn as buttons or as ordinary tabs.
bool isPageControl(SkinLook look) noexcept
{
    // The two looks drawn from the tabbuttons or tab parts; the functions below treat every other
    // look as Tab, so callers check this first.
    return look == SkinLook::TabButtons || look == SkinLook::Tab;
}

SkinPart tabPartOf(SkinLook look) noexcept
{
    return look == SkinLook::TabButtons ? SkinPart::TabButtonsTab : SkinPart::TabTab;
}

SkinPart panePartOf(SkinLook look) noexcept
{
    return look == SkinLook::TabButtons ? SkinPart::TabButtonsPane : SkinPart::TabPane;
}

// An item's states. A selected item in a window that is not active is in
// the state inactive alone: the skin greys the selection there, as desktops do.
SkinStates itemStatesOf(QStyle::State state) noexcept
{
    // Example: a selected, focused item in an inactive window ends up Focus and Inactive, so the
    // skin's inactive values apply before its focus values.
    SkinStates states = TSkinStyle::StatesOf(state);
    if ((states & SkinState::Selected) && !(state & QStyle::State_Active)) {
        states &= ~SkinStates(SkinState::Selected);
        states |= SkinState::Inactive;
    }
    return states;
}

// The part whose focus-frame shows that a control of the look has the
// keyboard focus, for the looks whose border does not show it.
std::optional<SkinPart> focusPartOf(SkinLook look) noexcept
{
    // Buttons, edits and the like show the focus through their border's focus state, so they have
    // no part here.
    switch (look) {
    case SkinLook::CheckBox: return SkinPart::CheckBox;
    case SkinLook::RadioButton: return SkinPart::RadioButton;
    case SkinLook::TabButtons: return SkinPart::TabButtonsTab;
    case SkinLook::Tab: return SkinPart::TabTab;
    case SkinLook::ItemView: return SkinPart::ItemViewItem;
    default: break;
    }
    return std::nullopt;
}

// The width of a frame Qt insets all round: the border's widest side.
int frameWidthOf(const TSkinFile &skin, SkinPart part)
{
    // Measured in no states, since Qt asks for one frame width whatever the control's state.
    const QMargins border = BorderOf(skin, part, {});
    return qMax(qMax(border.left(), border.right()), qMax(border.top(), border.bottom()));
}

// A check box's or radio button's box, with the check image or the dot when on.
void drawIndicator(QPainter *painter, const TSkinFile &skin, SkinPart part, const QStyleOption *option)
{
    // The box is drawn in every state; the check image and the dot only when the option is on.
    const SkinStates states = TSkinStyle::StatesOf(option->state);
    DrawBox(painter, option->rect, skin, part, states);
    if (!(option->state & QStyle::State_On))
        return;
    // The image first and the dot over it; either may be missing from the skin.
    DrawImage(painter, option->rect, skin.Image(part, states));
    if (const QColor dot = skin.Colour(part, states, SkinKey::Dot); dot.isValid()) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(Qt::NoPen);
        painter->setBrush(dot);
        const QRectF inner = InsideBorder(skin, part, states, option->rect);
        // Example: an inside 11 pixels wide gives a radius of about 3, a dot about 6 pixels
        // across.
        const qreal r = inner.width() * SkinDefaults::RadioDotRadius;
        painter->drawEllipse(inner.center(), r, r);
        painter->restore();
    }
}

} // namespace

// Fusion is the base every unskinned control and every declined case falls back to; QProxyStyle
// takes ownership of it. The skin is shared and read only.
TSkinStyle::TSkinStyle(std::shared_ptr<const TSkinFile> skin)
    : QProxyStyle(QStyleFactory::create(u"Fusion"_s))
    , m_skin(std::move(skin))
{
}

void TSkinStyle::SetLook(const QWidget *widget, SkinLook look)
{
    // A later call replaces the widget's earlier look; it takes effect in painting at once, but
    // the palette only at the next polish.
    m_looks.insert(widget, {widget, look});
}

SkinLook TSkinStyle::LookOf(const QWidget *widget)
{
    // The widget's own style is asked, so a widget under some other style, or a null one, has no
    // look.
    const auto *style = widget ? qobject_cast<const TSkinStyle *>(widget->style()) : nullptr;
    return style ? style->polishedLook(widget) : SkinLook::None;
}

SkinLook TSkinStyle::polishedLook(const QWidget *widget) const
{
    if (!widget)
        return SkinLook::None;
    const auto found = m_looks.constFind(widget);
    // The stored pair's first is the widget itself, the same pointer as the key.
    return found != m_looks.cend() && found->first == widget ? found->second : SkinLook::None;
}

// Inactive is never set here; only itemStatesOf adds it. State_On counts as Selected, so a checked
// check box or toggled button takes the selected values. Example: enabled, sunken and under the
// pointer give Pressed and Hover.
SkinStates TSkinStyle::StatesOf(QStyle::State state) noexcept
{
    SkinStates states;
    if (!(state & State_Enabled))
        states |= SkinState::Disabled;
    if (state & State_ReadOnly)
        states |= SkinState::ReadOnly;
    if (state & State_Sunken)
        states |= SkinState::Pressed;
    if (state & (State_Selected | State_On))
        states |= SkinState::Selected;
    if (state & State_HasFocus)
        states |= SkinState::Focus;
    if (state & State_MouseOver)
        states |= SkinState::Hover;
    return states;
}

void TSkinStyle::polish(QWidget *widget)
{
    // Fusion polishes first, so the skin's colours set below win over its palette.
    QProxyStyle::polish(widget);
    const SkinLook look = polishedLook(widget);
    // Widgets without a look keep Fusion's polish alone; SetLook has to come before this call for
    // the skin to apply.
    if (look == SkinLook::None)
        return;
    // Without WA_Hover Qt sends no State_MouseOver, and no hover values would show.
    widget->setAttribute(Qt::WA_Hover);
    QPalette palette = widget->palette();
    // A colour for a disabled state goes into the Disabled group only, any other into every group;
    // a colour the skin does not give leaves the palette's own.
    const auto set = [&](QPalette::ColorRole role, SkinPart from, SkinKey key, SkinStates states = {}) {
        const QColor colour = skin().Colour(from, states, key);
        if (colour.isValid())
            palette.setColor(states & SkinState::Disabled ? QPalette::Disabled : QPalette::All, role, colour);
    };
    const std::optional<SkinPart> part = partOf(look);
    // Only the control's own colours: its children (a page control's pages, a
    // group box's controls) keep theirs, as they would on any other parent.
    if (part && look != SkinLook::GroupBox) {
        // The four text roles all take the part's text colour, so whichever role Qt reads for this
        // control gets it.
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::ToolTipText})
            set(role, *part, SkinKey::Text);
    }
    switch (look) {
    case SkinLook::Button:
    // part is set for these looks, as partOf gives Button and SpeedButton for them.
    case SkinLook::SpeedButton: set(QPalette::ButtonText, *part, SkinKey::Text, SkinState::Disabled); break;
    case SkinLook::Edit:
    case SkinLook::Spin:
    // partOf gives Edit, Spin and ComboBox here, so part is set.
    case SkinLook::ComboBox: {
        set(QPalette::Highlight, *part, SkinKey::SelectionBackground);
        set(QPalette::HighlightedText, *part, SkinKey::SelectionText);
        // Base comes from the background's colour, the disabled background only into the Disabled
        // group.
        const TSkinFile::Fill fill = skin().Background(*part, {});
        if (fill.colour.isValid())
            palette.setColor(QPalette::Base, fill.colour);
        const TSkinFile::Fill disabled = skin().Background(*part, SkinState::Disabled);
        if (disabled.colour.isValid())
            palette.setColor(QPalette::Disabled, QPalette::Base, disabled.colour);
        break;
    }
    // A menu bar takes its text colours from the menu part, as its entries do in
    // drawMenuBarItemControl.
    case SkinLook::Menu:
    case SkinLook::MenuBar:
        set(QPalette::WindowText, SkinPart::Menu, SkinKey::Text);
        set(QPalette::ButtonText, SkinPart::Menu, SkinKey::Text);
        break;
    case SkinLook::ItemView: {
        // The cells' colours for what Qt draws from the palette (an editor
        // opened in a cell; the style gives the cells themselves theirs).
        if (const QColor base = skin().Background(SkinPart::ItemView, {}).colour; base.isValid())
            palette.setColor(QPalette::Base, base);
        if (const QColor base = skin().Background(SkinPart::ItemView, SkinState::Disabled).colour; base.isValid())
            palette.setColor(QPalette::Disabled, QPalette::Base, base);
        const auto selection = [&](QPalette::ColorGroup group, SkinState state) {
            if (const QColor colour = skin().Background(SkinPart::ItemViewItem, state).colour; colour.isValid())
                palette.setColor(group, QPalette::Highlight, colour);
            if (const QColor colour = skin().Colour(SkinPart::ItemViewItem, state, SkinKey::Text); colour.isValid())
                palette.setColor(group, QPalette::HighlightedText, colour);
        };
        // The active group gets the selected item's colours and the inactive group the inactive
        // item's, matching what itemStatesOf gives each case.
        selection(QPalette::Active, SkinState::Selected);
        selection(QPalette::Inactive, SkinState::Inactive);
        break;
    }
    // The hint's base is set from the hint's background colour in no states.
    case SkinLook::Hint: palette.setColor(QPalette::ToolTipBase, skin().Background(SkinPart::Hint, {}).colour); break;
    default: break;
    }
    // Set even when nothing changed, so every skinned control carries an explicit palette that
    // unpolish later resets.
    widget->setPalette(palette);
    // WA_StyledBackground makes Qt paint PE_Widget for the panel, which drawWidgetPrimitive fills
    // with the panel part.
    if (look == SkinLook::Panel && isPlainPanel(widget))
        widget->setAttribute(Qt::WA_StyledBackground);
    // A memo's background is its frame's, rounded corners included.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget); area && look == SkinLook::Edit)
        area->viewport()->setAutoFillBackground(false);
    // A grid's cells and a header's sections follow the pointer.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget);
        area && (look == SkinLook::ItemView || look == SkinLook::Header))
        area->viewport()->setAttribute(Qt::WA_Hover);
}

void TSkinStyle::unpolish(QWidget *widget)
{
    // The look is read before it is removed, to know what polish changed.
    const SkinLook look = polishedLook(widget);
    m_looks.remove(widget);
    if (look != SkinLook::None) {
        // Back to a default palette, dropping every colour polish set.
        widget->setPalette(QPalette());
        if (look == SkinLook::Panel && isPlainPanel(widget))
            widget->setAttribute(Qt::WA_StyledBackground, false);
        // Auto-fill is turned back on for the viewport of any skinned scroll area, not only an
        // edit's.
        if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
            area->viewport()->setAutoFillBackground(true);
    }
    // Fusion unpolishes last, the reverse of polish's order.
    QProxyStyle::unpolish(widget);
}

// ---- Primitives -------------------------------------------------------------

void TSkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    const SkinLook look = polishedLook(widget);
    // A matching row either paints its part in the option's states or paints nothing; Fusion is
    // not called in either case.
    if (const BoxRow *box = boxRowOf(PrimitiveBoxes, element, look)) {
        if (box->part)
            DrawBox(painter, option->rect, skin(), *box->part, StatesOf(option->state));
        return;
    }
    // Each function returns whether it drew; false hands the element to Fusion.
    Drawing draw = nullptr;
    if (look != SkinLook::None) {
        switch (element) {
        case PE_Widget: draw = &TSkinStyle::drawWidgetPrimitive; break;
        case PE_FrameFocusRect: draw = &TSkinStyle::drawFrameFocusRectPrimitive; break;
        case PE_IndicatorCheckBox: draw = &TSkinStyle::drawIndicatorCheckBoxPrimitive; break;
        case PE_IndicatorRadioButton: draw = &TSkinStyle::drawIndicatorRadioButtonPrimitive; break;
        case PE_PanelItemViewItem: draw = &TSkinStyle::drawPanelItemViewItemPrimitive; break;
        case PE_IndicatorHeaderArrow: draw = &TSkinStyle::drawIndicatorHeaderArrowPrimitive; break;
        default: break;
        }
    }
    // Fusion draws where no function handles the element or the function declines.
    if (!(draw && (this->*draw)(look, option, painter, widget)))
        QProxyStyle::drawPrimitive(element, option, painter, widget);
}

bool TSkinStyle::drawWidgetPrimitive(SkinLook look, const QStyleOption *option, QPainter *painter,
                                     const QWidget *widget) const
{
    // Only plain panels have a background of their own; a skinned control
    // draws none behind itself.
    if (look == SkinLook::Panel && isPlainPanel(widget))
        DrawBox(painter, option->rect, skin(), SkinPart::Panel, StatesOf(option->state));
    // Always true, so a skinned control never gets Fusion's background behind it.
    return true;
}

bool TSkinStyle::drawFrameFocusRectPrimitive(SkinLook look, const QStyleOption *option, QPainter *painter,
                                             const QWidget *) const
{
    // Where no part shows the focus with a frame, the border's colour shows it.
    if (const std::optional<SkinPart> part = focusPartOf(look))
        DrawFocusFrame(painter, option->rect, skin(), *part,
                       look == SkinLook::ItemView ? itemStatesOf(option->state) : StatesOf(option->state));
    // Always true, so Fusion's focus rect never appears on a skinned control; item views use their
    // items' states, inactive included.
    return true;
}

bool TSkinStyle::drawIndicatorCheckBoxPrimitive(SkinLook, const QStyleOption *option, QPainter *painter,
                                                const QWidget *) const
{
    drawIndicator(painter, skin(), SkinPart::CheckBoxIndicator, option);
    return true;
}

bool TSkinStyle::drawIndicatorRadioButtonPrimitive(SkinLook, const QStyleOption *option, QPainter *painter,
                                                   const QWidget *) const
{
    drawIndicator(painter, skin(), SkinPart::RadioButtonIndicator, option);
    return true;
}

bool TSkinStyle::drawPanelItemViewItemPrimitive(SkinLook look, const QStyleOption *option, QPainter *painter,
                                                const QWidget *) const
{
    // Other looks' item panels are Fusion's.
    if (look != SkinLook::ItemView)
        return false;
    // A background the model gives a cell shows under the skin's.
    if (const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
        item && item->backgroundBrush.style() != Qt::NoBrush)
        painter->fillRect(option->rect, item->backgroundBrush);
    // The skin's box goes over the model's background, so an item background given by the skin
    // covers it.
    DrawBox(painter, option->rect, skin(), SkinPart::ItemViewItem, itemStatesOf(option->state));
    return true;
}

bool TSkinStyle::drawIndicatorHeaderArrowPrimitive(SkinLook look, const QStyleOption *option, QPainter *painter,
                                                   const QWidget *) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (!header || look != SkinLook::Header)
        return false;
    // SortUp takes header.up; any other indicator, SortDown included, takes header.down.
    const SkinPart arrow = header->sortIndicator == QStyleOptionHeader::SortUp ? SkinPart::HeaderUp
                                                                               : SkinPart::HeaderDown;
    // A skin without the image draws no arrow, and Fusion does not draw one either.
    DrawImage(painter, option->rect, skin().Image(arrow, StatesOf(option->state)));
    return true;
}

// ---- Controls -------------------------------------------------------------

void TSkinStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    const SkinLook look = polishedLook(widget);
    // Same order as drawPrimitive: the table first, then the switch, then Fusion.
    if (const BoxRow *box = boxRowOf(ControlBoxes, element, look)) {
        if (box->part)
            DrawBox(painter, option->rect, skin(), *box->part, StatesOf(option->state));
        return;
    }
    Drawing draw = nullptr;
    if (look != SkinLook::None) {
        switch (element) {
        case CE_PushButtonLabel: draw = &TSkinStyle::drawPushButtonLabelControl; break;
        case CE_TabBarTabShape: draw = &TSkinStyle::drawTabBarTabShapeControl; break;
        case CE_TabBarTabLabel: draw = &TSkinStyle::drawTabBarTabLabelControl; break;
        case CE_ProgressBarContents: draw = &TSkinStyle::drawProgressBarContentsControl; break;
        case CE_ProgressBarLabel: draw = &TSkinStyle::drawProgressBarLabelControl; break;
        case CE_MenuItem: draw = &TSkinStyle::drawMenuItemControl; break;
        case CE_MenuBarItem: draw = &TSkinStyle::drawMenuBarItemControl; break;
        case CE_ItemViewItem: draw = &TSkinStyle::drawItemViewItemControl; break;
        case CE_HeaderLabel: draw = &TSkinStyle::drawHeaderLabelControl; break;
        default: break;
        }
    }
    // Fusion draws where no function handles the element or the function declines.
    if (!(draw && (this->*draw)(look, option, painter, widget)))
        QProxyStyle::drawControl(element, option, painter, widget);
}

bool TSkinStyle::drawPushButtonLabelControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                            const QWidget *) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    // Speed buttons and unskinned buttons keep Fusion's label.
    if (!button || look != SkinLook::Button)
        return false;
    const SkinStates states = StatesOf(option->state);
    // Only the text is drawn, centred in the button's contents, the rect pushButtonContentsRect
    // also gives Qt.
    DrawText(painter, ContentsOf(skin(), SkinPart::Button, states, option->rect),
             Qt::AlignCenter | Qt::TextShowMnemonic, button->text,
             skin().Colour(SkinPart::Button, states, SkinKey::Text));
    return true;
}

bool TSkinStyle::drawTabBarTabShapeControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                           const QWidget *) const
{
    if (!isPageControl(look))
        return false;
    const SkinPart part = tabPartOf(look);
    const SkinStates states = StatesOf(option->state);
    // The tab's margin is the space round it, so the box is drawn inside it; the label below uses
    // the same rect.
    DrawBox(painter, option->rect.marginsRemoved(skin().Box(part, states, SkinKey::Margin)), skin(), part, states);
    return true;
}

bool TSkinStyle::drawTabBarTabLabelControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                           const QWidget *) const
{
    const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
    if (!tab || !isPageControl(look))
        return false;
    const SkinPart part = tabPartOf(look);
    const SkinStates states = StatesOf(option->state);
    // The same rect as the shape, less border and padding.
    const QRect contents = ContentsOf(skin(), part, states,
                                      option->rect.marginsRemoved(skin().Box(part, states, SkinKey::Margin)));
    DrawText(painter, contents, Qt::AlignCenter | Qt::TextShowMnemonic, tab->text,
             skin().Colour(part, states, SkinKey::Text));
    // The tab with the keyboard focus (the current one, while the tab bar has
    // it): a frame one pixel inside the border.
    if (option->state & State_HasFocus)
        DrawFocusFrame(
            painter,
            InsideBorder(skin(), part, states, option->rect.marginsRemoved(skin().Box(part, states, SkinKey::Margin)))
                .adjusted(SkinDefaults::TabFocusInset, SkinDefaults::TabFocusInset, -SkinDefaults::TabFocusInset,
                          -SkinDefaults::TabFocusInset),
            skin(), part, states);
    return true;
}

bool TSkinStyle::drawProgressBarContentsControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                                const QWidget *) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (!bar || look != SkinLook::Progress)
        return false;
    const SkinStates states = StatesOf(option->state);
    const QRect inner = InsideBorder(skin(), SkinPart::Progress, states, option->rect);
    // The range and the product are worked in 64 bits so a wide range does not overflow int.
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    // An empty range, or progress at or below the minimum, draws no chunk.
    if (range > 0 && bar->progress > bar->minimum) {
        // Example: minimum 0, maximum 200, progress 50 and an inside 100 wide give a chunk 25 wide
        // from the left.
        const int width = int(inner.width() * (qint64(bar->progress) - bar->minimum) / range);
        DrawBox(painter, QRect(inner.left(), inner.top(), width, inner.height()), skin(), SkinPart::ProgressChunk,
                states);
    }
    return true;
}

bool TSkinStyle::drawProgressBarLabelControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                             const QWidget *) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option);
    if (!bar || look != SkinLook::Progress)
        return false;
    // The label centres on the whole bar, chunk or not.
    DrawText(painter, option->rect, Qt::AlignCenter, bar->text,
             skin().Colour(SkinPart::Progress, StatesOf(option->state), SkinKey::Text));
    return true;
}

bool TSkinStyle::drawMenuItemControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                     const QWidget *) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item || look != SkinLook::Menu)
        return false;
    // A separator is a one-pixel line at the top of its rect less its margin, in the separator's
    // background colour; its height comes from menuItemSizeFromContents.
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        const QRect line = option->rect.marginsRemoved(skin().Box(SkinPart::MenuSeparator, {}, SkinKey::Margin));
        painter->fillRect(QRect(line.left(), line.top(), line.width(), 1),
                          skin().Background(SkinPart::MenuSeparator, {}).colour);
        return true;
    }
    // Selected is taken from State_Selected alone, so a checked entry (State_On) is not drawn as
    // highlighted, as StatesOf would have it.
    SkinStates states = StatesOf(option->state) & ~SkinStates(SkinState::Selected);
    if (option->state & State_Selected)
        states |= SkinState::Selected;
    DrawBox(painter, option->rect, skin(), SkinPart::MenuItem, states);
    const QRect text = option->rect.marginsRemoved(skin().Box(SkinPart::MenuItem, states, SkinKey::Padding));
    // menu.item's text colour, or the menu's where the item gives none.
    const QColor colour = skin().Colour(SkinPart::MenuItem, states, SkinKey::Text,
                                        skin().Colour(SkinPart::Menu, {}, SkinKey::Text));
    QString label = item->text;
    // Qt menus carry the shortcut after a tab in the item's text.
    const qsizetype tab = label.indexOf(u'\t');
    if (tab >= 0) {
        // In the column the menu keeps for shortcuts, at the right.
        const QRect keys(text.right() - item->reservedShortcutWidth, text.top(), item->reservedShortcutWidth,
                         text.height());
        DrawText(painter, keys, Qt::AlignLeft | Qt::AlignVCenter, label.mid(tab + 1), colour);
        // The label is cut at the tab so the shortcut is not drawn twice.
        label.truncate(tab);
    }
    DrawText(painter, text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, label, colour);
    return true;
}

bool TSkinStyle::drawMenuBarItemControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                        const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item || look != SkinLook::MenuBar)
        return false;
    // The entry is either selected (highlighted or held down) or in no state at all, so disabled
    // and hover values of menubar.item never apply.
    const SkinStates states = option->state & (State_Selected | State_Sunken) ? SkinStates(SkinState::Selected)
                                                                              : SkinStates();
    // The bar's own background runs under its entries.
    painter->save();
    // The bar's box is laid out across the whole bar and clipped to the entry, so its gradient and
    // borders line up with the empty area drawn from CE_MenuBarEmptyArea. widget is not null here,
    // since a look was found for it.
    painter->setClipRect(option->rect);
    DrawBox(painter, widget->rect(), skin(), SkinPart::MenuBar, StatesOf(option->state));
    painter->restore();
    // The entry's own box and text go over the bar's background, outside the clip.
    DrawBox(painter, option->rect, skin(), SkinPart::MenuBarItem, states);
    DrawText(
        painter, option->rect, Qt::AlignCenter | Qt::TextShowMnemonic, item->text,
        skin().Colour(SkinPart::MenuBarItem, states, SkinKey::Text, skin().Colour(SkinPart::Menu, {}, SkinKey::Text)));
    return true;
}

bool TSkinStyle::drawItemViewItemControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                         const QWidget *widget) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionViewItem *>(option);
    if (!item || look != SkinLook::ItemView)
        return false;
    // Qt draws the cell (its background through PE_PanelItemViewItem, its
    // text, check box, icon and focus frame) and takes the text's colour from
    // the palette: the skin's colour for the cell's states, wherever the
    // model does not give one of its own.
    QStyleOptionViewItem cell(*item);
    const QColor text = skin().Colour(SkinPart::ItemViewItem, itemStatesOf(option->state), SkinKey::Text);
    if (text.isValid()) {
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
            // Qt uses HighlightedText for selected cells; it always takes the skin's colour.
            cell.palette.setColor(group, QPalette::HighlightedText, text);
            // Text is only replaced where the cell's brush is still the widget's, that is where
            // the model gave no foreground of its own.
            if (!widget || cell.palette.brush(group, QPalette::Text) == widget->palette().brush(group, QPalette::Text))
                cell.palette.setColor(group, QPalette::Text, text);
        }
    }
    // Fusion draws the cell with the changed palette, and its background comes back through
    // drawPrimitive to drawPanelItemViewItemPrimitive.
    QProxyStyle::drawControl(CE_ItemViewItem, &cell, painter, widget);
    return true;
}

bool TSkinStyle::drawHeaderLabelControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                        const QWidget *) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    // Sections with an icon stay Fusion's whole, as headerSectionSizeFromContents also leaves
    // them.
    if (!header || look != SkinLook::Header || !header->icon.isNull())
        return false;
    // The header's own alignment is kept.
    DrawText(painter, option->rect, int(header->textAlignment) | Qt::TextShowMnemonic, header->text,
             skin().Colour(SkinPart::HeaderSection, StatesOf(option->state), SkinKey::Text));
    return true;
}

// ---- Complex controls -------------------------------------------------------

void TSkinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const
{
    const SkinLook look = polishedLook(widget);
    // No table here; every complex control has a function of its own.
    Drawing draw = nullptr;
    if (look != SkinLook::None) {
        switch (control) {
        case CC_ScrollBar: draw = &TSkinStyle::drawScrollBarComplexControl; break;
        case CC_ComboBox: draw = &TSkinStyle::drawComboBoxComplexControl; break;
        case CC_SpinBox: draw = &TSkinStyle::drawSpinBoxComplexControl; break;
        case CC_Slider: draw = &TSkinStyle::drawSliderComplexControl; break;
        case CC_GroupBox: draw = &TSkinStyle::drawGroupBoxComplexControl; break;
        case CC_ToolButton: draw = &TSkinStyle::drawToolButtonComplexControl; break;
        default: break;
        }
    }
    // Fusion draws where no function handles the control or the function declines.
    if (!(draw && (this->*draw)(look, option, painter, widget)))
        QProxyStyle::drawComplexControl(control, option, painter, widget);
}

bool TSkinStyle::drawScrollBarComplexControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                             const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (!bar || look != SkinLook::ScrollBar)
        return false;
    const SkinStates states = StatesOf(option->state);
    const Qt::Orientation orientation = bar->orientation;
    // Worked standing up, so the margin's top trims both ends along the bar's length in either
    // orientation.
    const QRect standing = turned(option->rect, orientation);
    const int margin = skin().Box(SkinPart::ScrollBar, {}, SkinKey::Margin).top();
    const QRect body = turned(standing.adjusted(0, margin, 0, -margin), orientation);
    // Only the background's flat colour fills the trough.
    painter->fillRect(body, skin().Background(SkinPart::ScrollBar, states).colour);
    // The trough's one line, along its side standing up, along its top lying down.
    if (const QColor side = skin().Colour(SkinPart::ScrollBar, states, SkinKey::BorderLeft); side.isValid()) {
        // At least 1 wherever a border-left line is given, by BorderOf's rule for single sides.
        const int width = BorderOf(skin(), SkinPart::ScrollBar, states).left();
        painter->fillRect(orientation == Qt::Vertical ? QRect(body.left(), body.top(), width, body.height())
                                                      : QRect(body.left(), body.top(), body.width(), width),
                          side);
    }
    // Hover and pressed apply only to the sub-control the option marks active. Example: with the
    // pointer on the down arrow, only the add line is drawn hovered.
    const auto subStates = [&](SubControl sub) {
        SkinStates s = states & ~SkinStates(SkinState::Hover | SkinState::Pressed);
        if (bar->activeSubControls & sub) {
            if (option->state & State_MouseOver)
                s |= SkinState::Hover;
            if (option->state & State_Sunken)
                s |= SkinState::Pressed;
        }
        return s;
    };
    // Standing up the sub line is up and the add line down; lying down, left and right.
    const std::pair<SubControl, SkinPart> lines[] = {
        {SC_ScrollBarSubLine, orientation == Qt::Vertical ? SkinPart::ScrollBarUp : SkinPart::ScrollBarLeft},
        {SC_ScrollBarAddLine, orientation == Qt::Vertical ? SkinPart::ScrollBarDown : SkinPart::ScrollBarRight},
    };
    for (const auto &[sub, arrow] : lines) {
        // From subControlRect, so what is painted matches what hitTestComplexControl finds.
        const QRect rect = subControlRect(CC_ScrollBar, bar, sub, widget);
        const SkinStates s = subStates(sub);
        DrawBox(painter, rect, skin(), SkinPart::ScrollBarLine, s);
        // The arrow's image is centred inside the line button's border.
        DrawImage(painter, InsideBorder(skin(), SkinPart::ScrollBarLine, s, rect), skin().Image(arrow, s));
    }
    const QRect slider = subControlRect(CC_ScrollBar, bar, SC_ScrollBarSlider, widget);
    // An invalid slider rect draws no handle.
    if (slider.isValid()) {
        const SkinStates s = subStates(SC_ScrollBarSlider);
        QMargins handleMargin = skin().Box(SkinPart::ScrollBarHandle, s, SkinKey::Margin);
        // A horizontal bar's margin is turned like its rect: the skin's top margin becomes the
        // left, its left the top.
        if (orientation == Qt::Horizontal)
            handleMargin = QMargins(handleMargin.top(), handleMargin.left(), handleMargin.bottom(),
                                    handleMargin.right());
        DrawBox(painter, slider.marginsRemoved(handleMargin), skin(), SkinPart::ScrollBarHandle, s);
    }
    return true;
}

bool TSkinStyle::drawComboBoxComplexControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                            const QWidget *widget) const
{
    const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option);
    if (!combo || look != SkinLook::ComboBox)
        return false;
    const SkinStates states = StatesOf(option->state);
    DrawBox(painter, option->rect, skin(), SkinPart::ComboBox, states);
    // An editable combo box's inside is filled with the palette's base, the combobox background
    // polish set.
    if (combo->editable)
        painter->fillRect(InsideBorder(skin(), SkinPart::ComboBox, states, option->rect), combo->palette.base());
    const QRect arrow = subControlRect(CC_ComboBox, combo, SC_ComboBoxArrow, widget);
    // One divider line down the arrow's left side, as wide as BorderOf gives drop-down's left
    // border.
    if (const QColor side = skin().Colour(SkinPart::ComboBoxDropDown, states, SkinKey::BorderLeft); side.isValid())
        painter->fillRect(QRect(arrow.left(), arrow.top(), BorderOf(skin(), SkinPart::ComboBoxDropDown, states).left(),
                                arrow.height()),
                          side);
    // The arrow image sits inside drop-down's border; a skin without one draws no arrow.
    DrawImage(painter, arrow.marginsRemoved(BorderOf(skin(), SkinPart::ComboBoxDropDown, states)),
              skin().Image(SkinPart::ComboBoxDropDown, states));
    return true;
}

bool TSkinStyle::drawSpinBoxComplexControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                           const QWidget *widget) const
{
    const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
    if (!spin || look != SkinLook::Spin)
        return false;
    const SkinStates states = StatesOf(option->state);
    // The buttons take the whole control's states, not their own.
    DrawBox(painter, option->rect, skin(), SkinPart::Spin, states);
    // Both buttons share spin.button's box and differ only in their image.
    const std::pair<SubControl, SkinPart> buttons[] = {{SC_SpinBoxUp, SkinPart::SpinUp},
                                                       {SC_SpinBoxDown, SkinPart::SpinDown}};
    for (const auto &[sub, arrow] : buttons) {
        const QRect rect = subControlRect(CC_SpinBox, spin, sub, widget);
        DrawBox(painter, rect, skin(), SkinPart::SpinButton, states);
        DrawImage(painter, InsideBorder(skin(), SkinPart::SpinButton, states, rect), skin().Image(arrow, states));
    }
    return true;
}

bool TSkinStyle::drawSliderComplexControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                          const QWidget *widget) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (!slider || look != SkinLook::TrackBar)
        return false;
    const SkinStates states = StatesOf(option->state);
    const QRect groove = subControlRect(CC_Slider, slider, SC_SliderGroove, widget);
    // trackbar.groove's height sets the groove's thickness across the slider, 4 where not given.
    const int thickness = skin().Number(SkinPart::TrackBarGroove, states, SkinKey::Height,
                                        SkinDefaults::TrackBarGroove);
    QRect line = groove;
    if (slider->orientation == Qt::Horizontal) {
        line.setHeight(thickness);
        // Example: a groove centred on y 10 with thickness 4 starts at y 9 (10 - 2 + 1) and covers
        // rows 9 to 12.
        line.moveTop(groove.center().y() - thickness / 2 + SkinDefaults::TrackBarCentreShift);
    } else {
        line.setWidth(thickness);
        line.moveLeft(groove.center().x() - thickness / 2 + SkinDefaults::TrackBarCentreShift);
    }
    DrawBox(painter, line, skin(), SkinPart::TrackBarGroove, states);
    // The handle's rect carries the same centre shift as the groove, from sliderSubControlRect.
    DrawBox(painter, subControlRect(CC_Slider, slider, SC_SliderHandle, widget), skin(), SkinPart::TrackBarHandle,
            states);
    return true;
}

bool TSkinStyle::drawGroupBoxComplexControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                            const QWidget *widget) const
{
    const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (!group || look != SkinLook::GroupBox)
        return false;
    const SkinStates states = StatesOf(option->state);
    const QRect title = subControlRect(CC_GroupBox, group, SC_GroupBoxLabel, widget);
    painter->save();
    // The frame's line stops either side of the title.
    painter->setClipRegion(QRegion(option->rect).subtracted(title));
    DrawBox(painter, subControlRect(CC_GroupBox, group, SC_GroupBoxFrame, widget), skin(), SkinPart::GroupBox, states);
    painter->restore();
    // The title's text, left-aligned within the title less its padding, takes groupbox's text
    // colour.
    DrawText(painter, title.marginsRemoved(skin().Box(SkinPart::GroupBoxTitle, states, SkinKey::Padding)),
             Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, group->text,
             skin().Colour(SkinPart::GroupBox, states, SkinKey::Text));
    return true;
}

bool TSkinStyle::drawToolButtonComplexControl(SkinLook look, const QStyleOption *option, QPainter *painter,
                                              const QWidget *) const
{
    const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
    // Only speed buttons; other tool buttons are Fusion's.
    if (!button || look != SkinLook::SpeedButton)
        return false;
    SkinStates states = StatesOf(option->state);
    // A checked speed button looks pressed.
    if (states & SkinState::Selected)
        states |= SkinState::Pressed;
    // Only the text is drawn, centred in the contents.
    DrawBox(painter, option->rect, skin(), SkinPart::SpeedButton, states);
    DrawText(painter, ContentsOf(skin(), SkinPart::SpeedButton, states, option->rect),
             Qt::AlignCenter | Qt::TextShowMnemonic, button->text,
             skin().Colour(SkinPart::SpeedButton, states, SkinKey::Text));
    return true;
}

// ---- Metrics and sizes --------------------------------------------------------

int TSkinStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const SkinLook look = polishedLook(widget);
    // Unskinned widgets get Fusion's metrics throughout.
    if (look == SkinLook::None)
        return QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_DefaultFrameWidth:
        switch (look) {
        case SkinLook::Edit:
        case SkinLook::Spin:
        case SkinLook::ComboBox:
        // partOf gives a part for each of these four looks, so the dereference holds.
        case SkinLook::Menu: return frameWidthOf(skin(), *partOf(look));
        case SkinLook::TabButtons:
        case SkinLook::Tab:
        // Page controls and panels report no frame, so Qt insets nothing for them.
        case SkinLook::Panel: return 0;
        default: break;
        }
        break;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
    case PM_TabBarTabHSpace:
    case PM_TabBarTabVSpace:
    case PM_TabBarBaseOverlap:
    case PM_TabBarBaseHeight:
    // All zero, so Qt neither shifts a pressed button's or tab's label nor adds its own room round
    // tabs; a tab's size comes from tabBarTabSizeFromContents alone.
    case PM_TabBarTabOverlap: return 0;
    case PM_ScrollBarExtent:
        return skin().Number(SkinPart::ScrollBar, {}, SkinKey::Width, SkinDefaults::ScrollBarWidth);
    case PM_ScrollBarSliderMin:
        return skin().Number(SkinPart::ScrollBarHandle, {}, SkinKey::Height, SkinDefaults::ScrollBarHandle);
    case PM_IndicatorWidth:
    case PM_IndicatorHeight:
        // Width serves height too, so the box is square.
        return skin().Number(SkinPart::CheckBoxIndicator, {}, SkinKey::Width, SkinDefaults::Indicator);
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight:
        return skin().Number(SkinPart::RadioButtonIndicator, {}, SkinKey::Width, SkinDefaults::Indicator);
    case PM_CheckBoxLabelSpacing:
        return skin().Number(SkinPart::CheckBox, {}, SkinKey::Spacing, SkinDefaults::LabelSpacing);
    case PM_RadioButtonLabelSpacing:
        return skin().Number(SkinPart::RadioButton, {}, SkinKey::Spacing, SkinDefaults::LabelSpacing);
    case PM_SliderThickness:
    case PM_SliderLength:
    case PM_SliderControlThickness:
        // One width serves thickness and length, so the track bar's handle is square.
        return skin().Number(SkinPart::TrackBarHandle, {}, SkinKey::Width, SkinDefaults::TrackBarHandle);
    case PM_MenuPanelWidth: return frameWidthOf(skin(), SkinPart::Menu);
    case PM_MenuHMargin:
    // The menu's horizontal and vertical margins both come from the top of its padding.
    case PM_MenuVMargin: return skin().Box(SkinPart::Menu, {}, SkinKey::Padding).top();
    case PM_MenuBarPanelWidth:
    case PM_MenuBarItemSpacing:
    case PM_MenuBarHMargin:
    // The menu bar gets no frame, spacing or margins; its entries' padding gives their room.
    case PM_MenuBarVMargin: return 0;
    case PM_ToolBarItemSpacing:
        return skin().Number(SkinPart::ToolBar, {}, SkinKey::Spacing, SkinDefaults::ToolBarSpacing);
    case PM_ToolTipLabelFrameWidth: return frameWidthOf(skin(), SkinPart::Hint);
    default: break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize TSkinStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                   const QWidget *widget) const
{
    const SkinLook look = polishedLook(widget);
    Sizing measure = nullptr;
    if (look != SkinLook::None) {
        switch (type) {
        case CT_PushButton: measure = &TSkinStyle::pushButtonSizeFromContents; break;
        case CT_ToolButton: measure = &TSkinStyle::toolButtonSizeFromContents; break;
        case CT_LineEdit: measure = &TSkinStyle::lineEditSizeFromContents; break;
        case CT_TabBarTab: measure = &TSkinStyle::tabBarTabSizeFromContents; break;
        case CT_MenuItem: measure = &TSkinStyle::menuItemSizeFromContents; break;
        case CT_MenuBarItem: measure = &TSkinStyle::menuBarItemSizeFromContents; break;
        case CT_ComboBox: measure = &TSkinStyle::comboBoxSizeFromContents; break;
        case CT_SpinBox: measure = &TSkinStyle::spinBoxSizeFromContents; break;
        case CT_HeaderSection: measure = &TSkinStyle::headerSectionSizeFromContents; break;
        default: break;
        }
    }
    // An invalid QSize, from no function or one that declines, hands the size to Fusion.
    const QSize measured = measure ? (this->*measure)(look, option, size, widget) : QSize();
    return measured.isValid() ? measured : QProxyStyle::sizeFromContents(type, option, size, widget);
}

QSize TSkinStyle::pushButtonSizeFromContents(SkinLook look, const QStyleOption *, const QSize &size,
                                             const QWidget *) const
{
    // Example: contents 60x14, padding 4 left and right and 2 top and bottom, border 1 and no
    // margin give 70x20, raised to 75x23 by a button width of 75 and height of 23.
    if (look != SkinLook::Button)
        return {};
    // Its text with the padding and border round it, and no smaller than the
    // skin's least button (a dialog's button as large as the window's own).
    return SizeAround(skin(), SkinPart::Button, {}, size)
        .expandedTo(QSize(skin().Number(SkinPart::Button, {}, SkinKey::Width),
                          skin().Number(SkinPart::Button, {}, SkinKey::Height)));
}

QSize TSkinStyle::toolButtonSizeFromContents(SkinLook look, const QStyleOption *, const QSize &size,
                                             const QWidget *) const
{
    if (look != SkinLook::SpeedButton)
        return {};
    // Three pixels more each way make up what Qt measures short for a tool button's text.
    return SizeAround(skin(), SkinPart::SpeedButton, {}, size)
           + QSize(SkinDefaults::ToolButtonShortfall, SkinDefaults::ToolButtonShortfall);
}

QSize TSkinStyle::lineEditSizeFromContents(SkinLook look, const QStyleOption *, const QSize &size,
                                           const QWidget *) const
{
    if (look != SkinLook::Edit)
        return {};
    return SizeAround(skin(), SkinPart::Edit, {}, size);
}

QSize TSkinStyle::tabBarTabSizeFromContents(SkinLook look, const QStyleOption *, const QSize &size,
                                            const QWidget *) const
{
    if (!isPageControl(look))
        return {};
    // Tabs measure with their margin, which drawTabBarTabShapeControl draws the box inside.
    return SizeAround(skin(), tabPartOf(look), {}, size);
}

QSize TSkinStyle::menuItemSizeFromContents(SkinLook look, const QStyleOption *option, const QSize &size,
                                           const QWidget *) const
{
    const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option);
    if (!item || look != SkinLook::Menu)
        return {};
    // A separator keeps the width Qt gave and is as tall as the separator's height, 1 unless
    // given, plus its margin. Example: margins of 3 top and bottom give 7.
    if (item->menuItemType == QStyleOptionMenuItem::Separator) {
        const QMargins margin = skin().Box(SkinPart::MenuSeparator, {}, SkinKey::Margin);
        return QSize(size.width(),
                     skin().Number(SkinPart::MenuSeparator, {}, SkinKey::Height, SkinDefaults::SeparatorHeight)
                         + margin.top() + margin.bottom());
    }
    // An entry with a shortcut keeps a gap before the shortcut's column.
    const int gap = item->text.contains(u'\t')
                        ? skin().Number(SkinPart::MenuItem, {}, SkinKey::Spacing, SkinDefaults::ShortcutGap)
                        : 0;
    // Entries take their padding but no border or margin, as drawMenuItemControl lays text inside
    // the padding alone.
    return size.grownBy(skin().Box(SkinPart::MenuItem, {}, SkinKey::Padding)) + QSize(gap, 0);
}

QSize TSkinStyle::menuBarItemSizeFromContents(SkinLook look, const QStyleOption *, const QSize &size,
                                              const QWidget *) const
{
    if (look != SkinLook::MenuBar)
        return {};
    // Padding only, as drawMenuBarItemControl centres the text in the whole entry.
    return size.grownBy(skin().Box(SkinPart::MenuBarItem, {}, SkinKey::Padding));
}

QSize TSkinStyle::comboBoxSizeFromContents(SkinLook look, const QStyleOption *, const QSize &size,
                                           const QWidget *) const
{
    if (look != SkinLook::ComboBox)
        return {};
    // The drop-down's width goes on the width alone, as the arrow sits beside the text.
    return SizeAround(skin(), SkinPart::ComboBox, {}, size)
           + QSize(skin().Number(SkinPart::ComboBoxDropDown, {}, SkinKey::Width, SkinDefaults::DropDownWidth), 0);
}

QSize TSkinStyle::spinBoxSizeFromContents(SkinLook look, const QStyleOption *, const QSize &size, const QWidget *) const
{
    if (look != SkinLook::Spin)
        return {};
    // The buttons' width goes on the width alone, as both buttons stack at the right.
    return SizeAround(skin(), SkinPart::Spin, {}, size)
           + QSize(skin().Number(SkinPart::SpinButton, {}, SkinKey::Width, SkinDefaults::SpinButtonWidth), 0);
}

QSize TSkinStyle::headerSectionSizeFromContents(SkinLook look, const QStyleOption *option, const QSize &,
                                                const QWidget *) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    // Sections with an icon are Fusion's, as drawHeaderLabelControl also leaves them.
    if (!header || look != SkinLook::Header || !header->icon.isNull())
        return {};
    // The text, and the sort arrow beside it, in the section's padding and border.
    QSize contents = header->fontMetrics.size(Qt::TextShowMnemonic, header->text);
    // Example: text 40x13, a down arrow 8x6 and spacing 4 give contents of 52x13 before padding
    // and border; header.down's image sizes either arrow.
    if (header->sortIndicator != QStyleOptionHeader::None) {
        const QImage arrow = skin().Image(SkinPart::HeaderDown, {});
        contents.rwidth() += arrow.width() + skin().Number(SkinPart::HeaderSection, {}, SkinKey::Spacing);
        contents.rheight() = qMax(contents.height(), arrow.height());
    }
    return SizeAround(skin(), SkinPart::HeaderSection, {}, contents);
}

// ---- Rectangles ---------------------------------------------------------------

QRect TSkinStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    const SkinLook look = polishedLook(widget);
    ElementRect place = nullptr;
    if (look != SkinLook::None) {
        switch (element) {
        case SE_LineEditContents: place = &TSkinStyle::lineEditContentsRect; break;
        case SE_PushButtonContents: place = &TSkinStyle::pushButtonContentsRect; break;
        case SE_PushButtonFocusRect: place = &TSkinStyle::pushButtonFocusRect; break;
        case SE_TabWidgetTabBar: place = &TSkinStyle::tabWidgetTabBarRect; break;
        case SE_TabWidgetTabPane:
        case SE_TabWidgetTabContents: place = &TSkinStyle::tabWidgetPaneRect; break;
        case SE_CheckBoxIndicator:
        case SE_RadioButtonIndicator: place = &TSkinStyle::indicatorRect; break;
        case SE_CheckBoxContents:
        case SE_RadioButtonContents: place = &TSkinStyle::indicatorContentsRect; break;
        case SE_CheckBoxFocusRect:
        case SE_RadioButtonFocusRect: place = &TSkinStyle::indicatorFocusRect; break;
        case SE_ProgressBarGroove:
        case SE_ProgressBarContents:
        case SE_ProgressBarLabel: place = &TSkinStyle::progressBarRect; break;
        case SE_HeaderLabel:
        case SE_HeaderArrow: place = &TSkinStyle::headerRect; break;
        default: break;
        }
    }
    // No rectangle, from no function or one that declines, hands the element to Fusion.
    const std::optional<QRect> placed = place ? (this->*place)(look, element, option, widget) : std::nullopt;
    return placed ? *placed : QProxyStyle::subElementRect(element, option, widget);
}

std::optional<QRect> TSkinStyle::lineEditContentsRect(SkinLook look, SubElement, const QStyleOption *option,
                                                      const QWidget *) const
{
    if (look != SkinLook::Edit)
        return std::nullopt;
    // The text sits inside the edit's border and padding, the same rect ContentsOf gives painting.
    return ContentsOf(skin(), SkinPart::Edit, StatesOf(option->state), option->rect);
}

std::optional<QRect> TSkinStyle::pushButtonContentsRect(SkinLook look, SubElement, const QStyleOption *option,
                                                        const QWidget *) const
{
    if (look != SkinLook::Button)
        return std::nullopt;
    return ContentsOf(skin(), SkinPart::Button, StatesOf(option->state), option->rect);
}

std::optional<QRect> TSkinStyle::pushButtonFocusRect(SkinLook look, SubElement, const QStyleOption *,
                                                     const QWidget *) const
{
    // The border shows the focus.
    if (look != SkinLook::Button)
        return std::nullopt;
    // An empty rect, so Qt draws no focus frame on a skinned push button.
    return QRect();
}

std::optional<QRect> TSkinStyle::tabWidgetTabBarRect(SkinLook look, SubElement, const QStyleOption *option,
                                                     const QWidget *) const
{
    const auto *pane = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(option);
    if (!pane || !isPageControl(look))
        return std::nullopt;
    // The tab bar moves right by the tab's offset and is cut so it does not pass the right edge.
    // Example: a frame 300 wide, offset 10 and a tab bar 320x22 give 290x22 at x 10.
    const int offset = skin().Number(tabPartOf(look), {}, SkinKey::Offset);
    return QRect(QPoint(option->rect.left() + offset, option->rect.top()),
                 pane->tabBarSize.boundedTo(option->rect.size() - QSize(offset, 0)));
}

std::optional<QRect> TSkinStyle::tabWidgetPaneRect(SkinLook look, SubElement element, const QStyleOption *option,
                                                   const QWidget *) const
{
    const auto *pane = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(option);
    if (!pane || !isPageControl(look))
        return std::nullopt;
    // The pane starts below the tab bar.
    QRect rect = option->rect.adjusted(0, pane->tabBarSize.height(), 0, 0);
    // Ordinary tabs stand on the pane's top line.
    if (look == SkinLook::Tab)
        rect.adjust(0, -SkinDefaults::TabPaneOverlap, 0, 0);
    // The pages' contents also keep clear of the pane's border; the pane itself is the whole rect,
    // border included.
    if (element == SE_TabWidgetTabContents)
        rect = InsideBorder(skin(), panePartOf(look), {}, rect);
    return rect;
}

std::optional<QRect> TSkinStyle::indicatorRect(SkinLook, SubElement element, const QStyleOption *option,
                                               const QWidget *widget) const
{
    // Any skinned look gets this: the look is not checked.
    const int side = pixelMetric(element == SE_CheckBoxIndicator ? PM_IndicatorWidth : PM_ExclusiveIndicatorWidth,
                                 option, widget);
    // Against the left edge and centred up and down. Example: a rect 20 high and a box of 13 put
    // it 3 below the top.
    return QRect(option->rect.left(), option->rect.top() + (option->rect.height() - side) / 2, side, side);
}

std::optional<QRect> TSkinStyle::indicatorContentsRect(SkinLook, SubElement element, const QStyleOption *option,
                                                       const QWidget *widget) const
{
    const bool check = element == SE_CheckBoxContents;
    // The text starts after the box and its spacing. Example: 13 + 5 puts it 18 from the left.
    const int start = pixelMetric(check ? PM_IndicatorWidth : PM_ExclusiveIndicatorWidth, option, widget)
                      + pixelMetric(check ? PM_CheckBoxLabelSpacing : PM_RadioButtonLabelSpacing, option, widget);
    return option->rect.adjusted(start, 0, 0, 0);
}

std::optional<QRect> TSkinStyle::indicatorFocusRect(SkinLook, SubElement element, const QStyleOption *option,
                                                    const QWidget *widget) const
{
    // Round the text, where the part has a focus-frame; no frame otherwise.
    const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option);
    if (!button || button->text.isEmpty())
        return QRect();
    // Through subElementRect, so the contents rect is the skin's from indicatorContentsRect.
    const QRect contents = subElementRect(
        element == SE_CheckBoxFocusRect ? SE_CheckBoxContents : SE_RadioButtonContents, option, widget);
    // The text's own bounds in the contents, two pixels wider each side, kept within the control.
    return itemTextRect(option->fontMetrics, contents, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic,
                        option->state & State_Enabled, button->text)
        .adjusted(-SkinDefaults::IndicatorFocusMargin, 0, SkinDefaults::IndicatorFocusMargin, 0)
        .intersected(option->rect);
}

std::optional<QRect> TSkinStyle::headerRect(SkinLook look, SubElement element, const QStyleOption *option,
                                            const QWidget *) const
{
    const auto *header = qstyleoption_cast<const QStyleOptionHeader *>(option);
    if (!header || look != SkinLook::Header)
        return std::nullopt;
    // The text fills the section's contents; the sort arrow, when there is
    // one, takes its right end.
    const QRect contents = ContentsOf(skin(), SkinPart::HeaderSection, StatesOf(option->state), option->rect);
    // header.down's width sizes the arrow for either sort order, as headerSectionSizeFromContents
    // measures it.
    const int arrow = header->sortIndicator == QStyleOptionHeader::None
                          ? 0
                          : skin().Image(SkinPart::HeaderDown, {}).width();
    if (element == SE_HeaderArrow)
        return QRect(contents.right() - arrow + 1, contents.top(), arrow, contents.height());
    // The label ends the spacing short of the arrow; with no arrow it fills the contents.
    return arrow ? contents.adjusted(0, 0, -arrow - skin().Number(SkinPart::HeaderSection, {}, SkinKey::Spacing), 0)
                 : contents;
}

std::optional<QRect> TSkinStyle::progressBarRect(SkinLook look, SubElement, const QStyleOption *option,
                                                 const QWidget *) const
{
    if (look != SkinLook::Progress)
        return std::nullopt;
    // Groove, contents and label all take the whole bar, as the chunk and the label are drawn
    // inside it.
    return option->rect;
}

QRect TSkinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                 const QWidget *widget) const
{
    const SkinLook look = polishedLook(widget);
    ControlRect place = nullptr;
    if (look != SkinLook::None) {
        switch (control) {
        case CC_ScrollBar: place = &TSkinStyle::scrollBarSubControlRect; break;
        case CC_ComboBox: place = &TSkinStyle::comboBoxSubControlRect; break;
        case CC_SpinBox: place = &TSkinStyle::spinBoxSubControlRect; break;
        case CC_GroupBox: place = &TSkinStyle::groupBoxSubControlRect; break;
        case CC_Slider: place = &TSkinStyle::sliderSubControlRect; break;
        default: break;
        }
    }
    // Sub-controls of other complex controls are Fusion's.
    return place ? (this->*place)(look, option, subControl, widget)
                 : QProxyStyle::subControlRect(control, option, subControl, widget);
}

QRect TSkinStyle::scrollBarSubControlRect(SkinLook look, const QStyleOptionComplex *option, SubControl subControl,
                                          const QWidget *widget) const
{
    const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (!bar || look != SkinLook::ScrollBar)
        return QProxyStyle::subControlRect(CC_ScrollBar, option, subControl, widget);
    const Qt::Orientation orientation = bar->orientation;
    // Worked out standing up, then turned.
    const QRect standing(QPoint(), turned(option->rect, orientation).size());
    const int line = skin().Number(SkinPart::ScrollBarLine, {}, SkinKey::Height, SkinDefaults::ScrollBarLine);
    const int margin = skin().Box(SkinPart::ScrollBar, {}, SkinKey::Margin).top();
    const int side = BorderOf(skin(), SkinPart::ScrollBar, {}).left();
    // The groove keeps clear of the trough's left line and of the margin at both ends; the line
    // buttons sit at the very ends whatever the margin.
    const QRect groove = standing.adjusted(side, margin, 0, -margin);
    const int length = groove.height();
    int sliderLength = length;
    const qint64 range = qint64(bar->maximum) - bar->minimum;
    if (range > 0) {
        // The handle takes the share of the groove the page is of range plus page. Example: a
        // groove 200 long, page 20 and range 80 give 40.
        sliderLength = int(qint64(bar->pageStep) * length / (range + bar->pageStep));
        // No shorter than the least handle length, unless the groove is shorter still, and never
        // longer than the groove.
        sliderLength = qBound(qMin(pixelMetric(PM_ScrollBarSliderMin, option, widget), length), sliderLength, length);
    }
    // sliderPositionFromValue maps the position to 0 through the groove's spare length, reversed
    // for upsideDown.
    const int sliderStart = groove.top()
                            + sliderPositionFromValue(bar->minimum, bar->maximum, bar->sliderPosition,
                                                      length - sliderLength, bar->upsideDown);
    QRect rect;
    switch (subControl) {
    case SC_ScrollBarSubLine: rect = QRect(0, 0, standing.width(), line); break;
    case SC_ScrollBarAddLine: rect = QRect(0, standing.height() - line, standing.width(), line); break;
    case SC_ScrollBarGroove: rect = groove; break;
    case SC_ScrollBarSlider: rect = QRect(groove.left(), sliderStart, groove.width(), sliderLength); break;
    case SC_ScrollBarSubPage:
        // The sub page runs from the groove's top to the handle, the add page from the handle's
        // end to the groove's end.
        rect = QRect(groove.left(), groove.top(), groove.width(), sliderStart - groove.top());
        break;
    case SC_ScrollBarAddPage:
        rect = QRect(groove.left(), sliderStart + sliderLength, groove.width(),
                     groove.bottom() + 1 - sliderStart - sliderLength);
        break;
    // Other sub-controls are Fusion's, in Fusion's coordinates.
    default: return QProxyStyle::subControlRect(CC_ScrollBar, option, subControl, widget);
    }
    // Turned back for a horizontal bar and moved to the option's position.
    return turned(rect, orientation).translated(option->rect.topLeft());
}

QRect TSkinStyle::comboBoxSubControlRect(SkinLook look, const QStyleOptionComplex *option, SubControl subControl,
                                         const QWidget *widget) const
{
    if (look == SkinLook::ComboBox) {
        const int width = skin().Number(SkinPart::ComboBoxDropDown, {}, SkinKey::Width, SkinDefaults::DropDownWidth);
        const QRect inner = InsideBorder(skin(), SkinPart::ComboBox, {}, option->rect);
        switch (subControl) {
        // The arrow area sits at the right, inside the border, drop-down's width wide.
        case SC_ComboBoxArrow: return QRect(inner.right() - width + 1, inner.top(), width, inner.height());
        case SC_ComboBoxEditField:
            // The edit field sits inside the border and padding, less the arrow's width.
            return inner.marginsRemoved(skin().Box(SkinPart::ComboBox, {}, SkinKey::Padding)).adjusted(0, 0, -width, 0);
        case SC_ComboBoxFrame:
        // The frame and the popup both take the whole control.
        case SC_ComboBoxListBoxPopup: return option->rect;
        default: break;
        }
    }
    return QProxyStyle::subControlRect(CC_ComboBox, option, subControl, widget);
}

QRect TSkinStyle::spinBoxSubControlRect(SkinLook look, const QStyleOptionComplex *option, SubControl subControl,
                                        const QWidget *widget) const
{
    if (look == SkinLook::Spin) {
        const int width = skin().Number(SkinPart::SpinButton, {}, SkinKey::Width, SkinDefaults::SpinButtonWidth);
        const QRect rect = option->rect;
        // The up button takes the upper half, rounded down. Example: 21 high gives 10 up and 11
        // down.
        const int half = rect.height() / 2;
        switch (subControl) {
        case SC_SpinBoxUp: return QRect(rect.right() - width + 1, rect.top(), width, half);
        case SC_SpinBoxDown: return QRect(rect.right() - width + 1, rect.top() + half, width, rect.height() - half);
        case SC_SpinBoxEditField:
            // The edit field is inside the border, left of the buttons and inside the padding.
            return InsideBorder(skin(), SkinPart::Spin, {}, rect)
                .adjusted(0, 0, -width, 0)
                .marginsRemoved(skin().Box(SkinPart::Spin, {}, SkinKey::Padding));
        case SC_SpinBoxFrame: return rect;
        default: break;
        }
    }
    return QProxyStyle::subControlRect(CC_SpinBox, option, subControl, widget);
}

QRect TSkinStyle::groupBoxSubControlRect(SkinLook look, const QStyleOptionComplex *option, SubControl subControl,
                                         const QWidget *widget) const
{
    const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option);
    if (group && look == SkinLook::GroupBox) {
        // The frame is the box less groupbox's margin; the title sits at the box's top, moved
        // right by its own margin, as wide as its text and padding and one font line high.
        const QRect frame = option->rect.marginsRemoved(skin().Box(SkinPart::GroupBox, {}, SkinKey::Margin));
        const QFontMetrics metrics = option->fontMetrics;
        const QMargins titleMargin = skin().Box(SkinPart::GroupBoxTitle, {}, SkinKey::Margin);
        const QMargins titlePadding = skin().Box(SkinPart::GroupBoxTitle, {}, SkinKey::Padding);
        const QRect title(option->rect.left() + titleMargin.left(), option->rect.top(),
                          metrics.horizontalAdvance(group->text) + titlePadding.left() + titlePadding.right(),
                          metrics.height());
        switch (subControl) {
        case SC_GroupBoxFrame: return frame;
        case SC_GroupBoxLabel: return title;
        // The group's controls go inside the frame's border and padding.
        case SC_GroupBoxContents: return ContentsOf(skin(), SkinPart::GroupBox, {}, frame);
        default: break;
        }
    }
    return QProxyStyle::subControlRect(CC_GroupBox, option, subControl, widget);
}

QRect TSkinStyle::sliderSubControlRect(SkinLook look, const QStyleOptionComplex *option, SubControl subControl,
                                       const QWidget *widget) const
{
    const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
    if (slider && look == SkinLook::TrackBar) {
        // The handle is square, PM_SliderLength each way.
        const int handle = pixelMetric(PM_SliderLength, option, widget);
        const QRect rect = option->rect;
        if (subControl == SC_SliderGroove)
            return rect;
        if (subControl == SC_SliderHandle) {
            const bool across = slider->orientation == Qt::Horizontal;
            // The handle's left or top runs from 0 to the track's length less the handle.
            const int span = (across ? rect.width() : rect.height()) - handle;
            const int at = sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition, span,
                                                   slider->upsideDown);
            // Centred across the track and shifted down or right like the groove in
            // drawSliderComplexControl.
            const int centre = (across ? rect.center().y() : rect.center().x()) - handle / 2
                               + SkinDefaults::TrackBarCentreShift;
            return across ? QRect(rect.left() + at, centre, handle, handle)
                          : QRect(centre, rect.top() + at, handle, handle);
        }
    }
    return QProxyStyle::subControlRect(CC_Slider, option, subControl, widget);
}

QStyle::SubControl TSkinStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                     const QPoint &pos, const QWidget *widget) const
{
    // The handle is tried first, so it wins over the pages round it.
    if (control == CC_ScrollBar && polishedLook(widget) == SkinLook::ScrollBar) {
        for (const SubControl sub :
             {SC_ScrollBarSlider, SC_ScrollBarSubLine, SC_ScrollBarAddLine, SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
            if (subControlRect(control, option, sub, widget).contains(pos))
                return sub;
        }
        // A point on no sub-control, a trough margin for one, hits nothing.
        return SC_None;
    }
    return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

int TSkinStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    // The desktop's stock icons on dialog buttons clash with the skin.
    if (hint == SH_DialogButtonBox_ButtonsHaveIcons)
        return 0;
    // The remaining hints are the skin's only for skinned controls.
    if (polishedLook(widget) != SkinLook::None) {
        switch (hint) {
        // Scroll bars stay, and offer their menu.
        case SH_ScrollBar_Transient: return 0;
        case SH_ScrollBar_ContextMenu: return 1;
        // Tabs start at the left, where tabWidgetTabBarRect places the bar.
        case SH_TabBar_Alignment: return Qt::AlignLeft;
        case SH_Table_GridLineColor:
            if (const QColor grid = skin().Colour(SkinPart::ItemView, {}, SkinKey::Grid); grid.isValid())
                return int(grid.rgba());
            break;
        default: break;
        }
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
