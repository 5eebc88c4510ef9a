#include "skinframe.h"

#include "form.h"
#include "skinengine.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace {

// What the caption buttons and the system menu say; the program speaks Chinese.
constexpr QStringView MinimizeText = u"最小化";
constexpr QStringView CloseText = u"关闭";

// The skin's style sheet picks its looks by these names.
constexpr QStringView CaptionName = u"SkinCaption";
constexpr QStringView IconName = u"SkinIcon";
constexpr QStringView TitleName = u"SkinTitle";
constexpr QStringView MinimizeName = u"SkinMinimize";
constexpr QStringView CloseName = u"SkinClose";
constexpr QStringView FrameName = u"SkinFrame";

// The frame's widgets have rules of their own in the style sheet, not the
// looks of the controls they are made of.
void markAsFrame(QWidget *widget)
{
    widget->setProperty(TSkinEngine::KindProperty, QByteArrayLiteral("frame"));
}

// Re-reads the style sheet's rules for a widget whose properties they select on.
void restyle(QWidget *widget)
{
    widget->style()->unpolish(widget);
    widget->style()->polish(widget);
    widget->update();
}

} // namespace

TSkinCaptionButton::TSkinCaptionButton(const QString &name, QWidget *parent)
    : QWidget(parent)
{
    setObjectName(name);
    markAsFrame(this);
    setAttribute(Qt::WA_StyledBackground);
    setAttribute(Qt::WA_Hover);
    setProperty("down", false);
}

void TSkinCaptionButton::SetPixmap(const QPixmap &pixmap)
{
    m_pixmap = pixmap;
    update();
}

void TSkinCaptionButton::paintEvent(QPaintEvent *)
{
    if (m_pixmap.isNull())
        return;
    QPainter painter(this);
    const QSize size = m_pixmap.deviceIndependentSize().toSize();
    painter.drawPixmap(QRect(QPoint(), size).translated(rect().center() - QRect(QPoint(), size).center()), m_pixmap);
}

void TSkinCaptionButton::setDown(bool down)
{
    if (property("down").toBool() != down) {
        setProperty("down", down);
        restyle(this);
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

TSkinCaption::TSkinCaption(QWidget *window, Qt::WindowFlags flags, bool buttonHints)
    : QWidget(window)
    , m_window(window)
{
    setObjectName(CaptionName.toString());
    markAsFrame(this);
    // The style sheet paints the bar; a plain QWidget subclass draws a style
    // sheet's background only when asked.
    setAttribute(Qt::WA_StyledBackground);
    setProperty("active", false);

    m_systemMenu = new QMenu(this);
    m_systemMenu->setProperty(TSkinEngine::KindProperty, QByteArrayLiteral("systemmenu"));
    QAction *minimize = m_systemMenu->addAction(MinimizeText.toString(), m_window, &QWidget::showMinimized);
    minimize->setEnabled(flags & Qt::WindowMinimizeButtonHint);
    m_systemMenu->addSeparator();
    QAction *close = m_systemMenu->addAction(CloseText.toString(), m_window, &QWidget::close);
    close->setEnabled(flags & Qt::WindowCloseButtonHint);
    // The desktop's keys for the frame it no longer draws.
    close->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    close->setShortcutContext(Qt::WindowShortcut);
    m_window->addAction(close);
    auto *openMenu = new QAction(this);
    openMenu->setShortcut(QKeySequence(Qt::ALT | Qt::Key_Space));
    openMenu->setShortcutContext(Qt::WindowShortcut);
    connect(openMenu, &QAction::triggered, this, &TSkinCaption::openSystemMenu);
    m_window->addAction(openMenu);

    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(4, 0, 2, 0);
    row->setSpacing(2);

    m_icon = new TSkinCaptionButton(IconName.toString(), this);
    if (flags & Qt::WindowSystemMenuHint)
        connect(m_icon, &TSkinCaptionButton::Clicked, this, &TSkinCaption::openSystemMenu);
    row->addWidget(m_icon);

    m_title = new QLabel(this);
    m_title->setObjectName(TitleName.toString());
    markAsFrame(m_title);
    m_title->setTextFormat(Qt::PlainText);
    row->addWidget(m_title, 1);

    if (flags & Qt::WindowMinimizeButtonHint) {
        TSkinCaptionButton *button = addButton(MinimizeName.toString(), MinimizeText.toString(), buttonHints);
        connect(button, &TSkinCaptionButton::Clicked, m_window, &QWidget::showMinimized);
        row->addWidget(button);
    }
    if (flags & Qt::WindowCloseButtonHint) {
        TSkinCaptionButton *button = addButton(CloseName.toString(), CloseText.toString(), buttonHints);
        connect(button, &TSkinCaptionButton::Clicked, m_window, &QWidget::close);
        row->addWidget(button);
    }
    Update();
}

TSkinCaptionButton *TSkinCaption::addButton(const QString &name, const QString &hint, bool buttonHints)
{
    auto *button = new TSkinCaptionButton(name, this);
    button->setAccessibleName(hint);
    if (buttonHints)
        button->setToolTip(hint);
    return button;
}

void TSkinCaption::openSystemMenu()
{
    m_systemMenu->popup(m_icon->mapToGlobal(QPoint(0, m_icon->height())));
}

void TSkinCaption::Update()
{
    m_title->setText(m_window->windowTitle());
    m_icon->SetPixmap(m_window->windowIcon().pixmap(QSize(16, 16), devicePixelRatio()));
    const bool active = m_window->isActiveWindow();
    if (property("active").toBool() != active) {
        // The style sheet greys an inactive caption, as desktops do.
        setProperty("active", active);
        restyle(this);
        restyle(m_title);
    }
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
    m_systemMenu->popup(event->globalPos());
}

TSkinFrame::TSkinFrame(QWidget *window, bool captionButtonHints)
    : QFrame(window)
    , m_window(window)
{
    setObjectName(FrameName.toString());
    markAsFrame(this);
    setProperty("active", window->isActiveWindow());
    setFrameShape(QFrame::StyledPanel);
    // Clicks in the client area belong to the window, not to the frame under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    const Qt::WindowFlags flags = window->windowFlags();
    m_caption = new TSkinCaption(window, flags, captionButtonHints);

    // The frame's sizes come from the style sheet, which is read on polish.
    ensurePolished();
    m_caption->ensurePolished();
    const int border = frameWidth();
    const int caption = qBound(m_caption->minimumHeight(), m_caption->sizeHint().height(),
                               m_caption->maximumHeight());
    m_margins = QMargins(border, caption, border, border);

    makeFrameless();
    if (auto *form = qobject_cast<TForm *>(window)) {
        form->SetNonClientMargins(m_margins);
    } else if (window->layout()) {
        // A window laid out by a layout: the layout keeps to the contents rectangle.
        window->setContentsMargins(window->contentsMargins() + m_margins);
    } else {
        for (QWidget *child : window->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!child->isWindow())
                child->move(child->pos() + QPoint(m_margins.left(), m_margins.top()));
        }
        window->resize(window->size().grownBy(m_margins));
    }
    placeFrame();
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
    // setWindowFlags() would re-create the window: that loses a show under
    // way, and re-parenting re-resolves every control's font against the
    // style sheet. The flags only need to reach the window system.
    const Qt::WindowFlags flags = m_window->windowFlags() | Qt::FramelessWindowHint;
    m_window->overrideWindowFlags(flags);
    if (QWindow *handle = m_window->windowHandle())
        handle->setFlags(flags);
}

void TSkinFrame::placeFrame()
{
    setGeometry(m_window->rect());
    m_caption->setGeometry(0, 0, m_window->width(), m_margins.top());
}

bool TSkinFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_window) {
        switch (event->type()) {
        case QEvent::Resize:
            placeFrame();
            break;
        case QEvent::ActivationChange:
            if (property("active").toBool() != m_window->isActiveWindow()) {
                setProperty("active", m_window->isActiveWindow());
                restyle(this);
            }
            m_caption->Update();
            break;
        case QEvent::WindowTitleChange:
        case QEvent::WindowIconChange:
            m_caption->Update();
            break;
        default:
            break;
        }
    }
    return QFrame::eventFilter(watched, event);
}
