#pragma once

#include <QStyledItemDelegate>

// Draws the cells of the code table so that each state stands apart to the
// eye, in a look of its own on top of whatever the style draws for the view
// (selection, hover, focus): GB 2312 characters plain and large, GBK-only
// characters slanted in the selection's ink, user-defined cells hatched,
// empty cells blank on the grid's paper, and 00 and 95..99, which are no
// cells, in the window's colour. The state comes from the model
// (TCodeTableModel's CellStateRole); the colours from the view's palette,
// which the skin sets for the grid when it draws it.
class TCodeTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
};
