#include "SkinFrame.h"

#include "PlatformTexts.h"
#include "SkinPainter.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QStyle>
#include <QTimer>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// How long a press that does not come from the mouse shows the button down;
// the same as Qt's own buttons.
constexpr int AnimatedPressMs = 100;

// The frame's widgets are found by these names.
constexpr QStringView CaptionName = u"SkinCaption";
constexpr QStringView IconName = u"SkinIcon";
constexpr QStringView TitleName = u"SkinTitle";
constexpr QStringView MinimizeName = u"SkinMinimize";
constexpr QStringView CloseName = u"SkinClose";
constexpr QStringView FrameName = u"SkinFrame";

// The frame's and caption's states: inactive while their window is.
SkinStates statesOf(bool active)
{
    return active ? SkinStates() : SkinStates(SkinState::Inactive);
}

// What assistive technology sees of a caption button: a push button, or a
// menu button for the window's icon, with a press action, though it never
// takes focus (QAccessibleWidget says so from its focus policy).
class CaptionButtonAccessible : public QAccessibleWidget
{
public:
    explicit CaptionButtonAccessible(TSkinCaptionButton *button)
        : QAccessibleWidget(button, roleOf(button->ButtonKind()))
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.pressed = static_cast<const TSkinCaptionButton *>(widget())->IsDown();
        state.hasPopup = kind() == TSkinCaptionButton::Kind::Menu;
        return state;
    }

    QString text(QAccessible::Text t) const override
    {
        // The tooltip only repeats the name; read as the description too, it
        // would be spoken twice.
        if (t == QAccessible::Description)
            return widget()->accessibleDescription();
        return QAccessibleWidget::text(t);
    }

    QStringList actionNames() const override
    {
        if (!widget()->isEnabled())
            return {};
        switch (kind()) {
        case TSkinCaptionButton::Kind::Command: return {pressAction()};
        case TSkinCaptionButton::Kind::Menu: return {pressAction(), showMenuAction()};
        case TSkinCaptionButton::Kind::Picture: break;
        }
        return {};
    }

    void doAction(const QString &action) override
    {
        if (actionNames().contains(action))
            static_cast<TSkinCaptionButton *>(widget())->AnimateClick();
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    static QAccessible::Role roleOf(TSkinCaptionButton::Kind kind) noexcept
    {
        switch (kind) {
        case TSkinCaptionButton::Kind::Command: return QAccessible::Button;
        case TSkinCaptionButton::Kind::Menu: return QAccessible::ButtonMenu;
        case TSkinCaptionButton::Kind::Picture: break;
        }
        return QAccessible::Graphic;
    }

    TSkinCaptionButton::Kind kind() const { return static_cast<const TSkinCaptionButton *>(widget())->ButtonKind(); }
};

QAccessibleInterface *captionButtonAccessible(const QString &className, QObject *object)
{
    if (className == u"TSkinCaptionButton") {
        if (auto *button = qobject_cast<TSkinCaptionButton *>(object))
            return new CaptionButtonAccessible(button);
    }
    return nullptr;
}

} // namespace

TSkinCaptionButton::TSkinCaptionButton(const QString &name, SkinPart part, Kind kind,
                                       std::shared_ptr<const TSkinFile> skin, QWidget *parent)
    : QWidget(parent)
    , m_skin(std::move(skin))
    , m_part(part)
    , m_kind(kind)
{
    static const bool accessibleAsButton = [] {
        QAccessible::installFactory(captionButtonAccessible);
        return true;
    }();
    Q_UNUSED(accessibleAsButton);
    setObjectName(name);
    setAttribute(Qt::WA_Hover);
    setFixedSize(m_skin->Number(m_part, {}, SkinKey::Width, SkinDefaults::CaptionButton),
                 m_skin->Number(m_part, {}, SkinKey::Height, SkinDefaults::CaptionButton));
}

void TSkinCaptionButton::SetPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    update();
}

void TSkinCaptionButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    SkinStates states;
    if (underMouse())
        states |= SkinState::Hover;
    if (m_down)
        states |= SkinState::Pressed;
    SkinPainter::DrawBox(&painter, rect(), *m_skin, m_part, states);
    SkinPainter::DrawImage(&painter, SkinPainter::InsideBorder(*m_skin, m_part, states, rect()),
                           m_skin->Image(m_part, states));
    if (m_pixmap.isNull())
        return;
    const QSize size = m_pixmap.deviceIndependentSize().toSize();
    painter.drawPixmap(QRect(QPoint(), size).translated(rect().center() - QRect(QPoint(), size).center()), m_pixmap);
}

void TSkinCaptionButton::AnimateClick()
{
    setDown(true);
    QTimer::singleShot(AnimatedPressMs, this, [this] {
        setDown(false);
        Q_EMIT Clicked();
    });
}

void TSkinCaptionButton::setDown(bool down)
{
    if (m_down != down) {
        m_down = down;
        update();
        QAccessible::State pressed;
        pressed.pressed = true;
        QAccessibleStateChangeEvent event(this, pressed);
        QAccessible::updateAccessibility(&event);
    }
}

void TSkinCaptionButton::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        setDown(true);
}

void TSkinCaptionButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool inside = rect().contains(event->position().toPoint());
    setDown(false);
    // Released outside: the user changed their mind, as with any button.
    if (inside)
        Q_EMIT Clicked();
}

TSkinCaption::TSkinCaption(QWidget *window, Qt::WindowFlags flags, bool buttonHints,
                           std::shared_ptr<const TSkinFile> skin)
    : QWidget(window)
    , m_skin(std::move(skin))
    , m_window(window)
{
    setObjectName(CaptionName.toString());
    setFixedHeight(m_skin->Number(SkinPart::Caption, {}, SkinKey::Height, SkinDefaults::CaptionHeight));

    // The system menu's commands exist from the start, for their keys; the
    // menu itself is made when it is first opened.
    m_minimize = new QAction(PlatformTexts::Minimize.toString(), this);
    m_minimize->setEnabled(flags & Qt::WindowMinimizeButtonHint);
    connect(m_minimize, &QAction::triggered, m_window, &QWidget::showMinimized);
    m_close = new QAction(PlatformTexts::Close.toString(), this);
    m_close->setEnabled(flags & Qt::WindowCloseButtonHint);
    connect(m_close, &QAction::triggered, m_window, &QWidget::close);
    // The desktop's keys for the frame it no longer draws.
    m_close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    m_close->setShortcutContext(Qt::WindowShortcut);
    m_window->addAction(m_close);
    auto *openMenu = new QAction(this);
    openMenu->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Space));
    openMenu->setShortcutContext(Qt::WindowShortcut);
    connect(openMenu, &QAction::triggered, this, &TSkinCaption::openSystemMenu);
    m_window->addAction(openMenu);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(m_skin->Box(SkinPart::Caption, {}, SkinKey::Padding));
    row->setSpacing(m_skin->Number(SkinPart::Caption, {}, SkinKey::Spacing));

    if (flags & Qt::WindowSystemMenuHint) {
        m_icon = new TSkinCaptionButton(IconName.toString(), SkinPart::CaptionIcon, TSkinCaptionButton::Kind::Menu,
                                        m_skin, this);
        m_icon->setAccessibleName(PlatformTexts::SystemMenu.toString());
        connect(m_icon, &TSkinCaptionButton::Clicked, this, &TSkinCaption::openSystemMenu);
    } else {
        m_icon = new TSkinCaptionButton(IconName.toString(), SkinPart::CaptionIcon, TSkinCaptionButton::Kind::Picture,
                                        m_skin, this);
    }
    row->addWidget(m_icon);

    m_title = new QLabel(this);
    m_title->setObjectName(TitleName.toString());
    m_title->setTextFormat(Qt::PlainText);
    m_title->setContentsMargins(m_skin->Box(SkinPart::CaptionTitle, {}, SkinKey::Padding));
    // The desktop's caption font, not the window's: a caption reads the same
    // on every window of the program.
    QFont font = QApplication::font();
    font.setBold(m_skin->Word(SkinPart::CaptionTitle, {}, SkinKey::Font) == u"bold");
    m_title->setFont(font);
    row->addWidget(m_title, 1);

    if (flags & Qt::WindowMinimizeButtonHint) {
        TSkinCaptionButton *button = addButton(MinimizeName.toString(), SkinPart::CaptionMinimize,
                                               PlatformTexts::Minimize.toString(), buttonHints);
        connect(button, &TSkinCaptionButton::Clicked, m_window, &QWidget::showMinimized);
        row->addWidget(button);
    }
    if (flags & Qt::WindowCloseButtonHint) {
        TSkinCaptionButton *button = addButton(CloseName.toString(), SkinPart::CaptionClose,
                                               PlatformTexts::Close.toString(), buttonHints);
        connect(button, &TSkinCaptionButton::Clicked, m_window, &QWidget::close);
        row->addWidget(button);
    }
    FollowWindow();
}

TSkinCaptionButton *TSkinCaption::addButton(const QString &name, SkinPart part, const QString &text, bool buttonHints)
{
    auto *button = new TSkinCaptionButton(name, part, TSkinCaptionButton::Kind::Command, m_skin, this);
    // Named whether or not it shows a tooltip: its glyph says nothing to a screen reader.
    button->setAccessibleName(text);
    if (buttonHints)
        button->setToolTip(text);
    return button;
}

QMenu *TSkinCaption::SystemMenu()
{
    if (!m_systemMenu) {
        m_systemMenu = new QMenu(this);
        m_systemMenu->addAction(m_minimize);
        m_systemMenu->addSeparator();
        m_systemMenu->addAction(m_close);
    }
    return m_systemMenu;
}

void TSkinCaption::openSystemMenu()
{
    SystemMenu()->popup(m_icon->mapToGlobal(QPoint(0, m_icon->height())));
}

void TSkinCaption::FollowWindow()
{
    m_title->setText(m_window->windowTitle());
    m_icon->SetPixmap(m_window->windowIcon().pixmap(QSize(SkinDefaults::CaptionIconSize, SkinDefaults::CaptionIconSize),
                                                    devicePixelRatio()));
    const bool active = m_window->isActiveWindow();
    if (m_active != active) {
        // Greyed while inactive, as desktops do.
        m_active = active;
        QPalette palette = m_title->palette();
        palette.setColor(QPalette::WindowText, m_skin->Colour(SkinPart::CaptionTitle, statesOf(active), SkinKey::Text));
        m_title->setPalette(palette);
        update();
    }
}

void TSkinCaption::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    SkinPainter::DrawBox(&painter, rect(), *m_skin, SkinPart::Caption, statesOf(m_active.value_or(false)));
}

void TSkinCaption::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return QWidget::mousePressEvent(event);
    // The desktop moves the window itself where it can, with its own feedback
    // and snapping; elsewhere (no window manager) the caption moves it.
    if (QWindow *handle = m_window->windowHandle(); handle && handle->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - m_window->pos();
}

void TSkinCaption::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        m_window->move(event->globalPosition().toPoint() - m_dragOffset);
    else
        QWidget::mouseMoveEvent(event);
}

void TSkinCaption::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void TSkinCaption::contextMenuEvent(QContextMenuEvent *event)
{
    SystemMenu()->popup(event->globalPos());
}

TSkinFrame::TSkinFrame(QWidget *window, bool captionButtonHints, std::shared_ptr<const TSkinFile> skin)
    : QWidget(window)
    , m_skin(std::move(skin))
    , m_window(window)
{
    setObjectName(FrameName.toString());
    m_active = window->isActiveWindow();
    // Clicks in the client area belong to the window, not to the frame under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const Qt::WindowFlags flags = window->windowFlags();
    m_caption = new TSkinCaption(window, flags, captionButtonHints, m_skin);

    // The caption lies inside the border's top.
    m_margins = SkinPainter::BorderOf(*m_skin, SkinPart::Frame, {});
    m_margins.setTop(m_caption->height());

    makeFrameless();
    makeRoom();
    placeFrame();
    if (window->isVisible())
        placeOverOwner();
    lower();
    m_caption->raise();
    if (window->isVisible()) {
        show();
        m_caption->show();
    }
    window->installEventFilter(this);
}

void TSkinFrame::makeFrameless()
{
    // setWindowFlags() would re-create the window, which loses a show under
    // way. The flags only need to reach the window system.
    const Qt::WindowFlags flags = m_window->windowFlags() | Qt::FramelessWindowHint;
    m_window->overrideWindowFlags(flags);
    if (QWindow *handle = m_window->windowHandle())
        handle->setFlags(flags);
}

void TSkinFrame::makeRoom()
{
    // The client area is the window's contentsRect(). A layout keeps to it by
    // itself; controls placed by hand move with it, and the window grows by
    // the frame, so that the client area keeps its size and every control
    // its place in it.
    m_window->setContentsMargins(m_window->contentsMargins() + m_margins);
    if (m_window->layout())
        return;
    const QPoint shift(m_margins.left(), m_margins.top());
    for (QWidget *child : m_window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!child->isWindow() && child != this && child != m_caption)
            child->move(child->pos() + shift);
    }
    const QSize grown = m_window->size().grownBy(m_margins);
    if (m_window->minimumSize() == m_window->maximumSize())
        m_window->setFixedSize(grown);
    else
        m_window->resize(grown);
}

void TSkinFrame::placeFrame()
{
    setGeometry(m_window->rect());
    m_caption->setGeometry(0, 0, m_window->width(), m_margins.top());
}

void TSkinFrame::placeOverOwner()
{
    // Qt centres a dialog itself, but reckons with a desktop frame round the
    // windows, guessing one 10 pixels wide and 40 high when they have none, as
    // the skin's do not (they paint theirs inside): the dialog would open that
    // far left of and above the middle. Once the dialog is on screen, where it
    // is is the user's business.
    const QWidget *owner = m_window->parentWidget() ? m_window->parentWidget()->window() : nullptr;
    const QWindow *handle = m_window->windowHandle();
    if (m_window->windowType() != Qt::Dialog || !owner || !owner->isVisible() || (handle && handle->isVisible()))
        return;
    QRect place(QPoint(), m_window->frameGeometry().size());
    place.moveCenter(owner->frameGeometry().center());
    if (const QScreen *screen = owner->screen()) {
        // Whole on the screen, its top left corner first.
        const QRect area = screen->availableGeometry();
        place.moveRight(qMin(place.right(), area.right()));
        place.moveBottom(qMin(place.bottom(), area.bottom()));
        place.moveLeft(qMax(place.left(), area.left()));
        place.moveTop(qMax(place.top(), area.top()));
    }
    m_window->move(place.topLeft());
}

bool TSkinFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Show:
            if (!event->spontaneous())
                placeOverOwner();
            break;
        case QEvent::Resize:
            placeFrame();
            // A dialog still measuring itself before it shows (a message box does).
            placeOverOwner();
            break;
        case QEvent::ActivationChange:
            if (m_active != m_window->isActiveWindow()) {
                m_active = m_window->isActiveWindow();
                update();
            }
            m_caption->FollowWindow();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange: m_caption->FollowWindow(); break;
        default: break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void TSkinFrame::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    SkinPainter::DrawBox(&painter, rect(), *m_skin, SkinPart::Frame, statesOf(m_active));
}
