#include "exchange/web_format_grid.h"

#include "exchange/format_list_grid.h"
#include "exchange/web_format_table.h"
#include "store/grid_autofit.h"
#include "store/grid_text_meter.h"
#include "store/table_grid.h"

namespace exchange {

void LoadWebFmtList(platform::GridModel& grid) {
    store::SetGridHeader(grid,
                         {QStringLiteral("ID"), QStringLiteral("fPath"), QStringLiteral("pPath"), QString(), QString(),
                          QStringLiteral("Clas"), QStringLiteral("Name"), QStringLiteral("Dat")},
                         {QStringLiteral("ID"), QStringLiteral("格式"), QStringLiteral("图片"), store::kSerialCaption,
                          QStringLiteral("选择"), QStringLiteral("类别"), QStringLiteral("格式名称"),
                          QStringLiteral("更新日期")});
    grid.SetTag(kWebFormatTable);
    store::LoadGridFromTable(grid, QString(), QStringLiteral("Clas, Name"));
    grid.SetColAlignment(grid.FixedCols(), platform::kAlignCenterCenter);
    // Fitted again from the captions on: the tick column after "序号" holds
    // nothing until a row is chosen, and fitted by its data rows alone it
    // would shrink too narrow to show its caption or the tick.
    store::AutoFitGridColumns(store::MainFormTextMeter(), grid, 0, true);
}

void MarkChosenWebRow(platform::GridModel& grid) {
    const int tick = grid.FixedCols();
    for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
        const QString mark = row == grid.Row() ? kChosenMark : QString();
        if (grid.TextMatrix(row, tick) != mark)
            grid.SetTextMatrix(row, tick, mark);
    }
}

bool OnWebDataRow(const platform::GridModel& grid) {
    return grid.Row() >= grid.FixedRows() && grid.Row() < grid.Rows();
}

}  // namespace exchange
