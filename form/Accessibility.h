#pragma once

#include <QAccessibleWidget>
#include <QList>

// What a screen reader is offered of a form where Qt's own interfaces offer
// something else than the window shows:
// - a form that is a window is a frame named by its caption (Qt reads any
//   QWidget that is no QMainWindow or QDialog as a filler);
// - a form's controls that the layout hides (a value kept in a hidden edit,
//   the components) are not offered at all; Qt lists them as invisible,
//   and a hidden edit as focusable and editable;
// - a page control offers its tabs, and its scroll buttons only while they
//   show; Qt lists the scroll buttons always;
// - a page control passes the focus to its tabs, so it is neither
//   focusable nor focused itself (Qt says it is both).
// Installs the interfaces with Qt's accessibility once; later calls do
// nothing. TForm's constructor calls it.
void InstallFormAccessibility();

// Qt's interface of a container, less the children hidden on purpose (Qt
// offers those as invisible, and a hidden label as text without a name): a
// form's, or that of a page whose labels hide while they have nothing to say.
class TShownChildrenAccessible : public QAccessibleWidget
{
public:
    explicit TShownChildrenAccessible(QWidget *container);

    int childCount() const override;
    QAccessibleInterface *child(int index) const override;
    int indexOfChild(const QAccessibleInterface *child) const override;

private:
    QList<QWidget *> offered() const;
};
