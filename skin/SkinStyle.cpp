#include "SkinStyle.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QStyleFactory>
#include <QStyleOption>
#include <QTabBar>
#include <QWidget>

using namespace Qt::StringLiterals;

namespace {

using States = TSkinFile::States;

// The property the engine gives each control it skins.
constexpr char LookProperty[] = "skin";

QBrush brushOf(const TSkinFile::Fill &fill, const QRect &rect)
{
    if (fill.stops.isEmpty())
        return fill.colour;
    // A gradient runs across the part from edge to edge.
    QLinearGradient gradient(rect.topLeft(), fill.orientation == Qt::Vertical ? QPointF(rect.left(), rect.bottom() + 1)
                                                                              : QPointF(rect.right() + 1, rect.top()));
    gradient.setStops(fill.stops);
    return gradient;
}

// The rectangle turned on its side for a horizontal scroll bar, which the
// skin describes standing up.
QRect turned(const QRect &rect, Qt::Orientation orientation)
{
    return orientation == Qt::Vertical ? rect : QRect(rect.y(), rect.x(), rect.height(), rect.width());
}

// The rectangle inside a part's border, and inside its padding too.
QRect insideBorder(const TSkinFile &skin, QStringView part, States states, const QRect &rect)
{
    const int width = skin.Has(part, states, u"border") ? skin.Number(part, states, u"border-width", 1) : 0;
    return rect.adjusted(width, width, -width, -width);
}

QRect contentsOf(const TSkinFile &skin, QStringView part, States states, const QRect &rect)
{
    return insideBorder(skin, part, states, rect).marginsRemoved(skin.Box(part, states, u"padding"));
}

// A panel's background goes on the plain containers (a page, a frame, a
// page stack) only: a control that is a panel by descent (a size grip)
// draws itself.
bool isPlainPanel(const QWidget *widget)
{
    const QByteArrayView name(widget->metaObject()->className());
    return name == "QWidget" || name == "QFrame" || name == "QStackedWidget";
}

} // namespace

TSkinStyle::TSkinStyle(std::shared_ptr<const TSkinFile> skin)
    : QProxyStyle(QStyleFactory::create(u"Fusion"_s))
    , m_skin(std::move(skin))
{
}

QByteArray TSkinStyle::LookOf(const QWidget *widget)
{
    return widget ? widget->property(LookProperty).toByteArray() : QByteArray();
}

QByteArray TSkinStyle::lookOf(const QWidget *widget) const
{
    if (!widget)
        return {};
    const auto found = m_looks.constFind(widget);
    if (found != m_looks.cend() && found->first == widget)
        return found->second;
    return LookOf(widget);
}

TSkinFile::States TSkinStyle::StatesOf(QStyle::State state)
{
    States states = 0;
    if (!(state & State_Enabled))
        states |= TSkinFile::Disabled;
    if (state & State_ReadOnly)
        states |= TSkinFile::ReadOnly;
    if (state & State_Sunken)
        states |= TSkinFile::Pressed;
    if (state & (State_Selected | State_On))
        states |= TSkinFile::Selected;
    if (state & State_HasFocus)
        states |= TSkinFile::Focus;
    if (state & State_MouseOver)
        states |= TSkinFile::Hover;
    return states;
}

void TSkinStyle::DrawBox(QPainter *painter, const QRect &rect, const TSkinFile &skin, QStringView part, States states)
{
    const TSkinFile::Fill fill = skin.Background(part, states);
    const QColor border = skin.Colour(part, states, u"border");
    const int width = border.isValid() ? skin.Number(part, states, u"border-width", 1) : 0;
    const int radius = skin.Number(part, states, u"radius");
    painter->save();
    if (fill.colour.isValid()) {
        if (radius > 0) {
            // Under the border, up to its middle, as the border's corners round.
            QPainterPath clip;
            const qreal half = width / 2.0;
            clip.addRoundedRect(QRectF(rect).adjusted(half, half, -half, -half), radius - half, radius - half);
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setClipPath(clip, Qt::IntersectClip);
        }
        painter->fillRect(rect, brushOf(fill, rect));
        painter->setClipping(false);
    }
    if (width > 0) {
        // Straight edges between the corners, and each corner as two arcs of
        // 45 degrees, one with each edge it joins: the way Qt draws a rounded
        // border, so that the corners blend alike.
        const int r = qMin(radius, qMin(rect.width(), rect.height()) / 2);
        painter->fillRect(QRect(rect.left() + r, rect.top(), rect.width() - 2 * r, width), border);
        painter->fillRect(QRect(rect.left() + r, rect.bottom() - width + 1, rect.width() - 2 * r, width), border);
        painter->fillRect(QRect(rect.left(), rect.top() + r, width, rect.height() - 2 * r), border);
        painter->fillRect(QRect(rect.right() - width + 1, rect.top() + r, width, rect.height() - 2 * r), border);
        if (r > 0) {
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(QPen(border, width, Qt::SolidLine, Qt::SquareCap));
            painter->setBrush(Qt::NoBrush);
            const qreal half = width / 2.0;
            const qreal side = 2 * r - width;
            const qreal left = rect.left() + half;
            const qreal top = rect.top() + half;
            const qreal right = rect.left() + rect.width() - 2 * r + half;
            const qreal bottom = rect.top() + rect.height() - 2 * r + half;
            const std::pair<QPointF, int> corners[] = {
                {{left, top}, 90}, {{right, top}, 0}, {{left, bottom}, 180}, {{right, bottom}, 270}};
            for (const auto &[corner, start] : corners) {
                painter->drawArc(QRectF(corner, QSizeF(side, side)), start * 16, 45 * 16);
                painter->drawArc(QRectF(corner, QSizeF(side, side)), (start + 45) * 16, 45 * 16);
            }
        }
    }
    // Single edges.
    if (const QColor top = skin.Colour(part, states, u"border-top"); top.isValid())
        painter->fillRect(
            QRect(rect.left(), rect.top(), rect.width(), skin.Number(part, states, u"border-top-width", 1)), top);
    if (const QColor bottom = skin.Colour(part, states, u"border-bottom"); bottom.isValid())
        painter->fillRect(QRect(rect.left(), rect.bottom(), rect.width(), 1), bottom);
    if (const QColor left = skin.Colour(part, states, u"border-left"); left.isValid())
        painter->fillRect(QRect(rect.left(), rect.top(), 1, rect.height()), left);
    painter->restore();
}

void TSkinStyle::drawText(QPainter *painter, const QRect &rect, int flags, const QString &text,
                          const QColor &colour) const
{
    painter->save();
    painter->setPen(colour);
    painter->drawText(rect, flags, text);
    painter->restore();
}

void TSkinStyle::drawImage(QPainter *painter, const QRect &rect, const QImage &image) const
{
    if (image.isNull())
        return;
    // Centred as Qt centres an item, never scaled up.
    painter->drawImage(alignedRect(Qt::LeftToRight, Qt::AlignCenter, image.size().boundedTo(rect.size()), rect), image);
}

void TSkinStyle::polish(QWidget *widget)
{
    QProxyStyle::polish(widget);
    const QByteArray look = LookOf(widget);
    if (look.isEmpty()) {
        m_looks.remove(widget);
        return;
    }
    m_looks.insert(widget, {widget, look});
    widget->setAttribute(Qt::WA_Hover);
    const QString part = QString::fromLatin1(look);
    QPalette palette = widget->palette();
    const auto set = [&](QPalette::ColorRole role, const QString &from, QStringView key, States states = 0) {
        const QColor colour = skin().Colour(from, states, key);
        if (colour.isValid())
            palette.setColor(states & TSkinFile::Disabled ? QPalette::Disabled : QPalette::All, role, colour);
    };
    // Only the control's own colours: its children (a page control's pages, a
    // group box's controls) keep theirs, as they would on any other parent.
    if (look != "groupbox") {
        for (const QPalette::ColorRole role :
             {QPalette::WindowText, QPalette::ButtonText, QPalette::Text, QPalette::ToolTipText})
            set(role, part, u"text");
    }
    if (look == "button" || look == "speedbutton") {
        set(QPalette::ButtonText, part, u"text", TSkinFile::Disabled);
    } else if (look == "edit" || look == "spin" || look == "combobox") {
        set(QPalette::Highlight, part, u"selection-background");
        set(QPalette::HighlightedText, part, u"selection-text");
        const TSkinFile::Fill fill = skin().Background(part, 0);
        if (fill.colour.isValid())
            palette.setColor(QPalette::Base, fill.colour);
        const TSkinFile::Fill disabled = skin().Background(part, TSkinFile::Disabled);
        if (disabled.colour.isValid())
            palette.setColor(QPalette::Disabled, QPalette::Base, disabled.colour);
    } else if (look == "menu" || look == "menubar") {
        set(QPalette::WindowText, u"menu"_s, u"text");
        set(QPalette::ButtonText, u"menu"_s, u"text");
    } else if (look == "hint") {
        const TSkinFile::Fill fill = skin().Background(part, 0);
        palette.setColor(QPalette::ToolTipBase, fill.colour);
    }
    widget->setPalette(palette);
    if (look == "panel" && isPlainPanel(widget))
        widget->setAttribute(Qt::WA_StyledBackground);
    // A memo's background is its frame's, rounded corners included.
    if (auto *area = qobject_cast<QAbstractScrollArea *>(widget); area && look == "edit")
        area->viewport()->setAutoFillBackground(false);
}

void TSkinStyle::unpolish(QWidget *widget)
{
    m_looks.remove(widget);
    if (!LookOf(widget).isEmpty()) {
        widget->setPalette(QPalette());
        if (LookOf(widget) == "panel" && isPlainPanel(widget))
            widget->setAttribute(Qt::WA_StyledBackground, false);
        if (auto *area = qobject_cast<QAbstractScrollArea *>(widget))
            area->viewport()->setAutoFillBackground(true);
    }
    QProxyStyle::unpolish(widget);
}

void TSkinStyle::drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                               const QWidget *widget) const
{
    const QByteArray look = lookOf(widget);
    if (look.isEmpty())
        return QProxyStyle::drawPrimitive(element, option, painter, widget);
    const States states = StatesOf(option->state);
    switch (element) {
    case PE_Widget:
        if (look == "panel" && isPlainPanel(widget))
            DrawBox(painter, option->rect, skin(), u"panel", states);
        return;
    case PE_FrameFocusRect:
        // The skin shows focus in the border's colour.
        return;
    case PE_PanelButtonCommand:
    case PE_PanelButtonBevel:
    case PE_PanelButtonTool:
        if (look == "button" || look == "speedbutton") {
            DrawBox(painter, option->rect, skin(), QString::fromLatin1(look), states);
            return;
        }
        break;
    case PE_PanelLineEdit:
        if (look == "edit" || look == "spin") {
            DrawBox(painter, option->rect, skin(), QString::fromLatin1(look), states);
            return;
        }
        break;
    case PE_FrameLineEdit:
        if (look == "edit" || look == "spin")
            return;
        break;
    case PE_Frame:
        if (look == "edit") {
            DrawBox(painter, option->rect, skin(), u"edit", states);
            return;
        }
        break;
    case PE_FrameTabWidget:
        if (look == "tabbuttons" || look == "tab") {
            DrawBox(painter, option->rect, skin(), QString(QString::fromLatin1(look) + u".pane"_s), states);
            return;
        }
        break;
    case PE_FrameTabBarBase:
        if (look == "tabbuttons" || look == "tab")
            return;
        break;
    case PE_PanelStatusBar: DrawBox(painter, option->rect, skin(), u"statusbar", states); return;
    case PE_FrameStatusBarItem: return;
    case PE_IndicatorCheckBox:
    case PE_IndicatorRadioButton: {
        const QString part = element == PE_IndicatorCheckBox ? u"checkbox.indicator"_s : u"radiobutton.indicator"_s;
        DrawBox(painter, option->rect, skin(), part, states);
        if (option->state & State_On) {
            drawImage(painter, option->rect, skin().Image(part, states));
            if (const QColor dot = skin().Colour(part, states, u"dot"); dot.isValid()) {
                painter->save();
                painter->setRenderHint(QPainter::Antialiasing);
                painter->setPen(Qt::NoPen);
                painter->setBrush(dot);
                const QRectF inner = QRectF(option->rect).adjusted(1, 1, -1, -1);
                const qreal r = inner.width() * 0.275;
                painter->drawEllipse(inner.center(), r, r);
                painter->restore();
            }
        }
        return;
    }
    case PE_PanelMenu:
    case PE_FrameMenu:
        if (look == "menu") {
            if (element == PE_PanelMenu)
                DrawBox(painter, option->rect, skin(), u"menu", states);
            return;
        }
        break;
    case PE_PanelMenuBar:
        if (look == "menubar") {
            DrawBox(painter, option->rect, skin(), u"menubar", states);
            return;
        }
        break;
    case PE_PanelToolBar:
        if (look == "toolbar") {
            DrawBox(painter, option->rect, skin(), u"toolbar", states);
            return;
        }
        break;
    case PE_PanelTipLabel:
        if (look == "hint") {
            DrawBox(painter, option->rect, skin(), u"hint", states);
            return;
        }
        break;
    default: break;
    }
    QProxyStyle::drawPrimitive(element, option, painter, widget);
}

void TSkinStyle::drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                             const QWidget *widget) const
{
    const QByteArray look = lookOf(widget);
    if (look.isEmpty())
        return QProxyStyle::drawControl(element, option, painter, widget);
    const States states = StatesOf(option->state);
    switch (element) {
    case CE_PushButtonBevel:
        if (look == "button") {
            DrawBox(painter, option->rect, skin(), u"button", states);
            return;
        }
        break;
    case CE_PushButtonLabel:
        if (const auto *button = qstyleoption_cast<const QStyleOptionButton *>(option); button && look == "button") {
            const QRect contents = contentsOf(skin(), u"button", states, option->rect);
            drawText(painter, contents, Qt::AlignCenter | Qt::TextShowMnemonic, button->text,
                     skin().Colour(u"button", states, u"text"));
            return;
        }
        break;
    case CE_ShapedFrame:
        if (look == "edit") {
            DrawBox(painter, option->rect, skin(), u"edit", states);
            return;
        }
        break;
    case CE_TabBarTabShape:
        if (look == "tabbuttons" || look == "tab") {
            const QString part = QString(QString::fromLatin1(look) + u".tab"_s);
            DrawBox(painter, option->rect.marginsRemoved(skin().Box(part, states, u"margin")), skin(), part, states);
            return;
        }
        break;
    case CE_TabBarTabLabel:
        if (const auto *tab = qstyleoption_cast<const QStyleOptionTab *>(option);
            tab && (look == "tabbuttons" || look == "tab")) {
            const QString part = QString(QString::fromLatin1(look) + u".tab"_s);
            const QRect contents = contentsOf(skin(), part, states,
                                              option->rect.marginsRemoved(skin().Box(part, states, u"margin")));
            drawText(painter, contents, Qt::AlignCenter | Qt::TextShowMnemonic, tab->text,
                     skin().Colour(part, states, u"text"));
            return;
        }
        break;
    case CE_ProgressBarGroove:
        if (look == "progress") {
            DrawBox(painter, option->rect, skin(), u"progress", states);
            return;
        }
        break;
    case CE_ProgressBarContents:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option); bar && look == "progress") {
            const QRect inner = insideBorder(skin(), u"progress", states, option->rect);
            const qint64 range = qint64(bar->maximum) - bar->minimum;
            if (range > 0 && bar->progress > bar->minimum) {
                const int width = int(inner.width() * (qint64(bar->progress) - bar->minimum) / range);
                DrawBox(painter, QRect(inner.left(), inner.top(), width, inner.height()), skin(), u"progress.chunk",
                        states);
            }
            return;
        }
        break;
    case CE_ProgressBarLabel:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionProgressBar *>(option); bar && look == "progress") {
            drawText(painter, option->rect, Qt::AlignCenter, bar->text, skin().Colour(u"progress", states, u"text"));
            return;
        }
        break;
    case CE_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option); item && look == "menu") {
            if (item->menuItemType == QStyleOptionMenuItem::Separator) {
                const QRect line = option->rect.marginsRemoved(skin().Box(u"menu.separator", 0, u"margin"));
                painter->fillRect(QRect(line.left(), line.top(), line.width(), 1),
                                  skin().Background(u"menu.separator", 0).colour);
                return;
            }
            States itemStates = states & ~TSkinFile::Selected;
            if (option->state & State_Selected)
                itemStates |= TSkinFile::Selected;
            DrawBox(painter, option->rect, skin(), u"menu.item", itemStates);
            const QRect text = option->rect.marginsRemoved(skin().Box(u"menu.item", itemStates, u"padding"));
            const QColor colour = skin().Colour(u"menu.item", itemStates, u"text", skin().Colour(u"menu", 0, u"text"));
            QString label = item->text;
            const qsizetype tab = label.indexOf(u'\t');
            if (tab >= 0) {
                // In the column the menu keeps for shortcuts, at the right.
                const QRect keys(text.right() - item->reservedShortcutWidth, text.top(), item->reservedShortcutWidth,
                                 text.height());
                drawText(painter, keys, Qt::AlignLeft | Qt::AlignVCenter, label.mid(tab + 1), colour);
                label.truncate(tab);
            }
            drawText(painter, text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, label, colour);
            return;
        }
        break;
    case CE_MenuBarItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option); item && look == "menubar") {
            const States itemStates = option->state & (State_Selected | State_Sunken) ? unsigned(TSkinFile::Selected)
                                                                                      : 0u;
            // The bar's own background runs under its entries.
            painter->save();
            painter->setClipRect(option->rect);
            DrawBox(painter, widget->rect(), skin(), u"menubar", states);
            painter->restore();
            DrawBox(painter, option->rect, skin(), u"menubar.item", itemStates);
            drawText(painter, option->rect, Qt::AlignCenter | Qt::TextShowMnemonic, item->text,
                     skin().Colour(u"menubar.item", itemStates, u"text", skin().Colour(u"menu", 0, u"text")));
            return;
        }
        break;
    case CE_MenuBarEmptyArea:
        if (look == "menubar") {
            DrawBox(painter, option->rect, skin(), u"menubar", states);
            return;
        }
        break;
    case CE_ToolBar:
        if (look == "toolbar") {
            DrawBox(painter, option->rect, skin(), u"toolbar", states);
            return;
        }
        break;
    default: break;
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void TSkinStyle::drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                                    const QWidget *widget) const
{
    const QByteArray look = lookOf(widget);
    if (look.isEmpty())
        return QProxyStyle::drawComplexControl(control, option, painter, widget);
    const States states = StatesOf(option->state);
    switch (control) {
    case CC_ScrollBar:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option); bar && look == "scrollbar") {
            const Qt::Orientation orientation = bar->orientation;
            const QRect standing = turned(option->rect, orientation);
            const int margin = skin().Box(u"scrollbar", 0, u"margin").top();
            const QRect body = turned(standing.adjusted(0, margin, 0, -margin), orientation);
            painter->fillRect(body, skin().Background(u"scrollbar", states).colour);
            if (const QColor side = skin().Colour(u"scrollbar", states, u"border-left"); side.isValid())
                painter->fillRect(orientation == Qt::Vertical ? QRect(body.left(), body.top(), 1, body.height())
                                                              : QRect(body.left(), body.top(), body.width(), 1),
                                  side);
            const auto subStates = [&](SubControl sub) {
                States s = states & ~(TSkinFile::Hover | TSkinFile::Pressed);
                if (bar->activeSubControls & sub) {
                    if (option->state & State_MouseOver)
                        s |= TSkinFile::Hover;
                    if (option->state & State_Sunken)
                        s |= TSkinFile::Pressed;
                }
                return s;
            };
            const std::pair<SubControl, QStringView> lines[] = {
                {SC_ScrollBarSubLine, orientation == Qt::Vertical ? u"scrollbar.up" : u"scrollbar.left"},
                {SC_ScrollBarAddLine, orientation == Qt::Vertical ? u"scrollbar.down" : u"scrollbar.right"},
            };
            for (const auto &[sub, arrow] : lines) {
                const QRect rect = subControlRect(control, option, sub, widget);
                const States s = subStates(sub);
                DrawBox(painter, rect, skin(), u"scrollbar.line", s);
                drawImage(painter, rect.adjusted(1, 1, -1, -1), skin().Image(arrow, s));
            }
            const QRect slider = subControlRect(control, option, SC_ScrollBarSlider, widget);
            if (slider.isValid()) {
                const States s = subStates(SC_ScrollBarSlider);
                QMargins handleMargin = skin().Box(u"scrollbar.handle", s, u"margin");
                if (orientation == Qt::Horizontal)
                    handleMargin = QMargins(handleMargin.top(), handleMargin.left(), handleMargin.bottom(),
                                            handleMargin.right());
                DrawBox(painter, slider.marginsRemoved(handleMargin), skin(), u"scrollbar.handle", s);
            }
            return;
        }
        break;
    case CC_ComboBox:
        if (const auto *combo = qstyleoption_cast<const QStyleOptionComboBox *>(option); combo && look == "combobox") {
            DrawBox(painter, option->rect, skin(), u"combobox", states);
            if (combo->editable)
                painter->fillRect(insideBorder(skin(), u"combobox", states, option->rect), combo->palette.base());
            const QRect arrow = subControlRect(control, option, SC_ComboBoxArrow, widget);
            if (const QColor side = skin().Colour(u"combobox.drop-down", states, u"border-left"); side.isValid())
                painter->fillRect(QRect(arrow.left(), arrow.top(), 1, arrow.height()), side);
            drawImage(painter, arrow.adjusted(1, 0, 0, 0), skin().Image(u"combobox.drop-down", states));
            return;
        }
        break;
    case CC_SpinBox:
        if (const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option); spin && look == "spin") {
            DrawBox(painter, option->rect, skin(), u"spin", states);
            const std::pair<SubControl, QStringView> buttons[] = {{SC_SpinBoxUp, u"spin.up"},
                                                                  {SC_SpinBoxDown, u"spin.down"}};
            for (const auto &[sub, arrow] : buttons) {
                const QRect rect = subControlRect(control, option, sub, widget);
                DrawBox(painter, rect, skin(), u"spin.button", states);
                drawImage(painter, rect.adjusted(1, 0, 0, 0), skin().Image(arrow, states));
            }
            return;
        }
        break;
    case CC_Slider:
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option); slider && look == "trackbar") {
            const QRect groove = subControlRect(control, option, SC_SliderGroove, widget);
            const int thickness = skin().Number(u"trackbar.groove", states, u"height", 4);
            QRect line = groove;
            if (slider->orientation == Qt::Horizontal) {
                line.setHeight(thickness);
                line.moveTop(groove.center().y() - thickness / 2 + 1);
            } else {
                line.setWidth(thickness);
                line.moveLeft(groove.center().x() - thickness / 2 + 1);
            }
            DrawBox(painter, line, skin(), u"trackbar.groove", states);
            DrawBox(painter, subControlRect(control, option, SC_SliderHandle, widget), skin(), u"trackbar.handle",
                    states);
            return;
        }
        break;
    case CC_GroupBox:
        if (const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option); group && look == "groupbox") {
            const QRect title = subControlRect(control, option, SC_GroupBoxLabel, widget);
            painter->save();
            // The frame's line stops either side of the title.
            painter->setClipRegion(QRegion(option->rect).subtracted(title));
            DrawBox(painter, subControlRect(control, option, SC_GroupBoxFrame, widget), skin(), u"groupbox", states);
            painter->restore();
            drawText(painter, title.marginsRemoved(skin().Box(u"groupbox.title", states, u"padding")),
                     Qt::AlignLeft | Qt::AlignVCenter | Qt::TextShowMnemonic, group->text,
                     skin().Colour(u"groupbox", states, u"text"));
            return;
        }
        break;
    case CC_ToolButton:
        if (const auto *button = qstyleoption_cast<const QStyleOptionToolButton *>(option);
            button && look == "speedbutton") {
            States s = states;
            // A checked speed button looks pressed.
            if (s & TSkinFile::Selected)
                s |= TSkinFile::Pressed;
            DrawBox(painter, option->rect, skin(), u"speedbutton", s);
            const QRect contents = contentsOf(skin(), u"speedbutton", s, option->rect);
            drawText(painter, contents, Qt::AlignCenter | Qt::TextShowMnemonic, button->text,
                     skin().Colour(u"speedbutton", s, u"text"));
            return;
        }
        break;
    default: break;
    }
    QProxyStyle::drawComplexControl(control, option, painter, widget);
}

int TSkinStyle::pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const
{
    const QByteArray look = lookOf(widget);
    if (look.isEmpty())
        return QProxyStyle::pixelMetric(metric, option, widget);
    switch (metric) {
    case PM_DefaultFrameWidth:
        if (look == "edit" || look == "spin" || look == "combobox" || look == "menu")
            return 1;
        if (look == "tabbuttons" || look == "tab" || look == "panel")
            return 0;
        break;
    case PM_ButtonShiftHorizontal:
    case PM_ButtonShiftVertical:
    case PM_TabBarTabShiftHorizontal:
    case PM_TabBarTabShiftVertical:
    case PM_TabBarTabHSpace:
    case PM_TabBarTabVSpace:
    case PM_TabBarBaseOverlap:
    case PM_TabBarBaseHeight:
    case PM_TabBarTabOverlap: return 0;
    case PM_ScrollBarExtent: return skin().Number(u"scrollbar", 0, u"width", 14);
    case PM_ScrollBarSliderMin: return skin().Number(u"scrollbar.handle", 0, u"height", 24);
    case PM_IndicatorWidth:
    case PM_IndicatorHeight: return skin().Number(u"checkbox.indicator", 0, u"width", 13);
    case PM_ExclusiveIndicatorWidth:
    case PM_ExclusiveIndicatorHeight: return skin().Number(u"radiobutton.indicator", 0, u"width", 13);
    case PM_CheckBoxLabelSpacing: return skin().Number(u"checkbox", 0, u"spacing", 5);
    case PM_RadioButtonLabelSpacing: return skin().Number(u"radiobutton", 0, u"spacing", 5);
    case PM_SliderThickness:
    case PM_SliderLength:
    case PM_SliderControlThickness: return skin().Number(u"trackbar.handle", 0, u"width", 14);
    case PM_MenuPanelWidth: return 1;
    case PM_MenuHMargin:
    case PM_MenuVMargin: return skin().Box(u"menu", 0, u"padding").top();
    case PM_MenuBarPanelWidth:
    case PM_MenuBarItemSpacing:
    case PM_MenuBarHMargin:
    case PM_MenuBarVMargin: return 0;
    case PM_ToolBarItemSpacing: return skin().Number(u"toolbar", 0, u"spacing", 2);
    case PM_ToolTipLabelFrameWidth: return 1;
    default: break;
    }
    return QProxyStyle::pixelMetric(metric, option, widget);
}

QSize TSkinStyle::sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                                   const QWidget *widget) const
{
    const QByteArray look = lookOf(widget);
    if (look.isEmpty())
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    const auto boxed = [&](QStringView part, States states = 0) {
        const QMargins padding = skin().Box(part, states, u"padding");
        const QMargins margin = skin().Box(part, states, u"margin");
        const int border = skin().Has(part, states, u"border") ? 2 : 0;
        return size.grownBy(padding).grownBy(margin) + QSize(border, border);
    };
    switch (type) {
    case CT_PushButton:
        if (look == "button")
            return boxed(u"button");
        break;
    case CT_ToolButton:
        // A tool button measures its text a little short.
        if (look == "speedbutton")
            return boxed(u"speedbutton") + QSize(3, 3);
        break;
    case CT_LineEdit:
        if (look == "edit")
            return boxed(u"edit");
        break;
    case CT_TabBarTab:
        if (look == "tabbuttons" || look == "tab")
            return boxed(QString(QString::fromLatin1(look) + u".tab"_s));
        break;
    case CT_MenuItem:
        if (const auto *item = qstyleoption_cast<const QStyleOptionMenuItem *>(option); item && look == "menu") {
            if (item->menuItemType == QStyleOptionMenuItem::Separator) {
                const QMargins margin = skin().Box(u"menu.separator", 0, u"margin");
                return QSize(size.width(),
                             skin().Number(u"menu.separator", 0, u"height", 1) + margin.top() + margin.bottom());
            }
            return size.grownBy(skin().Box(u"menu.item", 0, u"padding"));
        }
        break;
    case CT_MenuBarItem:
        if (look == "menubar")
            return size.grownBy(skin().Box(u"menubar.item", 0, u"padding"));
        break;
    case CT_ComboBox:
        if (look == "combobox")
            return boxed(u"combobox") + QSize(skin().Number(u"combobox.drop-down", 0, u"width", 16), 0);
        break;
    case CT_SpinBox:
        if (look == "spin")
            return boxed(u"spin") + QSize(skin().Number(u"spin.button", 0, u"width", 15), 0);
        break;
    default: break;
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

QRect TSkinStyle::subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const
{
    const QByteArray look = lookOf(widget);
    if (look.isEmpty())
        return QProxyStyle::subElementRect(element, option, widget);
    const States states = StatesOf(option->state);
    switch (element) {
    case SE_LineEditContents:
        if (look == "edit")
            return contentsOf(skin(), u"edit", states, option->rect);
        break;
    case SE_PushButtonContents:
        if (look == "button")
            return contentsOf(skin(), u"button", states, option->rect);
        break;
    case SE_PushButtonFocusRect:
        if (look == "button")
            return {};
        break;
    case SE_TabWidgetTabBar:
        if (const auto *pane = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(option);
            pane && (look == "tabbuttons" || look == "tab")) {
            const int offset = skin().Number(QString(QString::fromLatin1(look) + u".tab"_s), 0, u"offset");
            return QRect(QPoint(option->rect.left() + offset, option->rect.top()),
                         pane->tabBarSize.boundedTo(option->rect.size() - QSize(offset, 0)));
        }
        break;
    case SE_TabWidgetTabPane:
    case SE_TabWidgetTabContents:
        if (const auto *pane = qstyleoption_cast<const QStyleOptionTabWidgetFrame *>(option);
            pane && (look == "tabbuttons" || look == "tab")) {
            QRect rect = option->rect.adjusted(0, pane->tabBarSize.height(), 0, 0);
            if (look == "tab")
                rect.adjust(0, -1, 0, 0);
            if (element == SE_TabWidgetTabContents) {
                const QString part = QString(QString::fromLatin1(look) + u".pane"_s);
                const int border = skin().Has(part, 0, u"border") ? 1 : 0;
                rect.adjust(border, skin().Has(part, 0, u"border-top") ? 1 : border, -border, -border);
            }
            return rect;
        }
        break;
    case SE_CheckBoxIndicator:
    case SE_RadioButtonIndicator: {
        const int side = pixelMetric(element == SE_CheckBoxIndicator ? PM_IndicatorWidth : PM_ExclusiveIndicatorWidth,
                                     option, widget);
        return QRect(option->rect.left(), option->rect.top() + (option->rect.height() - side) / 2, side, side);
    }
    case SE_CheckBoxContents:
    case SE_RadioButtonContents: {
        const bool check = element == SE_CheckBoxContents;
        const int start = pixelMetric(check ? PM_IndicatorWidth : PM_ExclusiveIndicatorWidth, option, widget)
                          + pixelMetric(check ? PM_CheckBoxLabelSpacing : PM_RadioButtonLabelSpacing, option, widget);
        return option->rect.adjusted(start, 0, 0, 0);
    }
    case SE_CheckBoxFocusRect:
    case SE_RadioButtonFocusRect: return {};
    case SE_ProgressBarGroove:
    case SE_ProgressBarContents:
    case SE_ProgressBarLabel:
        if (look == "progress")
            return option->rect;
        break;
    default: break;
    }
    return QProxyStyle::subElementRect(element, option, widget);
}

QRect TSkinStyle::subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl subControl,
                                 const QWidget *widget) const
{
    const QByteArray look = lookOf(widget);
    if (look.isEmpty())
        return QProxyStyle::subControlRect(control, option, subControl, widget);
    switch (control) {
    case CC_ScrollBar:
        if (const auto *bar = qstyleoption_cast<const QStyleOptionSlider *>(option); bar && look == "scrollbar") {
            const Qt::Orientation orientation = bar->orientation;
            // Worked out standing up, then turned.
            const QRect standing(QPoint(), turned(option->rect, orientation).size());
            const int line = skin().Number(u"scrollbar.line", 0, u"height", 15);
            const int margin = skin().Box(u"scrollbar", 0, u"margin").top();
            const int side = skin().Has(u"scrollbar", 0, u"border-left") ? 1 : 0;
            const QRect groove = standing.adjusted(side, margin, 0, -margin);
            const int length = groove.height();
            int sliderLength = length;
            const qint64 range = qint64(bar->maximum) - bar->minimum;
            if (range > 0) {
                sliderLength = int(qint64(bar->pageStep) * length / (range + bar->pageStep));
                sliderLength = qBound(qMin(pixelMetric(PM_ScrollBarSliderMin, option, widget), length), sliderLength,
                                      length);
            }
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
                rect = QRect(groove.left(), groove.top(), groove.width(), sliderStart - groove.top());
                break;
            case SC_ScrollBarAddPage:
                rect = QRect(groove.left(), sliderStart + sliderLength, groove.width(),
                             groove.bottom() + 1 - sliderStart - sliderLength);
                break;
            default: return QProxyStyle::subControlRect(control, option, subControl, widget);
            }
            return turned(rect, orientation).translated(option->rect.topLeft());
        }
        break;
    case CC_ComboBox:
        if (look == "combobox") {
            const int width = skin().Number(u"combobox.drop-down", 0, u"width", 16);
            const QRect inner = insideBorder(skin(), u"combobox", 0, option->rect);
            switch (subControl) {
            case SC_ComboBoxArrow: return QRect(inner.right() - width + 1, inner.top(), width, inner.height());
            case SC_ComboBoxEditField:
                return inner.marginsRemoved(skin().Box(u"combobox", 0, u"padding")).adjusted(0, 0, -width, 0);
            case SC_ComboBoxFrame: return option->rect;
            case SC_ComboBoxListBoxPopup: return option->rect;
            default: break;
            }
        }
        break;
    case CC_SpinBox:
        if (look == "spin") {
            const int width = skin().Number(u"spin.button", 0, u"width", 15);
            const QRect rect = option->rect;
            const int half = rect.height() / 2;
            switch (subControl) {
            case SC_SpinBoxUp: return QRect(rect.right() - width + 1, rect.top(), width, half);
            case SC_SpinBoxDown: return QRect(rect.right() - width + 1, rect.top() + half, width, rect.height() - half);
            case SC_SpinBoxEditField:
                return rect.adjusted(1, 1, -1 - width, -1).marginsRemoved(skin().Box(u"spin", 0, u"padding"));
            case SC_SpinBoxFrame: return rect;
            default: break;
            }
        }
        break;
    case CC_GroupBox:
        if (const auto *group = qstyleoption_cast<const QStyleOptionGroupBox *>(option); group && look == "groupbox") {
            const QMargins margin = skin().Box(u"groupbox", 0, u"margin");
            const QRect frame = option->rect.marginsRemoved(margin);
            const QFontMetrics metrics = option->fontMetrics;
            const QMargins titleMargin = skin().Box(u"groupbox.title", 0, u"margin");
            const QMargins titlePadding = skin().Box(u"groupbox.title", 0, u"padding");
            const QRect title(option->rect.left() + titleMargin.left(), option->rect.top(),
                              metrics.horizontalAdvance(group->text) + titlePadding.left() + titlePadding.right(),
                              metrics.height());
            switch (subControl) {
            case SC_GroupBoxFrame: return frame;
            case SC_GroupBoxLabel: return title;
            case SC_GroupBoxContents: return contentsOf(skin(), u"groupbox", 0, frame);
            default: break;
            }
        }
        break;
    case CC_Slider:
        if (const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option); slider && look == "trackbar") {
            const int handle = pixelMetric(PM_SliderLength, option, widget);
            const QRect rect = option->rect;
            if (subControl == SC_SliderGroove)
                return rect;
            if (subControl == SC_SliderHandle) {
                const bool across = slider->orientation == Qt::Horizontal;
                const int span = (across ? rect.width() : rect.height()) - handle;
                const int at = sliderPositionFromValue(slider->minimum, slider->maximum, slider->sliderPosition, span,
                                                       slider->upsideDown);
                return across ? QRect(rect.left() + at, rect.center().y() - handle / 2 + 1, handle, handle)
                              : QRect(rect.center().x() - handle / 2 + 1, rect.top() + at, handle, handle);
            }
        }
        break;
    default: break;
    }
    return QProxyStyle::subControlRect(control, option, subControl, widget);
}

QStyle::SubControl TSkinStyle::hitTestComplexControl(ComplexControl control, const QStyleOptionComplex *option,
                                                     const QPoint &pos, const QWidget *widget) const
{
    if (control == CC_ScrollBar && lookOf(widget) == "scrollbar") {
        for (const SubControl sub :
             {SC_ScrollBarSlider, SC_ScrollBarSubLine, SC_ScrollBarAddLine, SC_ScrollBarSubPage, SC_ScrollBarAddPage}) {
            if (subControlRect(control, option, sub, widget).contains(pos))
                return sub;
        }
        return SC_None;
    }
    return QProxyStyle::hitTestComplexControl(control, option, pos, widget);
}

int TSkinStyle::styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                          QStyleHintReturn *returnData) const
{
    switch (hint) {
    case SH_DialogButtonBox_ButtonsHaveIcons: return 0;
    default: break;
    }
    if (!lookOf(widget).isEmpty()) {
        if (hint == SH_ScrollBar_Transient || hint == SH_ScrollBar_ContextMenu)
            return hint == SH_ScrollBar_ContextMenu;
        if (hint == SH_TabBar_Alignment)
            return Qt::AlignLeft;
    }
    return QProxyStyle::styleHint(hint, option, widget, returnData);
}
