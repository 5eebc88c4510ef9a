#include "CodeTableDelegate.h"

#include "CodeTable.h"
#include "CodeTableModel.h"

#include "ChineseFont.h"

#include <QApplication>
#include <QBrush>
#include <QFontMetricsF>
#include <QPainter>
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
    option->font = ChineseFont(option->font);
    // Two forms side by side (0104, 0110) take the window's size to fit.
    if (option->text.size() <= 1)
        option->font.setPointSizeF(option->font.pointSizeF() * CharacterScale);
    switch (CellState(state.toInt())) {
    case CellState::Gb2312: break;
    case CellState::GbkOnly:
        // In the ink of the selection (cinnabar in the skin), whether or not
        // the window is active; no fill, which hover and selection use. Not
        // slanted: a slant turns ︱ ︳ ︴ into strokes of another shape.
        palette.setColor(QPalette::Text, palette.color(QPalette::Active, QPalette::Highlight));
        break;
    case CellState::UserDefined:
        option->backgroundBrush = QBrush(palette.color(QPalette::Mid), Qt::BDiagPattern);
        break;
    case CellState::Empty: break;
    }
}

void TCodeTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    const QString text = cell.text;
    const QVariant state = index.data(TCodeTableModel::CellStateRole);
    const bool gbkOnly = state.isValid() && CellState(state.toInt()) == CellState::GbkOnly;
    // The style draws the cell without its text (background, selection,
    // focus); the text is placed here.
    cell.text.clear();
    QStyle *style = cell.widget ? cell.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, cell.widget);

    painter->save();
    painter->setClipRect(option.rect);
    const QRect area = option.rect;
    if (text == QStringView(u"\u3000")) {
        // The ideographic space, which would look like an empty cell: a
        // dotted square of a character's size.
        const int side = qMax(4, qMin(area.width(), area.height()) / 2);
        painter->setPen(QPen(cell.palette.color(QPalette::Active, QPalette::Mid), 1, Qt::DotLine));
        painter->drawRect(QRect(0, 0, side, side).translated(area.center() - QPoint(side / 2, side / 2)));
    } else if (!text.isEmpty()) {
        drawCharacters(painter, cell, text);
    }
    if (gbkOnly) {
        // A corner mark besides the ink, for those who cannot tell the colour.
        const int size = qMax(3, area.height() / 5);
        const QPoint corner = area.topRight();
        painter->setPen(Qt::NoPen);
        painter->setBrush(cell.palette.color(QPalette::Active, QPalette::Highlight));
        painter->drawPolygon(QPolygon({corner, corner - QPoint(size, 0), corner + QPoint(0, size)}));
    }
    painter->restore();
}

void TCodeTableDelegate::drawCharacters(QPainter *painter, const QStyleOptionViewItem &cell, const QString &text)
{
    // A CJK font places each character in an ideographic square, as the
    // standard's charts draw them (、 low on the left, ︵ low, ︶ high), and
    // its line height is larger still: centring the line, as a view does,
    // pushes symbols at the top or bottom of the square out of a small cell.
    // Here the square, as a full hanzi's ink shows it, is centred in the
    // cell, and a character whose ink would still leave the cell is moved
    // in, so that every one is drawn whole. Not the box-drawing lines of zone
    // 09: they run the font's whole line height so that they join, and moved
    // in by how far each overshoots they would no longer line up with their
    // neighbours; they stay on the square's baseline, cut by the cell.
    const QFontMetricsF metrics(cell.font);
    const QRectF square = metrics.tightBoundingRect(QStringLiteral("\u56FD")); // 国, relative to the baseline
    const QRectF area = QRectF(cell.rect).adjusted(1, 1, -1, -1);
    qreal baseline = area.center().y() - (square.top() + square.bottom()) / 2;
    const QRectF ink = metrics.tightBoundingRect(text);
    const bool joins = text.size() == 1 && text.front().unicode() >= 0x2500 && text.front().unicode() <= 0x257F;
    if (joins)
        ; // on the square's baseline
    else if (baseline + ink.top() < area.top())
        baseline = area.top() - ink.top();
    else if (baseline + ink.bottom() > area.bottom())
        baseline = area.bottom() - ink.bottom();
    const qreal left = area.center().x() - metrics.horizontalAdvance(text) / 2;
    const bool selected = cell.state & QStyle::State_Selected;
    const QPalette::ColorGroup group = !(cell.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (cell.state & QStyle::State_Active) ? QPalette::Active
                                                                             : QPalette::Inactive;
    painter->setFont(cell.font);
    painter->setPen(cell.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text));
    painter->drawText(QPointF(left, baseline), text);
}
