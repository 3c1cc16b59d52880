/*
 * Holds a grid's cells as flat row-major arrays beside per-row and per-column sizes, and reports
 * changes through Qt signals. Cell and selection setters check their arguments, store the value
 * and call an Announce helper, which emits at once or, inside a batch, only raises a dirty flag
 * that the outermost EndBatch turns into signals. Shape changes run through Relayout, which
 * resizes the arrays together and pulls the positions back into range. Sorting orders row numbers
 * by prepared keys, then moves whole rows. Cell offsets depend on cols_, so arrays and counts must
 * change together.
 */
#include "platform/grid/grid_model.h"

#include "platform/runtime/vb_runtime.h"

#include <QMetaObject>

#include <algorithm>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace platform {
namespace {

// Fail("row out of range", 7) throws a GridError reading "row out of range 7". It does not return,
// so code after a check may index without testing again.
[[noreturn]] void Fail(const char* what, int value) {
    throw GridError(QStringLiteral("%1 %2").arg(QLatin1String(what)).arg(value).toStdString());
}

// One sort key of a cell, read once before sorting. The generic order
// compares two numbers as numbers and anything else as texts; ranking
// empty cells first, then numbers, then other texts keeps that rule for
// every pair that occurs in practice and is a true ordering (a pairwise
// rule alone is not: "10a" < "9" < "10" < "10a").
struct SortKey {
    int group = 0;  // generic: 0 empty, 1 number, 2 other text
    double number = 0;
    QString text;
};

// The numeric settings compare only the number from Val, so different texts with the same number
// tie and keep their order. The string settings need nothing beyond the text.
SortKey KeyOf(const QString& text, int setting) {
    SortKey key;
    key.text = text;
    switch (setting) {
    case kSortNumericAscending:
    case kSortNumericDescending:
        key.number = Val(text);
        break;
    case kSortGenericAscending:
    case kSortGenericDescending:
        // For "", "10", "abc" and "2", with TryCDbl reading the digits as numbers, the groups are
        // 0, 1, 2 and 1, so the ascending order is "", "2", "10", "abc".
        if (text.isEmpty()) {
            key.group = 0;
        } else if (const auto n = TryCDbl(text)) {
            key.group = 1;
            key.number = *n;
        } else {
            key.group = 2;
        }
        break;
    default:
        break;
    }
    return key;
}

// Compares in ascending terms whatever the setting; Sort applies the direction. Only the sign of
// the result counts, as the text comparisons may return values other than -1 and 1.
int CompareKeys(const SortKey& a, const SortKey& b, int setting) {
    switch (setting) {
    case kSortNumericAscending:
    case kSortNumericDescending:
        return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
    case kSortStringNoCaseAscending:
    case kSortStringNoCaseDescending:
        return a.text.compare(b.text, Qt::CaseInsensitive);
    case kSortStringAscending:
    case kSortStringDescending:
        return a.text.compare(b.text, Qt::CaseSensitive);
    default:
        if (a.group != b.group)
            return a.group < b.group ? -1 : 1;
        if (a.group == 1)
            return a.number < b.number ? -1 : (a.number > b.number ? 1 : 0);
        return a.text.compare(b.text, Qt::CaseSensitive);
    }
}

// Odd settings ascend and even ones descend: 3 gives false, 4 gives true. The test against 0 keeps
// kSortNone, also even, out.
bool Descending(int setting) { return setting > 0 && setting % 2 == 0; }

// order[i] is the old place (relative to first) of the row of width cells
// that ends up at first + i.
template <typename T>
void PermuteRows(T* cells, int first, int width, const QVector<int>& order) {
    // The copy is needed because rows are overwritten before they are read. order must name each
    // place exactly once, since a row is moved out of the copy when used. With first 1, width 3
    // and order {2, 0, 1}, i = 0 fills cells 3 to 5 from old[6] to old[8], the former row 3.
    T* const from = cells + qsizetype(first) * width;
    std::vector<T> old(from, from + qsizetype(order.size()) * width);
    for (qsizetype i = 0; i < order.size(); ++i)
        for (int c = 0; c < width; ++c)
            from[i * width + c] = std::move(old[std::size_t(order[i]) * width + c]);
}

}  // namespace

// The counts passed equal the present ones, so Relayout takes its rows-only path and gives the
// still empty arrays their first sizes and default values.
GridModel::GridModel(QObject* parent) : QObject(parent) { Relayout(rows_, cols_); }

// ---- Shape ---------------------------------------------------------------

void GridModel::Relayout(int rows, int cols) {
    // Widened before multiplying, because the product can exceed an int even when both counts fit
    // in one.
    const qsizetype cells = qsizetype(rows) * cols;
    if (cols == cols_) {
        // Rows only: the row-major layout grows and shrinks at its end.
        text_.Resize(cells);
        if (!fore_.isEmpty())
            fore_.resize(cells);
        if (!back_.isEmpty())
            back_.resize(cells);
    } else {
        // At still uses the old cols_ and finds the source, while the target offset uses the new
        // cols. Going from 3 to 5 columns, cell (2, 1) moves from 2 * 3 + 1 = 7 to 2 * 5 + 1 = 11.
        // So rows_ and cols_ may be assigned only after the copying.
        auto copy = [&](const auto& from, auto& to) {
            if (from.isEmpty())
                return;
            to.resize(cells);
            for (int r = 0; r < std::min(rows, rows_); ++r)
                for (int c = 0; c < std::min(cols, cols_); ++c)
                    to[qsizetype(r) * cols + c] = from[At(r, c)];
        };
        text_.Reshape(rows_, cols_, rows, cols);
        QVector<qint32> fore, back;
        copy(fore_, fore);
        copy(back_, back);
        fore_ = std::move(fore);
        back_ = std::move(back);
    }
    // The defaults go only to added entries; rows and columns that stay keep their sizes and
    // alignment.
    rowHeight_.resize(rows, kDefaultRowHeight);
    colWidth_.resize(cols, kDefaultColWidth);
    colAlign_.resize(cols, kAlignGeneral);
    rows_ = rows;
    cols_ = cols;
    ClampPositions();
}

// The lower bound wins when a range is empty. With one row that is also fixed, topRow_ is held to
// 1..0 and becomes 1, just past the last row. With no rows, row_ becomes 0, which CheckRow still
// rejects.
void GridModel::ClampPositions() {
    const auto clamp = [](int v, int lo, int hi) { return std::max(lo, std::min(v, std::max(lo, hi))); };
    row_ = clamp(row_, 0, rows_ - 1);
    rowSel_ = clamp(rowSel_, 0, rows_ - 1);
    col_ = clamp(col_, 0, cols_ - 1);
    colSel_ = clamp(colSel_, 0, cols_ - 1);
    topRow_ = clamp(topRow_, fixedRows_, rows_ - 1);
    leftCol_ = clamp(leftCol_, fixedCols_, cols_ - 1);
}

void GridModel::SetRows(int rows) {
    if (rows < fixedRows_ || rows < 0)
        Fail("invalid Rows", rows);
    if (rows == rows_)
        return;
    const int old = rows_;
    // Read once, so that both signals are sent or neither, even if a slot of the first one opens a
    // batch.
    const bool announce = !InBatch();
    if (announce)
        emit rowCountAboutToChange(old, rows);
    Relayout(rows, cols_);
    if (announce) {
        emit rowCountChanged(old, rows);
        emit selectionChanged();
    } else {
        // Inside a batch added rows count as a change of shape, so EndBatch sends a reset instead
        // of the row signals.
        dirtyShape_ = true;
    }
}

void GridModel::ReserveRows(int rows) {
    text_.Reserve(qsizetype(std::max(rows, 0)) * cols_);
}

void GridModel::SetCols(int cols) {
    if (cols < fixedCols_ || cols < 0)
        Fail("invalid Cols", cols);
    if (cols == cols_)
        return;
    // A new column count changes the offset of cells in every row after the first, so listeners
    // get a full reset around the change, not a row signal.
    AnnounceReset(true);
    Relayout(rows_, cols);
    AnnounceReset(false);
}

void GridModel::SetFixedRows(int rows) {
    if (rows < 0 || rows > rows_)
        Fail("invalid FixedRows", rows);
    if (rows == fixedRows_)
        return;
    AnnounceReset(true);
    // If all rows become fixed, the test below fails and the current cell stays, as no scrolled
    // row is left to take it.
    fixedRows_ = rows;
    // The current cell leaves the fixed rows, as on the control.
    if (row_ < fixedRows_ && fixedRows_ < rows_)
        row_ = rowSel_ = fixedRows_;
    // Lifts topRow_ out of rows that have just become fixed.
    ClampPositions();
    AnnounceReset(false);
}

void GridModel::SetFixedCols(int cols) {
    if (cols < 0 || cols > cols_)
        Fail("invalid FixedCols", cols);
    if (cols == fixedCols_)
        return;
    AnnounceReset(true);
    fixedCols_ = cols;
    if (col_ < fixedCols_ && fixedCols_ < cols_)
        col_ = colSel_ = fixedCols_;
    ClampPositions();
    AnnounceReset(false);
}

// ---- Cells ---------------------------------------------------------------

void GridModel::CheckRow(int row) const {
    if (row < 0 || row >= rows_)
        Fail("row out of range", row);
}

void GridModel::CheckCol(int col) const {
    if (col < 0 || col >= cols_)
        Fail("column out of range", col);
}

void GridModel::CheckCell(int row, int col) const {
    CheckRow(row);
    CheckCol(col);
}

QString GridModel::TextMatrix(int row, int col) const { return TextRef(row, col); }

const QString& GridModel::TextRef(int row, int col) const {
    CheckCell(row, col);
    return text_.Text(At(row, col));
}

void GridModel::SetTextMatrix(int row, int col, const QString& text) {
    CheckCell(row, col);
    if (!text_.Set(At(row, col), col, text))
        return;
    AnnounceCells(row, col, row, col);
    OrderTextsLater();
}

// A grid filled a column at a time numbers its texts down the columns; a
// search row by row then jumps through the texts at every cell. Once the
// filling gives the window its turn, the texts are put in row order.
void GridModel::OrderTextsLater() {
    if (orderPosted_ || !text_.WantsOrder())
        return;
    // Set until the queued call runs, so a long fill posts one call and not one per cell.
    orderPosted_ = true;
    // With this as the context object, Qt drops the call if the model is destroyed before its turn
    // comes.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared first, so that texts set later can post a new call.
            orderPosted_ = false;
            text_.Order();
        },
        Qt::QueuedConnection);
}

double GridModel::ColWidth(int col) const {
    CheckCol(col);
    return colWidth_[col];
}

void GridModel::SetColWidth(int col, double twips) {
    CheckCol(col);
    // Negative widths become 0 before the comparison, so setting -5 on a column of width 0
    // announces nothing.
    twips = std::max(0.0, twips);
    if (colWidth_[col] == twips)
        return;
    colWidth_[col] = twips;
    if (InBatch())
        dirtyWidths_ = true;
    else
        emit colWidthChanged(col);
}

double GridModel::RowHeight(int row) const {
    CheckRow(row);
    return rowHeight_[row];
}

void GridModel::SetRowHeight(int row, double twips) {
    CheckRow(row);
    twips = std::max(0.0, twips);
    if (rowHeight_[row] == twips)
        return;
    rowHeight_[row] = twips;
    if (InBatch())
        dirtyHeights_ = true;
    else
        emit rowHeightChanged(row);
}

int GridModel::ColAlignment(int col) const {
    CheckCol(col);
    return colAlign_[col];
}

void GridModel::SetColAlignment(int col, int alignment) {
    CheckCol(col);
    if (alignment < kAlignLeftTop || alignment > kAlignGeneral)
        Fail("invalid ColAlignment", alignment);
    if (colAlign_[col] == alignment)
        return;
    colAlign_[col] = alignment;
    // In a grid without rows the last row here is -1, so listeners must accept an empty block.
    AnnounceCells(0, col, rows_ - 1, col);
}

qint32 GridModel::CellForeColor(int row, int col) const {
    CheckCell(row, col);
    return fore_.isEmpty() ? 0 : fore_[At(row, col)];
}

qint32 GridModel::CellBackColor(int row, int col) const {
    CheckCell(row, col);
    return back_.isEmpty() ? 0 : back_[At(row, col)];
}

void GridModel::SetCellForeColor(int row, int col, qint32 color) {
    CheckCell(row, col);
    // An absent array already reads as 0 everywhere, so writing 0 needs no memory. The first other
    // colour creates the array with one entry per cell, and it then has to follow each Relayout
    // and MoveRows.
    if (fore_.isEmpty()) {
        if (color == 0)
            return;
        fore_.fill(0, text_.Size());
    }
    // exchange stores the new colour and returns the old one, so only a real change is announced.
    if (std::exchange(fore_[At(row, col)], color) != color)
        AnnounceCells(row, col, row, col);
}

void GridModel::SetCellBackColor(int row, int col, qint32 color) {
    CheckCell(row, col);
    if (back_.isEmpty()) {
        if (color == 0)
            return;
        back_.fill(0, text_.Size());
    }
    if (std::exchange(back_[At(row, col)], color) != color)
        AnnounceCells(row, col, row, col);
}

// ---- Current cell, selection and scrolling -------------------------------

void GridModel::SetRow(int row) {
    CheckRow(row);
    row_ = rowSel_ = row;
    AnnounceSelection();
}

void GridModel::SetCol(int col) {
    CheckCol(col);
    col_ = colSel_ = col;
    AnnounceSelection();
}

void GridModel::SetRowSel(int row) {
    CheckRow(row);
    rowSel_ = row;
    AnnounceSelection();
}

void GridModel::SetColSel(int col) {
    CheckCol(col);
    colSel_ = col;
    AnnounceSelection();
}

void GridModel::SetSelection(int row, int col, int rowSel, int colSel) {
    CheckCell(row, col);
    CheckCell(rowSel, colSel);
    // Unlike SetRow and SetCol, this stays silent when nothing changes, so a listener that writes
    // the same selection back cannot set off signals without end.
    if (row_ == row && col_ == col && rowSel_ == rowSel && colSel_ == colSel)
        return;
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
    AnnounceSelection();
}

void GridModel::SetTopRow(int row) {
    CheckRow(row);
    const int old = topRow_;
    // A fixed row is accepted and then clamped: with one fixed row, SetTopRow(0) gives topRow_ 1.
    // The comparison below therefore uses the clamped value.
    topRow_ = row;
    ClampPositions();
    if (topRow_ != old)
        AnnounceScroll();
}

void GridModel::SetLeftCol(int col) {
    CheckCol(col);
    const int old = leftCol_;
    leftCol_ = col;
    ClampPositions();
    if (leftCol_ != old)
        AnnounceScroll();
}

// ---- Sorting -------------------------------------------------------------

void GridModel::Sort(int setting) {
    // With one fixed row, Row 0 and RowSel 5 sort rows 1 to 5; Row and RowSel both 3 sort row 1 to
    // the last.
    int first = std::max(std::min(row_, rowSel_), fixedRows_);
    int last = std::max(row_, rowSel_);
    if (row_ == rowSel_) {
        first = fixedRows_;
        last = rows_ - 1;
    }
    const int keyFirst = std::min(col_, colSel_);
    const int keyLast = std::max(col_, colSel_);
    if (setting == kSortNone || first >= last)
        return;
    if (setting < kSortNone || setting > kSortStringDescending)
        Fail("invalid Sort", setting);
    CheckRow(first);
    CheckRow(last);

    const int count = last - first + 1;
    const int keys = keyLast - keyFirst + 1;
    // Keys stay at the rows' old places, keys entries per row, while only the numbers in order are
    // sorted. Texts are thus parsed once per cell and not once per comparison.
    QVector<SortKey> key(qsizetype(count) * keys);
    for (int i = 0; i < count; ++i)
        for (int k = 0; k < keys; ++k)
            key[qsizetype(i) * keys + k] = KeyOf(text_.Text(At(first + i, keyFirst + k)), setting);
    QVector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    const bool descending = Descending(setting);
    // The first key column that differs decides. Descending flips the comparison instead of
    // reversing the finished order, because a reversal would also turn round rows that are equal.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        for (int k = 0; k < keys; ++k) {
            const int c = CompareKeys(key[qsizetype(a) * keys + k], key[qsizetype(b) * keys + k], setting);
            if (c != 0)
                return descending ? c > 0 : c < 0;
        }
        return false;
    });
    MoveRows(first, order);
}

void GridModel::SortRows(int firstRow, int lastRow, int keyCol, int setting) {
    CheckCol(keyCol);
    const int row = row_, col = col_, rowSel = rowSel_, colSel = colSel_;
    // Sort takes its range from the selection, so the selection is borrowed and put back. The
    // batch ends after the restoring lines, so listeners never see the borrowed values.
    GridBatch batch(*this);
    row_ = firstRow;
    rowSel_ = lastRow;
    col_ = colSel_ = keyCol;
    // Equal rows must not reach Sort, which would read them as a request to sort all scrolled
    // rows.
    if (firstRow < lastRow)
        Sort(setting);
    row_ = row;
    col_ = col;
    rowSel_ = rowSel;
    colSel_ = colSel;
}

// Applies one order to each per-row array; a new array of per-row data has to be moved here too,
// or it would stay behind when rows are sorted. Heights are rows of width 1.
void GridModel::MoveRows(int firstRow, const QVector<int>& order) {
    PermuteRows(text_.Cells().data(), firstRow, cols_, order);
    if (!fore_.isEmpty())
        PermuteRows(fore_.data(), firstRow, cols_, order);
    if (!back_.isEmpty())
        PermuteRows(back_.data(), firstRow, cols_, order);
    PermuteRows(rowHeight_.data(), firstRow, 1, order);
    AnnounceCells(firstRow, 0, firstRow + int(order.size()) - 1, cols_ - 1);
    if (InBatch())
        dirtyHeights_ = true;
    else
        emit rowHeightChanged(-1);
}

// ---- Window-side properties ---------------------------------------------

void GridModel::SetVisible(bool visible) {
    if (visible_ == visible)
        return;
    // Sent at once even inside a batch, as no dirty flag exists for it.
    visible_ = visible;
    emit visibleChanged(visible);
}

void GridModel::SetSize(double widthTwips, double heightTwips) {
    width_ = widthTwips;
    height_ = heightTwips;
}

// ---- Announcing changes --------------------------------------------------

void GridModel::AnnounceReset(bool before) {
    // Both halves of a reset end here in a batch; EndBatch later sends the pair together, when the
    // model already has its new shape.
    if (InBatch()) {
        dirtyShape_ = true;
        return;
    }
    if (before) {
        emit aboutToReset();
    } else {
        emit didReset();
        emit selectionChanged();
    }
}

void GridModel::AnnounceCells(int row1, int col1, int row2, int col2) {
    if (InBatch())
        dirtyCells_ = true;
    else
        emit cellsChanged(row1, col1, row2, col2);
}

void GridModel::AnnounceSelection() {
    if (InBatch())
        dirtySelection_ = true;
    else
        emit selectionChanged();
}

void GridModel::AnnounceScroll() {
    if (InBatch())
        dirtyScroll_ = true;
    else
        emit scrollChanged();
}

void GridModel::BeginBatch() { ++batchDepth_; }

void GridModel::EndBatch() {
    // A surplus EndBatch does nothing, and inner ones only lower the depth.
    if (batchDepth_ == 0 || --batchDepth_ > 0)
        return;
    // The flags are taken and cleared before any signal, so a slot that changes the grid or opens
    // its own batch starts from a clean set.
    const bool shape = std::exchange(dirtyShape_, false);
    const bool cells = std::exchange(dirtyCells_, false);
    const bool widths = std::exchange(dirtyWidths_, false);
    const bool heights = std::exchange(dirtyHeights_, false);
    const bool selection = std::exchange(dirtySelection_, false);
    const bool scroll = std::exchange(dirtyScroll_, false);
    // A reset makes views read everything again, so the separate cell, width and height signals
    // are left out.
    if (shape) {
        // A view that saw nothing of the batch takes it in one reset.
        emit aboutToReset();
        emit didReset();
        emit selectionChanged();
        emit scrollChanged();
        return;
    }
    if (cells)
        emit cellsChanged(0, 0, rows_ - 1, cols_ - 1);
    if (widths)
        emit colWidthChanged(-1);
    if (heights)
        emit rowHeightChanged(-1);
    if (selection)
        emit selectionChanged();
    if (scroll)
        emit scrollChanged();
}

}  // namespace platform
