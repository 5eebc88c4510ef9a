#pragma once

#include <QFlags>
#include <QStringView>

#include <array>
#include <cstddef>
#include <optional>

// The skin's names, each declared once: the dynamic properties of the layout
// the engine reads, the parts, keys and states of a skin file (docs/skin.md)
// with the words the skin file spells them with, the looks the engine gives
// controls, and the sizes a part takes when the skin does not give one. The
// reader and the style share these enums, so a part misspelt in code does not
// compile.

// The dynamic properties of the layout the skin reads: a control whose Tag
// is the skin's DisableTag keeps Qt's look; a page control's TabStyle
// tsButtons draws its tabs as buttons.
namespace SkinProperty {
inline constexpr char Tag[] = "Tag";
inline constexpr char TabStyle[] = "TabStyle";
} // namespace SkinProperty

// Every part a skin file can give values for, in the order of SkinPartNames.
enum class SkinPart {
    Frame,
    Caption,
    CaptionTitle,
    CaptionIcon,
    CaptionMinimize,
    CaptionClose,
    Panel,
    StatusBar,
    Button,
    SpeedButton,
    Edit,
    ComboBox,
    ComboBoxDropDown,
    Spin,
    SpinButton,
    SpinUp,
    SpinDown,
    CheckBox,
    CheckBoxIndicator,
    RadioButton,
    RadioButtonIndicator,
    GroupBox,
    GroupBoxTitle,
    ScrollBar,
    ScrollBarHandle,
    ScrollBarLine,
    ScrollBarUp,
    ScrollBarDown,
    ScrollBarLeft,
    ScrollBarRight,
    TrackBarGroove,
    TrackBarHandle,
    Progress,
    ProgressChunk,
    TabButtonsPane,
    TabButtonsTab,
    TabPane,
    TabTab,
    Menu,
    MenuItem,
    MenuSeparator,
    MenuBar,
    MenuBarItem,
    ToolBar,
    ItemView,
    ItemViewItem,
    Header,
    HeaderSection,
    HeaderUp,
    HeaderDown,
    Hint,
};

inline constexpr std::array<QStringView, std::size_t(SkinPart::Hint) + 1> SkinPartNames{
    u"frame",
    u"caption",
    u"caption.title",
    u"caption.icon",
    u"caption.minimize",
    u"caption.close",
    u"panel",
    u"statusbar",
    u"button",
    u"speedbutton",
    u"edit",
    u"combobox",
    u"combobox.drop-down",
    u"spin",
    u"spin.button",
    u"spin.up",
    u"spin.down",
    u"checkbox",
    u"checkbox.indicator",
    u"radiobutton",
    u"radiobutton.indicator",
    u"groupbox",
    u"groupbox.title",
    u"scrollbar",
    u"scrollbar.handle",
    u"scrollbar.line",
    u"scrollbar.up",
    u"scrollbar.down",
    u"scrollbar.left",
    u"scrollbar.right",
    u"trackbar.groove",
    u"trackbar.handle",
    u"progress",
    u"progress.chunk",
    u"tabbuttons.pane",
    u"tabbuttons.tab",
    u"tab.pane",
    u"tab.tab",
    u"menu",
    u"menu.item",
    u"menu.separator",
    u"menubar",
    u"menubar.item",
    u"toolbar",
    u"itemview",
    u"itemview.item",
    u"header",
    u"header.section",
    u"header.up",
    u"header.down",
    u"hint",
};

// Every key a part can give, in the order of SkinKeyNames.
enum class SkinKey {
    Text,
    Border,
    BorderTop,
    BorderBottom,
    BorderLeft,
    BorderRight,
    FocusFrame,
    Grid,
    SelectionText,
    SelectionBackground,
    Dot,
    Background,
    Padding,
    Margin,
    BorderWidth,
    BorderTopWidth,
    Radius,
    Width,
    Height,
    Spacing,
    Offset,
    Font,
    Image,
};

inline constexpr std::array<QStringView, std::size_t(SkinKey::Image) + 1> SkinKeyNames{
    u"text",
    u"border",
    u"border-top",
    u"border-bottom",
    u"border-left",
    u"border-right",
    u"focus-frame",
    u"grid",
    u"selection-text",
    u"selection-background",
    u"dot",
    u"background",
    u"padding",
    u"margin",
    u"border-width",
    u"border-top-width",
    u"radius",
    u"width",
    u"height",
    u"spacing",
    u"offset",
    u"font",
    u"image",
};

// The states a part can have values of its own for. When several hold, the
// first of them in this order that gives a key wins, then the part's own
// value.
enum class SkinState : unsigned {
    Disabled = 1u << 0,
    ReadOnly = 1u << 1,
    Pressed = 1u << 2,
    Selected = 1u << 3,
    Focus = 1u << 4,
    Hover = 1u << 5,
    Inactive = 1u << 6,
};
Q_DECLARE_FLAGS(SkinStates, SkinState)
Q_DECLARE_OPERATORS_FOR_FLAGS(SkinStates)

// The states by their bits, lowest first.
inline constexpr std::array<QStringView, 7> SkinStateNames{u"disabled", u"read-only", u"pressed", u"selected",
                                                           u"focus",    u"hover",     u"inactive"};

// What the engine draws a control as: decided once per control, when it is
// polished. A window's look is its frame's; the style draws the others, each
// from its parts (a page control drawn as tabbuttons from tabbuttons.pane and
// tabbuttons.tab).
enum class SkinLook {
    None,
    Window,
    Panel,
    StatusBar,
    Button,
    SpeedButton,
    Edit,
    ComboBox,
    Spin,
    CheckBox,
    RadioButton,
    GroupBox,
    ScrollBar,
    TrackBar,
    Progress,
    TabButtons,
    Tab,
    Menu,
    MenuBar,
    ToolBar,
    ItemView,
    Header,
    Hint,
};

// The word a table spells the enumerator with.
template <class Enum, std::size_t N>
constexpr QStringView SkinName(const std::array<QStringView, N> &names, Enum value) noexcept
{
    return names[std::size_t(value)];
}

// The enumerator a table spells name (a QStringView or QLatin1StringView), if any.
template <class Enum, std::size_t N, class Name>
constexpr std::optional<Enum> SkinNamed(const std::array<QStringView, N> &names, const Name &name) noexcept
{
    for (std::size_t i = 0; i < N; ++i) {
        if (names[i] == name)
            return Enum(i);
    }
    return std::nullopt;
}

// What a part measures when the skin does not say, in pixels at scale 1.
struct SkinDefaults
{
    static constexpr int BorderWidth = 1; // border-width, where a border is given
    static constexpr int EdgeWidth = 1; // border-top, -bottom, -left, -right
    static constexpr int CaptionHeight = 26;
    static constexpr int CaptionButton = 18; // width and height
    static constexpr int DropDownWidth = 16; // combobox.drop-down
    static constexpr int SpinButtonWidth = 15;
    static constexpr int ScrollBarWidth = 14;
    static constexpr int ScrollBarLine = 15; // the arrow buttons' length
    static constexpr int ScrollBarHandle = 24; // the handle's least length
    static constexpr int Indicator = 13; // a check box's or radio button's box
    static constexpr int LabelSpacing = 5; // between that box and its text
    static constexpr int TrackBarHandle = 14;
    static constexpr int TrackBarGroove = 4;
    static constexpr int ToolBarSpacing = 2;
    static constexpr int SeparatorHeight = 1;
    static constexpr int ShortcutGap = 12; // menu.item spacing: the text from its shortcut
    static constexpr int FocusFrameWidth = 1;
    // A tool button measures its text this much short each way.
    static constexpr int ToolButtonShortfall = 3;
    // A radio button's dot: its radius as a share of the box's inside width.
    static constexpr double RadioDotRadius = 0.275;
    // A track bar's groove and handle sit this far below (right of) its middle.
    static constexpr int TrackBarCentreShift = 1;
    // Ordinary tabs overlap the pane's top line by this much.
    static constexpr int TabPaneOverlap = 1;
    // A focused tab's frame lies this far inside the tab's border.
    static constexpr int TabFocusInset = 1;
    // A check box's or radio button's focus frame reaches this far either side of its text.
    static constexpr int IndicatorFocusMargin = 2;
    // The window's icon on the caption, width and height.
    static constexpr int CaptionIconSize = 16;
    // The Tag that keeps a control in Qt's own look when the layout names none.
    static constexpr int DisableTag = 99;
};
