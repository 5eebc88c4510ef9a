/*
 * Backs the code table view with one zone of the GB 2312 grid, a 10 by 10 array of Cells that
 * setZone refills from CodeTableCell. An index maps to its slot as row * 10 + column, so row 5,
 * column 4 is position 54. Slots 0 and 95..99 stay in the array but are answered as no grid cell:
 * only their position and a spoken name, and no flags. The words come from CodeTableTexts. The
 * tooltip also shows the cell's characters enlarged in the Chinese font.
 */
#include "CodeTableModel.h"

#include "ChineseFont.h"
#include "CodeTableTexts.h"

namespace {

// The tooltip: the cell's characters enlarged in the Chinese font, so that
// ┌ and ┍ stand apart, above the words of CellToolTip.
QString largeGlyphToolTip(const Cell &cell)
{
    const QString words = CellToolTip(cell).toHtmlEscaped();
    const QString shown = CellShownText(cell);
    // With nothing shown, or only the ideographic space, which would enlarge to a blank, the
    // tooltip is the words alone.
    if (shown.isEmpty() || shown == QStringView(u"\u3000"))
        return words;
    // Both texts are escaped because the tooltip is rich text. The family named is the first one
    // ChineseFont sets.
    return QStringLiteral("<div align=\"center\" style=\"font-family:'%1'; font-size:36pt\">%2</div><div>%3</div>")
        .arg(ChineseFont(QFont()).family(), shown.toHtmlEscaped(), words);
}

int positionOf(const QModelIndex &index) noexcept
{
    return index.row() * TCodeTableModel::Columns + index.column();
}

} // namespace

TCodeTableModel::TCodeTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
    setZone(FirstHanziZone);
}

void TCodeTableModel::setZone(int zone)
{
    // m_zone starts at 0, so the constructor's first call always fills the cells. Asking for the
    // zone already shown changes nothing and emits no signal.
    if (zone < 1 || zone > ZoneCount || zone == m_zone)
        return;
    m_zone = zone;
    for (int position = 0; position < Rows * Columns; ++position)
        m_cells[static_cast<std::size_t>(position)] = CodeTableCell(zone, position);
    Q_EMIT dataChanged(index(0, 0), index(Rows - 1, Columns - 1));
    // Emitted after the cells are refilled, so a listener reads the new zone's cells.
    Q_EMIT zoneChanged(zone);
}

const Cell &TCodeTableModel::cellAt(const QModelIndex &index) const
{
    // Invalid or foreign indexes get this shared empty Cell, so the returned reference never
    // dangles.
    static const Cell outside;
    if (!index.isValid() || index.model() != this)
        return outside;
    return m_cells[static_cast<std::size_t>(positionOf(index))];
}

bool TCodeTableModel::isGridCell(const QModelIndex &index) noexcept
{
    const int position = positionOf(index);
    return index.isValid() && position >= 1 && position <= PositionCount;
}

QModelIndex TCodeTableModel::indexOfPosition(int position) const
{
    if (position < 1 || position > PositionCount)
        return {};
    // Position 54 gives row 5, column 4.
    return index(position / Columns, position % Columns);
}

int TCodeTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Rows;
}

int TCodeTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : Columns;
}

QVariant TCodeTableModel::data(const QModelIndex &index, int role) const
{
    if (!isGridCell(index)) {
        if (!index.isValid())
            return {};
        // Outside the grid, display, state and tooltip stay empty.
        if (role == PositionRole)
            return positionOf(index);
        // Named all the same, so that a screen reader passing over the
        // table meets no nameless cell.
        if (role == Qt::AccessibleTextRole)
            return NoPositionWords(positionOf(index));
        return {};
    }
    const Cell &cell = cellAt(index);
    switch (role) {
    case Qt::DisplayRole: return CellShownText(cell);
    case Qt::ToolTipRole: return largeGlyphToolTip(cell);
    case Qt::AccessibleDescriptionRole: return CellToolTip(cell);
    case Qt::AccessibleTextRole: return CellAccessibleName(cell);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    case CellStateRole: return int(cell.state);
    // Equals positionOf(index), since slot n holds the cell CodeTableCell built for position n.
    case PositionRole: return cell.position;
    default: return {};
    }
}

QVariant TCodeTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Out-of-range sections get nothing, the same as any role not listed.
    if (section < 0 || section >= (orientation == Qt::Horizontal ? Columns : Rows))
        return {};
    // Rows go by the tens digit of the position, columns by its units digit.
    const QString digit = QString::number(section);
    switch (role) {
    case Qt::DisplayRole: return digit;
    case Qt::AccessibleTextRole: return GridHeaderName(orientation, section);
    case Qt::ToolTipRole: return GridHeaderToolTip(orientation);
    case Qt::TextAlignmentRole: return int(Qt::AlignCenter);
    default: return {};
    }
}

Qt::ItemFlags TCodeTableModel::flags(const QModelIndex &index) const
{
    if (!isGridCell(index))
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}
