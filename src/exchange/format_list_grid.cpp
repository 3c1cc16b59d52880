/*
 * Fills a grid with the stored formats, then marks, colours and searches its rows. Loading comes
 * first: the other functions work on the rows it leaves and keep no state of their own. The open
 * format is found by its name in the name column, while re-ticking and searching start from the
 * grid's current row.
 */
#include "exchange/format_list_grid.h"

#include "platform/tell/message_box.h"
#include "store/format_params.h"
#include "store/grid_autofit.h"
#include "store/grid_colors.h"
#include "store/grid_text_meter.h"
#include "store/table_grid.h"

namespace exchange {
namespace {

int RowOfFormat(const platform::GridModel& grid, const QString& openFormat) {
    // With no format open, a row with a blank name must not pass for the open one.
    if (openFormat.isEmpty())
        return -1;
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
        if (grid.TextMatrix(row, kFmtColName) == openFormat)
            return row;
    return -1;
}

bool RowHolds(const platform::GridModel& grid, int row, const QString& keyword, int firstCol, int lastCol) {
    // A lastCol past the grid's end is cut to the last column.
    for (int col = firstCol; col <= lastCol && col < grid.Cols(); ++col)
        if (grid.TextMatrix(row, col).contains(keyword))
            return true;
    return false;
}

}  // namespace

void LoadFmtListGrid(platform::GridModel& grid, const QString& openFormat, bool markCurrent) {
    store::SetGridHeader(grid, {QStringLiteral("ID"), QString(), QString(), QStringLiteral("Fmt"), QStringLiteral("W"), QStringLiteral("H")},
                         {QStringLiteral("ID"), store::kSerialCaption, QStringLiteral("选择"), QStringLiteral("格式名称"),
                          QStringLiteral("宽(毫米)"), QStringLiteral("高(毫米)")});
    grid.SetTag(QStringLiteral("Fmt"));
    store::LoadGridFromTable(grid, QStringLiteral("LBL=?"), QStringLiteral("Fmt"), {store::kWholeFormatLabel});
    grid.SetColAlignment(kFmtColChosen, platform::kAlignCenterCenter);
    // Fitted again from the captions on: the tick column is empty until the
    // open format is marked below, and fitted by its data rows alone it
    // would shrink too narrow to show its caption or the tick.
    store::AutoFitGridColumns(store::MainFormTextMeter(), grid, 0, true);
    const int row = RowOfFormat(grid, openFormat);
    // An open format that is not in the list leaves the grid loaded, with no tick set.
    if (row < 0)
        return;
    grid.SetTextMatrix(row, kFmtColChosen, kChosenMark);
    grid.SetRow(row);
    grid.SetCol(kFmtColChosen);
    grid.SetColSel(grid.Cols() - 1);
    if (markCurrent)
        store::SetGridRowForeColor(grid, row, kOpenFormatRowColor);
}

void SelectCurrentFormatRow(platform::GridModel& grid, const QString& openFormat, qint32 color) {
    // Other rows keep their colour, so when the open format changes the former row needs a call of
    // its own.
    const int row = RowOfFormat(grid, openFormat);
    if (row >= 0)
        store::SetGridRowForeColor(grid, row, color);
}

void MarkChosenRow(platform::GridModel& grid) {
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        const QString mark = row == grid.Row() ? kChosenMark : QString();
        // Only cells whose mark differs are written: at most the old tick and the new one.
        if (grid.TextMatrix(row, kFmtColChosen) != mark)
            grid.SetTextMatrix(row, kFmtColChosen, mark);
    }
}

void FindKeywordInGrid(platform::GridModel& grid, const QString& keyword, int firstCol, int lastCol) {
    if (keyword.isEmpty()) {
        platform::MsgBox(kEnterKeywordFirst);
        return;
    }
    int row = grid.Row() + 1;
    // Each data row is tried once. With 2 fixed rows of 5 and row 4 current, row starts at 5,
    // wraps to 2, and the search ends with 4 itself.
    for (int tried = 0; tried < grid.Rows() - grid.FixedRows(); ++tried, ++row) {
        if (row >= grid.Rows() || row < grid.FixedRows())
            row = grid.FixedRows();
        if (!RowHolds(grid, row, keyword, firstCol, lastCol))
            continue;
        grid.SetTopRow(row);
        grid.SetRow(row);
        grid.SetCol(grid.FixedCols());
        grid.SetColSel(grid.Cols() - 1);
        return;
    }
}

}  // namespace exchange
