#pragma once

// One zone of the GB 2312 grid as Qt's model/view sees it: 10 x 10 cells, the
// row the tens digit of the position and the column its units digit, as
// printed tables lay a zone out. Position 00 and 95..99 are no cells of the
// grid: blank, and neither enabled nor selectable, so the keyboard passes
// over them; a screen reader hears them as "无 00 位". A thin view of core/'s table (CodeTableCell): what a cell holds
// is core/'s, its words are CodeTableTexts'.

#include "CodeTable.h"

#include <QAbstractTableModel>

#include <array>

class TCodeTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    enum Role {
        // The cell's CellState as an int; nothing for 00 and 95..99. The
        // delegate draws each state apart by it.
        CellStateRole = Qt::UserRole + 1,
        // The cell's position in its zone, 0..99.
        PositionRole,
    };

    static constexpr int Rows = 10;
    static constexpr int Columns = 10;

    explicit TCodeTableModel(QObject *parent = nullptr);

    int zone() const noexcept { return m_zone; }
    // Shows zone (1..94; anything else is ignored). The cells change in place
    // (dataChanged, not a reset), so the view keeps its current cell and
    // selection: the same position in the new zone.
    void setZone(int zone);

    // The cell at index: a cell of the grid for 1..94, a Cell outside the grid
    // (position 0 or 95..99, state Empty) otherwise.
    const Cell &cellAt(const QModelIndex &index) const;
    // Whether index is one of the zone's 94 cells.
    static bool isGridCell(const QModelIndex &index) noexcept;
    // The index of position (1..94) in this model.
    QModelIndex indexOfPosition(int position) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

Q_SIGNALS:
    void zoneChanged(int zone);

private:
    int m_zone = 0;
    std::array<Cell, Rows * Columns> m_cells{};
};
