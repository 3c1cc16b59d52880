#pragma once
// The data behind every grid of the program, without the window. Texts, sizes, colours, the current cell and the scroll position
// live here, so that loading, searching, sorting and the grid operations
// are plain code that runs without a widget; `FlexGrid` only shows a model
// and reports the user's mouse. Hidden grids are only a model.
//
// Names follow the grid control the program's logic was written against
// (Rows, TextMatrix, ColWidth, CellBackColor...). Rows and columns count
// from 0, fixed ones included. Sizes are twips; colours are &HBBGGRR with
// 0 meaning "the grid's default colour". Counts are 32-bit.
#include "platform/grid/grid_texts.h"

#include <QObject>
#include <QString>
#include <QVector>

#include <stdexcept>

namespace platform {

// What the control raises for an invalid row, column or count ("下标越界"
// and friends): the callers that skip a failing step catch it.
class GridError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// `ColAlignment` values, numbered as the control numbers them.
enum GridAlign : int {
    kAlignLeftTop = 0,
    kAlignLeftCenter = 1,
    kAlignLeftBottom = 2,
    kAlignCenterTop = 3,
    kAlignCenterCenter = 4,
    kAlignCenterBottom = 5,
    kAlignRightTop = 6,
    kAlignRightCenter = 7,
    kAlignRightBottom = 8,
    kAlignGeneral = 9,  // texts left, numbers right
};

// `Sort` settings, numbered as the control numbers them.
enum GridSortSetting : int {
    kSortNone = 0,
    kSortGenericAscending = 1,
    kSortGenericDescending = 2,
    kSortNumericAscending = 3,
    kSortNumericDescending = 4,
    kSortStringNoCaseAscending = 5,
    kSortStringNoCaseDescending = 6,
    kSortStringAscending = 7,
    kSortStringDescending = 8,
};

class GridModel : public QObject {
    Q_OBJECT
public:
    // A new grid has the control's design-time shape: 2 rows, 2 columns,
    // one fixed row and one fixed column.
    static constexpr double kDefaultColWidth = 960;   // twips
    static constexpr double kDefaultRowHeight = 285;  // twips

    explicit GridModel(QObject* parent = nullptr);

    // ---- Shape --------------------------------------------------------
    // Rows may not go below FixedRows, Cols not below FixedCols, and the
    // fixed counts not above Rows / Cols (a grid may be all header, as the
    // batch grid is before its first import). A breach throws GridError.
    int Rows() const { return rows_; }
    int Cols() const { return cols_; }
    void SetRows(int rows);
    // Room for rows rows of the present columns, taken ahead so that a grid
    // grown a page of rows at a time never moves its cells (a move holds
    // the old and the new cells at once). Room never written costs no
    // memory; a count at or below the room already taken does nothing.
    void ReserveRows(int rows);
    void SetCols(int cols);
    int FixedRows() const { return fixedRows_; }
    int FixedCols() const { return fixedCols_; }
    void SetFixedRows(int rows);
    void SetFixedCols(int cols);

    // ---- Cells --------------------------------------------------------
    // A row or column outside the grid throws GridError.
    QString TextMatrix(int row, int col) const;
    // The cell's text without a copy, for loops over many cells; valid
    // until the grid changes.
    const QString& TextRef(int row, int col) const;
    void SetTextMatrix(int row, int col, const QString& text);

    double ColWidth(int col) const;
    void SetColWidth(int col, double twips);  // 0 hides the column
    double RowHeight(int row) const;
    void SetRowHeight(int row, double twips);  // 0 hides the row
    int ColAlignment(int col) const;
    void SetColAlignment(int col, int alignment);

    // Per-cell colours, &HBBGGRR, 0 = the grid's default.
    qint32 CellForeColor(int row, int col) const;
    qint32 CellBackColor(int row, int col) const;
    void SetCellForeColor(int row, int col, qint32 color);
    void SetCellBackColor(int row, int col, qint32 color);
    // The control's form: the colour of the current cell (Row, Col).
    qint32 CellForeColor() const { return CellForeColor(row_, col_); }
    qint32 CellBackColor() const { return CellBackColor(row_, col_); }
    void SetCellForeColor(qint32 color) { SetCellForeColor(row_, col_, color); }
    void SetCellBackColor(qint32 color) { SetCellBackColor(row_, col_, color); }

    // ---- Current cell, selection and scrolling -------------------------
    // Setting Row (Col) also collapses RowSel (ColSel) onto it, as the
    // control does; set RowSel / ColSel afterwards to select a range.
    int Row() const { return row_; }
    int Col() const { return col_; }
    int RowSel() const { return rowSel_; }
    int ColSel() const { return colSel_; }
    void SetRow(int row);
    void SetCol(int col);
    void SetRowSel(int row);
    void SetColSel(int col);
    // Sets the whole selection at once (the widget reports the user's).
    void SetSelection(int row, int col, int rowSel, int colSel);

    // First scrolled row / column shown beside the fixed ones.
    int TopRow() const { return topRow_; }
    int LeftCol() const { return leftCol_; }
    void SetTopRow(int row);
    void SetLeftCol(int col);

    // ---- Sorting ------------------------------------------------------
    // The control's `Sort`: sorts rows Row..RowSel (all scrolled rows when
    // they are equal; fixed rows never) by the keys in columns Col..ColSel.
    // Whole rows move: texts, colours and heights. Equal rows keep their
    // order.
    void Sort(int setting);
    // The same for an explicit range and one key column.
    void SortRows(int firstRow, int lastRow, int keyCol, int setting);

    // ---- Window-side properties the logic reads -----------------------
    QString Tag() const { return tag_; }
    void SetTag(const QString& tag) { tag_ = tag; }
    // Whether the grid's window shows; a bare model just keeps the flag.
    bool Visible() const { return visible_; }
    void SetVisible(bool visible);
    // The grid's size in twips; the widget keeps it current. 0 = unknown
    // (a grid that has never been laid out).
    double Width() const { return width_; }
    double Height() const { return height_; }
    void SetSize(double widthTwips, double heightTwips);

    // ---- Batches ------------------------------------------------------
    // Between BeginBatch and EndBatch (nestable) no change is announced;
    // the outermost EndBatch announces the whole batch at once: one reset
    // when the shape changed, otherwise one change of all cells. Loading
    // 30,000 rows is thereby one update of the view, not 30,000.
    void BeginBatch();
    void EndBatch();
    bool InBatch() const { return batchDepth_ > 0; }

signals:
    // The shape (rows, columns, fixed counts) is about to change beyond a
    // plain append or removal of rows at the end / has changed.
    void aboutToReset();
    void didReset();
    // Rows appended or removed at the end (outside a batch).
    void rowCountAboutToChange(int oldRows, int newRows);
    void rowCountChanged(int oldRows, int newRows);
    // Texts, colours or alignment of a block of cells (inclusive).
    void cellsChanged(int row1, int col1, int row2, int col2);
    // A width or height; -1 means every one.
    void colWidthChanged(int col);
    void rowHeightChanged(int row);
    void selectionChanged();
    void scrollChanged();
    void visibleChanged(bool visible);

private:
    qsizetype At(int row, int col) const { return qsizetype(row) * cols_ + col; }
    void CheckCell(int row, int col) const;
    void OrderTextsLater();
    void CheckRow(int row) const;
    void CheckCol(int col) const;
    void Relayout(int rows, int cols);
    void ClampPositions();
    void AnnounceReset(bool before);
    void AnnounceCells(int row1, int col1, int row2, int col2);
    void AnnounceSelection();
    void AnnounceScroll();
    void MoveRows(int firstRow, const QVector<int>& order);

    int rows_ = 2;
    int cols_ = 2;
    int fixedRows_ = 1;
    int fixedCols_ = 1;
    GridTexts text_;            // row-major, rows_ * cols_
    QVector<qint32> fore_;      // empty until a colour is set
    QVector<qint32> back_;      // empty until a colour is set
    QVector<double> rowHeight_;
    QVector<double> colWidth_;
    QVector<int> colAlign_;
    int row_ = 1;
    int col_ = 1;
    int rowSel_ = 1;
    int colSel_ = 1;
    int topRow_ = 1;
    int leftCol_ = 1;
    QString tag_;
    bool visible_ = true;
    double width_ = 0;
    double height_ = 0;

    int batchDepth_ = 0;
    bool orderPosted_ = false;
    bool dirtyShape_ = false;
    bool dirtyCells_ = false;
    bool dirtyWidths_ = false;
    bool dirtyHeights_ = false;
    bool dirtySelection_ = false;
    bool dirtyScroll_ = false;
};

// Keeps a model in one batch for the lifetime of a scope, also when a step
// throws.
class GridBatch {
public:
    explicit GridBatch(GridModel& grid) : grid_(grid) { grid_.BeginBatch(); }
    ~GridBatch() { grid_.EndBatch(); }
    GridBatch(const GridBatch&) = delete;
    GridBatch& operator=(const GridBatch&) = delete;

private:
    GridModel& grid_;
};

}  // namespace platform
