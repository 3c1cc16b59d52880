#pragma once
// `FlexGrid`: the widget face of a GridModel. The scrolled rows and columns
// are the cells of a QTableView; the fixed rows are drawn in the top
// header and the fixed columns in the side header, so they stay put while
// the rest scrolls, as on the grid control the program was written for.
// Widths, heights and colours come from the model (twips, &HBBGGRR) and
// are converted here only; the user's current cell, selection and scroll
// position are written back into the model. Mouse events are reported in
// twips from the grid's top-left corner, measured along the model's own
// column widths and row heights, so the grid operations find the cell the
// user sees under the pointer.
#include "platform/grid/grid_model.h"

#include <QPoint>
#include <QPointF>
#include <QTableView>

class QAbstractButton;

namespace platform {

class GridTableAdapter;
class FixedCellsHeader;

class FlexGrid : public QTableView {
    Q_OBJECT
public:
    explicit FlexGrid(QWidget* parent = nullptr);
    ~FlexGrid() override;

    GridModel& Model() { return *model_; }
    const GridModel& Model() const { return *model_; }

    // A point of the widget (pixels from its top-left corner) in the
    // grid's twips, as the mouse events report it.
    QPointF PixelsToGridTwips(QPoint widgetPos) const;

    // The control's button and shift codes: left 1, right 2, middle 4;
    // Shift 1, Ctrl 2, Alt 4.
    static int ButtonCode(Qt::MouseButtons buttons);
    static int ShiftCode(Qt::KeyboardModifiers modifiers);

signals:
    // A press anywhere on the grid, headers included; emitted after the
    // press has moved the current cell. x, y in twips.
    void MouseDown(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void Click();
    void DblClick();
    void Scroll();
    void RowColChange();
    void SelChange();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class FixedCellsHeader;

    QPoint Origin() const;
    double AlongCols(int px) const;
    double AlongRows(int px) const;
    void EmitMouse(void (FlexGrid::*signal)(int, int, double, double), QWidget* from, const QMouseEvent* event);
    void PaintCorner(QWidget* corner);

    void OnReset();
    void OnRowCountChanged(int oldRows, int newRows);
    void OnCellsChanged(int row1, int col1, int row2, int col2);
    void ApplyColWidths();
    void ApplyRowHeights(int fromRow, int toRow);
    void RefreshFixedArea();
    void RepaintFixedArea();
    void ModelSelectionToView();
    void ViewSelectionToModel();
    void ModelScrollToView();
    void ViewScrollToModel();

    GridModel* model_;
    GridTableAdapter* adapter_;
    FixedCellsHeader* top_;
    FixedCellsHeader* side_;
    QAbstractButton* corner_ = nullptr;
    bool syncing_ = false;
    bool pressed_ = false;
};

// Twips to whole pixels for a cell size; a size above 0 keeps at least one
// pixel so that it does not vanish.
int GridPixels(double twips);

}  // namespace platform
