#pragma once
// The Qt item-model face of a GridModel, for FlexGrid. The scrolled part
// of the grid (rows from FixedRows, columns from FixedCols) becomes the
// table's cells; FlexGrid draws the fixed rows and columns in its headers.
// The counts seen by the view change only when the model announces them,
// so a view never meets a half-done batch.
#include "platform/grid/grid_model.h"

#include <QAbstractTableModel>

namespace platform {

class GridTableAdapter : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GridTableAdapter(GridModel& grid, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

    // Grid row / column of a table cell and back.
    int GridRow(int tableRow) const { return tableRow + fixedRows_; }
    int GridCol(int tableCol) const { return tableCol + fixedCols_; }
    int TableRow(int gridRow) const { return gridRow - fixedRows_; }
    int TableCol(int gridCol) const { return gridCol - fixedCols_; }

private:
    void OnAboutToReset();
    void OnDidReset();
    void OnRowCountAboutToChange(int oldRows, int newRows);
    void OnRowCountChanged(int oldRows, int newRows);
    void OnCellsChanged(int row1, int col1, int row2, int col2);
    void TakeShape();

    GridModel& grid_;
    int rows_ = 0;
    int cols_ = 0;
    int fixedRows_ = 0;
    int fixedCols_ = 0;
    bool resetting_ = false;
};

// Qt alignment flags of a `ColAlignment` value; the general alignment puts
// numbers right and other texts left.
Qt::Alignment QtAlignment(int gridAlignment, const QString& text);

}  // namespace platform
