#include "CodeTableDelegate.h"

#include "CodeTable.h"
#include "CodeTableModel.h"

#include <QBrush>
#include <QPalette>

namespace {

// The characters are drawn larger than the window's 8-point text, so that
// strokes of a hanzi stay apart in a cell.
constexpr qreal CharacterScale = 1.375;

} // namespace

void TCodeTableDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    const QVariant state = index.data(TCodeTableModel::CellStateRole);
    QPalette &palette = option->palette;
    if (!state.isValid()) {
        option->backgroundBrush = palette.brush(QPalette::Window);
        return;
    }
    // Two forms side by side (0104, 0110) take the window's size to fit.
    if (option->text.size() <= 1)
        option->font.setPointSizeF(option->font.pointSizeF() * CharacterScale);
    switch (CellState(state.toInt())) {
    case CellState::Gb2312: break;
    case CellState::GbkOnly:
        // In the ink of the selection (cinnabar in the skin), whether or not
        // the window is active; no fill, which hover and selection use.
        option->font.setItalic(true);
        palette.setColor(QPalette::Text, palette.color(QPalette::Active, QPalette::Highlight));
        break;
    case CellState::UserDefined:
        option->backgroundBrush = QBrush(palette.color(QPalette::Mid), Qt::BDiagPattern);
        break;
    case CellState::Empty: break;
    }
}
