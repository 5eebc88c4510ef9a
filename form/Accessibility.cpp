#include "Accessibility.h"

#include "Form.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QFocusFrame>
#include <QHash>
#include <QKeySequence>
#include <QMenu>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>

using namespace Qt::StringLiterals;

namespace {

// A tab's text as it is read: without the '&' that marks its mnemonic ("&&"
// stands for one '&').
QString withoutMnemonic(const QString &text)
{
    QString read;
    read.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        read.append(text[i]);
    }
    return read;
}

// One tab of a tab bar. A tab is no object of its own, so it has no widget
// to hang its interface on; it is known by its bar and its place there.
class TabAccessible : public QAccessibleInterface, public QAccessibleActionInterface
{
public:
    TabAccessible(QTabBar *bar, int index)
        : m_bar(bar)
        , m_index(index)
    {
    }

    bool isValid() const override { return m_bar && m_index < m_bar->count(); }
    QObject *object() const override { return nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_bar.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::PageTab; }

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        state = parent()->state();
        const bool open = m_index == m_bar->currentIndex();
        state.selectable = true;
        state.selected = open;
        // The bar's focus is its open tab's.
        state.focused = open && m_bar->hasFocus();
        state.disabled = !m_bar->isTabEnabled(m_index) || !m_bar->isEnabled();
        return state;
    }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        const QRect tab = m_bar->tabRect(m_index);
        return QRect(m_bar->mapToGlobal(tab.topLeft()), tab.size());
    }

    QString text(QAccessible::Text t) const override
    {
        if (!isValid())
            return {};
        switch (t) {
        case QAccessible::Name: {
            const QString name = m_bar->accessibleTabName(m_index);
            return name.isEmpty() ? withoutMnemonic(m_bar->tabText(m_index)) : name;
        }
        case QAccessible::Description: return m_bar->tabToolTip(m_index);
        case QAccessible::Help: return m_bar->tabWhatsThis(m_index);
        case QAccessible::Accelerator: {
            const QKeySequence key = QKeySequence::mnemonic(m_bar->tabText(m_index));
            return key.isEmpty() ? QString() : key.toString(QKeySequence::NativeText);
        }
        default: return {};
        }
    }

    void setText(QAccessible::Text, const QString &) override {}

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }

    void doAction(const QString &action) override
    {
        if (isValid() && action == pressAction())
            m_bar->setCurrentIndex(m_index);
    }

    QStringList keyBindingsForAction(const QString &) const override { return {}; }

    int index() const noexcept { return m_index; }

private:
    QPointer<QTabBar> m_bar;
    int m_index;
};

// A tab bar: its tabs, then the controls on it that show (the scroll buttons
// once the tabs no longer fit, a tab's close button). The bar is read as its
// open tab.
class TabBarAccessible : public QAccessibleWidget
{
public:
    explicit TabBarAccessible(QTabBar *bar)
        : QAccessibleWidget(bar, QAccessible::PageTabList)
    {
    }

    ~TabBarAccessible() override
    {
        for (const QAccessible::Id id : std::as_const(m_tabs))
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return bar()->count() + int(shownControls().size()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0)
            return nullptr;
        if (index < bar()->count()) {
            if (const QAccessible::Id id = m_tabs.value(index))
                return QAccessible::accessibleInterface(id);
            auto *tab = new TabAccessible(bar(), index);
            m_tabs.insert(index, QAccessible::registerAccessibleInterface(tab));
            return tab;
        }
        const QList<QWidget *> controls = shownControls();
        const qsizetype control = index - bar()->count();
        return control < controls.size() ? QAccessible::queryAccessibleInterface(controls[control]) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        if (!child)
            return -1;
        if (!child->object() && child->role() == QAccessible::PageTab && child->parent() == this)
            return static_cast<const TabAccessible *>(child)->index();
        const qsizetype control = shownControls().indexOf(qobject_cast<QWidget *>(child->object()));
        return control < 0 ? -1 : bar()->count() + int(control);
    }

    QAccessibleInterface *focusChild() const override
    {
        return bar()->hasFocus() && bar()->currentIndex() >= 0 ? child(bar()->currentIndex()) : nullptr;
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name || t == QAccessible::Accelerator) {
            QAccessibleInterface *open = bar()->currentIndex() >= 0 ? child(bar()->currentIndex()) : nullptr;
            return open ? open->text(t) : QString();
        }
        return QAccessibleWidget::text(t);
    }

private:
    QTabBar *bar() const { return static_cast<QTabBar *>(widget()); }

    QList<QWidget *> shownControls() const
    {
        QList<QWidget *> shown;
        for (QWidget *control : bar()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (!control->isWindow() && !control->isHidden())
                shown.append(control);
        }
        return shown;
    }

    // The tabs' interfaces by place, made as they are first asked for.
    mutable QHash<int, QAccessible::Id> m_tabs;
};

// A control that has its focus taken by another (a page control's by its
// tabs) never holds the focus itself, so it is offered as neither focusable
// nor focused (QWidget::hasFocus says it has the focus its proxy has); the
// one that takes it says so.
class FocusProxiedAccessible : public QAccessibleWidget
{
public:
    using QAccessibleWidget::QAccessibleWidget;

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        if (widget()->focusProxy()) {
            state.focusable = false;
            state.focused = false;
        }
        return state;
    }
};

// A form: a frame named by its caption when it is a window, and only the
// controls that the layout does not hide. Those it hides never show (a
// version number kept in a hidden edit, the components), and a screen
// reader's user would meet them where nothing is.
class FormAccessible : public TShownChildrenAccessible
{
public:
    explicit FormAccessible(TForm *form)
        : TShownChildrenAccessible(form)
    {
    }

    QAccessible::Role role() const override { return widget()->isWindow() ? QAccessible::Window : QAccessible::Client; }
};

QAccessibleInterface *formAccessible(const QString &className, QObject *object)
{
    // Qt asks with the most derived class's name first; the answer holds for
    // every class derived from these.
    if (className != QLatin1StringView(object->metaObject()->className()))
        return nullptr;
    if (auto *form = qobject_cast<TForm *>(object))
        return new FormAccessible(form);
    if (auto *bar = qobject_cast<QTabBar *>(object))
        return new TabBarAccessible(bar);
    if (auto *pages = qobject_cast<QTabWidget *>(object))
        return new FocusProxiedAccessible(pages, QAccessible::Client);
    return nullptr;
}

} // namespace

TShownChildrenAccessible::TShownChildrenAccessible(QWidget *container)
    : QAccessibleWidget(container, QAccessible::Client)
{
}

int TShownChildrenAccessible::childCount() const
{
    return int(offered().size());
}

QAccessibleInterface *TShownChildrenAccessible::child(int index) const
{
    const QList<QWidget *> controls = offered();
    return index >= 0 && index < controls.size() ? QAccessible::queryAccessibleInterface(controls[index]) : nullptr;
}

int TShownChildrenAccessible::indexOfChild(const QAccessibleInterface *child) const
{
    return child ? int(offered().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
}

QList<QWidget *> TShownChildrenAccessible::offered() const
{
    // Qt's choice of a widget's children (no windows, menus or focus frames),
    // less those hidden on purpose: a control that shows once its window
    // does is not hidden.
    QList<QWidget *> controls;
    for (QWidget *control : widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
        if (!control->isWindow() && !control->isHidden() && !qobject_cast<QMenu *>(control)
            && !qobject_cast<QFocusFrame *>(control))
            controls.append(control);
    }
    return controls;
}

void InstallFormAccessibility()
{
    // Installed after Qt's own factory, so asked before it.
    QAccessible::installFactory(formAccessible);
}
