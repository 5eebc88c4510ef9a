#pragma once

#include <QStyledItemDelegate>

// Draws the cells of the code table so that each state stands apart to the
// eye, in a look of its own on top of whatever the style draws for the view
// (selection, hover, focus): every character in the system's Simplified
// Chinese font (ChineseFont.h), GB 2312 characters plain and large, GBK-only
// characters upright in the selection's ink with a corner mark, the
// ideographic space of 0101 as a dotted box, user-defined cells hatched,
// empty cells blank on the grid's paper, and 00 and 95..99, which are no
// cells, in the window's colour. The state comes from the model
// (TCodeTableModel's CellStateRole); the colours from the view's palette,
// which the skin sets for the grid when it draws it.
class TCodeTableDelegate : public QStyledItemDelegate
{
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;

private:
    static void drawCharacters(QPainter *painter, const QStyleOptionViewItem &cell, const QString &text);
};
