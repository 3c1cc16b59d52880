/*
 * Presents the scrolled part of a GridModel as a flat Qt table by shifting rows and columns by the
 * fixed counts. Texts and colours are read from the model on demand, but the shape is a private
 * copy, refreshed by TakeShape at construction and reset and by the row-count slots. Those slots
 * turn the model's before and after signals into the paired begin and end calls that Qt requires.
 */
#include "platform/grid/grid_table_adapter.h"

#include "platform/runtime/vb_color.h"
#include "platform/runtime/vb_runtime.h"

#include <QBrush>
#include <algorithm>

namespace platform {

Qt::Alignment QtAlignment(int gridAlignment, const QString& text) {
    if (gridAlignment == kAlignGeneral)
        return (TryCDbl(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    static const Qt::Alignment horizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
    static const Qt::Alignment vertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
    // The values run through three vertical places for each horizontal one: 7 gives 7 / 3 = 2,
    // right, and 7 % 3 = 1, centre. Clamping keeps both indexes inside the tables.
    const int a = std::clamp(gridAlignment, 0, 8);
    return horizontal[a / 3] | vertical[a % 3];
}

// Only a reference to the grid is kept, so the model must outlive the adapter's use of it.
GridTableAdapter::GridTableAdapter(GridModel& grid, QObject* parent) : QAbstractTableModel(parent), grid_(grid) {
    TakeShape();
    connect(&grid_, &GridModel::aboutToReset, this, &GridTableAdapter::OnAboutToReset);
    connect(&grid_, &GridModel::didReset, this, &GridTableAdapter::OnDidReset);
    connect(&grid_, &GridModel::rowCountAboutToChange, this, &GridTableAdapter::OnRowCountAboutToChange);
    connect(&grid_, &GridModel::rowCountChanged, this, &GridTableAdapter::OnRowCountChanged);
    connect(&grid_, &GridModel::cellsChanged, this, &GridTableAdapter::OnCellsChanged);
}

void GridTableAdapter::TakeShape() {
    fixedRows_ = grid_.FixedRows();
    fixedCols_ = grid_.FixedCols();
    rows_ = std::max(0, grid_.Rows() - fixedRows_);
    cols_ = std::max(0, grid_.Cols() - fixedCols_);
}

// Cells have no children, so a valid parent has no rows.
int GridTableAdapter::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : rows_; }

int GridTableAdapter::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cols_; }

QVariant GridTableAdapter::data(const QModelIndex& index, int role) const {
    const int row = GridRow(index.row());
    const int col = GridCol(index.column());
    // Inside a batch the model may already be smaller than what the view
    // was told; such cells read as empty until the batch is announced.
    if (!index.isValid() || row >= grid_.Rows() || col >= grid_.Cols())
        return QVariant();
    switch (role) {
    case Qt::DisplayRole:
        return grid_.TextMatrix(row, col);
    case Qt::TextAlignmentRole:
        return int(QtAlignment(grid_.ColAlignment(col), grid_.TextMatrix(row, col)));
    case Qt::BackgroundRole:
        // Colour 0 returns an empty value, which leaves the view its own default.
        if (const qint32 color = grid_.CellBackColor(row, col))
            return QBrush(VbColorToQColor(color));
        return QVariant();
    case Qt::ForegroundRole:
        if (const qint32 color = grid_.CellForeColor(row, col))
            return QBrush(VbColorToQColor(color));
        return QVariant();
    default:
        return QVariant();
    }
}

Qt::ItemFlags GridTableAdapter::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

void GridTableAdapter::OnAboutToReset() {
    // The flag keeps beginResetModel and endResetModel paired if either signal arrives twice.
    if (!resetting_) {
        resetting_ = true;
        beginResetModel();
    }
}

void GridTableAdapter::OnDidReset() {
    // The new shape must be in place before endResetModel, because views ask for the counts again
    // during that call.
    TakeShape();
    if (resetting_) {
        resetting_ = false;
        endResetModel();
    }
}

// Qt wants inclusive table rows. With one fixed row, growing from 3 to 5 grid rows inserts table
// rows 2 to 3, and shrinking back removes the same two.
void GridTableAdapter::OnRowCountAboutToChange(int oldRows, int newRows) {
    const int oldTable = std::max(0, oldRows - fixedRows_);
    const int newTable = std::max(0, newRows - fixedRows_);
    if (newTable > oldTable)
        beginInsertRows(QModelIndex(), oldTable, newTable - 1);
    else if (newTable < oldTable)
        beginRemoveRows(QModelIndex(), newTable, oldTable - 1);
}

void GridTableAdapter::OnRowCountChanged(int oldRows, int newRows) {
    const int oldTable = std::max(0, oldRows - fixedRows_);
    const int newTable = std::max(0, newRows - fixedRows_);
    // Changed between the begin and end calls, so views see the old count before and the new one
    // after. The branches repeat those of OnRowCountAboutToChange so that the calls match.
    rows_ = newTable;
    if (newTable > oldTable)
        endInsertRows();
    else if (newTable < oldTable)
        endRemoveRows();
}

// Clips the block to the table. With one fixed row, a change in grid row 0 alone gives top 0 and
// bottom -1, so nothing is sent.
void GridTableAdapter::OnCellsChanged(int row1, int col1, int row2, int col2) {
    const int top = std::max(0, TableRow(row1));
    const int left = std::max(0, TableCol(col1));
    const int bottom = std::min(rows_ - 1, TableRow(row2));
    const int right = std::min(cols_ - 1, TableCol(col2));
    if (top <= bottom && left <= right)
        emit dataChanged(index(top, left), index(bottom, right));
}

}  // namespace platform
