#include "Form.h"

#include "Accessibility.h"
#include "Components.h"
#include "ComponentError.h"
#include "OneLineValidator.h"
#include "PlatformTexts.h"

#include <QAbstractButton>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>

using namespace Qt::StringLiterals;

namespace {

QString nameOf(const QObject *object)
{
    return object->objectName().isEmpty() ? QString::fromLatin1(object->metaObject()->className())
                                          : object->objectName();
}

bool hasFlag(const QStringList &set, QStringView flag)
{
    return set.contains(flag.toString());
}

// Enter on the main keyboard or the keypad, with no modifier held.
bool isEnterKey(const QKeyEvent *key)
{
    return (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
           && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

} // namespace

TForm::TForm(QWidget *parent)
    : QWidget(parent)
{
    InstallFormAccessibility();
}

TForm::~TForm()
{
    // Components go first, while the form they serve is still whole: the
    // skin gives the application its own look back then.
    qDeleteAll(findChildren<TComponent *>(Qt::FindDirectChildrenOnly));
}

void TForm::AfterConstruction()
{
    applyFormSettings();
    finishLoading();
    bindHandlers();
    // Qt's push buttons take Enter only in a dialog.
    for (QPushButton *button : findChildren<QPushButton *>())
        button->installEventFilter(this);
    for (QLineEdit *edit : findChildren<QLineEdit *>()) {
        if (!edit->validator())
            edit->setValidator(new OneLineValidator(edit));
    }
    // A scroll bar shows no text to be named by.
    for (QScrollBar *bar : findChildren<QScrollBar *>()) {
        const QStringView direction = bar->orientation() == Qt::Vertical ? PlatformTexts::VerticalScrollBar
                                                                         : PlatformTexts::HorizontalScrollBar;
        if (bar->accessibleName().isEmpty())
            bar->setAccessibleName(direction.toString());
    }
    if (m_createHandler.isValid())
        invokeHandler(m_createHandler, this);
}

void TForm::applyFormSettings()
{
    if (property("BorderStyle").toString() == u"bsSingle")
        setFixedSize(size());

    const QVariant icons = property("BorderIcons");
    if (icons.isValid()) {
        QStringList set;
        for (const QString &item : icons.toString().split(u','))
            set.append(item.trimmed());
        Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
        if (hasFlag(set, u"biSystemMenu"))
            flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
        if (hasFlag(set, u"biMinimize"))
            flags |= Qt::WindowMinimizeButtonHint;
        if (hasFlag(set, u"biMaximize"))
            flags |= Qt::WindowMaximizeButtonHint;
        setWindowFlags(flags);
    }

    const QString position = property("Position").toString();
    m_centreOnShow = position == u"poDesktopCenter" || position == u"poScreenCenter";
}

void TForm::finishLoading()
{
    // Some components need every setting and every control of the layout in
    // place before they can act (the skin, for one); the generated layout code
    // sets properties one by one, so they are told when it is done.
    for (TComponent *component : findChildren<TComponent *>())
        component->Loaded();
}

void TForm::bindHandlers()
{
    QList<QObject *> sources{this};
    sources += findChildren<QObject *>();
    for (QObject *source : std::as_const(sources)) {
        for (const QByteArray &event : source->dynamicPropertyNames()) {
            if (!event.startsWith("On"))
                continue;
            const QString name = source->property(event.constData()).toString();
            if (name.isEmpty())
                continue;
            const QMetaMethod handler = findHandler(source, event, name);

            if (event == "OnCreate" && source == this) {
                m_createHandler = handler;
            } else if (event == "OnClick" && qobject_cast<QAbstractButton *>(source)) {
                auto *button = static_cast<QAbstractButton *>(source);
                connect(button, &QAbstractButton::clicked, this,
                        [this, handler, button] { invokeHandler(handler, button); });
            } else if (event == "OnTimer" && qobject_cast<TTimer *>(source)) {
                auto *timer = static_cast<TTimer *>(source);
                connect(timer, &TTimer::Timer, this, [this, handler, timer] { invokeHandler(handler, timer); });
            } else if ((event == "OnClick" || event == "OnDblClick") && source->isWidgetType() && source != this) {
                (event == "OnClick" ? m_clickHandlers : m_doubleClickHandlers).insert(source, handler);
                source->installEventFilter(this);
            } else if (event == "OnShow" && source->isWidgetType() && source != this) {
                m_showHandlers.insert(source, handler);
                source->installEventFilter(this);
            } else {
                throw EComponentError(nameOf(source) + u" has no event "_s + QString::fromLatin1(event) + u" to bind "_s
                                      + name + u" to"_s);
            }
        }
    }
}

QMetaMethod TForm::findHandler(QObject *source, const QByteArray &event, const QString &name) const
{
    const QByteArray signature = name.toLatin1() + "(QObject*)";
    const int index = metaObject()->indexOfMethod(signature.constData());
    if (index < 0) {
        throw EComponentError(QString::fromLatin1(metaObject()->className()) + u" has no handler "_s + name
                              + u"(QObject *) for "_s + QString::fromLatin1(event) + u" of "_s + nameOf(source));
    }
    return metaObject()->method(index);
}

void TForm::invokeHandler(const QMetaMethod &handler, QObject *sender)
{
    // Nothing a handler throws may unwind into Qt's event loop.
    try {
        handler.invoke(this, Qt::DirectConnection, Q_ARG(QObject *, sender));
    } catch (...) {
        Q_EMIT HandlerFailed();
    }
}

bool TForm::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        auto *button = qobject_cast<QPushButton *>(watched);
        if (button && isEnterKey(key)) {
            // Held down, the key repeats; that is no new press.
            if (!key->isAutoRepeat() && button->isEnabled())
                button->click();
            return true;
        }
        break;
    }
    case QEvent::Show: {
        const auto handler = m_showHandlers.constFind(watched);
        if (handler != m_showHandlers.cend())
            invokeHandler(*handler, watched);
        break;
    }
    case QEvent::MouseButtonPress:
        if (watched == m_doubleClicked)
            m_doubleClicked = nullptr;
        break;
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const auto *widget = static_cast<QWidget *>(watched);
        const auto handler = m_clickHandlers.constFind(watched);
        if (handler == m_clickHandlers.cend() || mouse->button() != Qt::LeftButton)
            break;
        // The second press of a double-click came as the double-click; its
        // release ends it, and the click was the first release's.
        if (watched == m_doubleClicked) {
            m_doubleClicked = nullptr;
            break;
        }
        if (widget->rect().contains(mouse->position().toPoint()))
            invokeHandler(*handler, watched);
        break;
    }
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        if (m_clickHandlers.contains(watched))
            m_doubleClicked = watched;
        const auto handler = m_doubleClickHandlers.constFind(watched);
        if (handler != m_doubleClickHandlers.cend()) {
            invokeHandler(*handler, watched);
            return true;
        }
        break;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

void TForm::setVisible(bool visible)
{
    // Placed before the window system has a window for it, so that the window
    // is made where it belongs. Moved once made, it can be taken over by a
    // window manager (openbox) while Qt still works out where the move put
    // it, and Qt is left believing the window is in the screen's corner: a
    // dialog centred over it, or a menu opened from it, then opens far away.
    if (visible && m_centreOnShow) {
        m_centreOnShow = false;
        if (const QScreen *desktop = screen()) {
            QRect frame = frameGeometry();
            frame.moveCenter(desktop->availableGeometry().center());
            move(frame.topLeft());
        }
    }
    QWidget::setVisible(visible);
}

void TForm::closeEvent(QCloseEvent *event)
{
    QWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT Closed();
}
