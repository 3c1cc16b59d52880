#include "store/load_fmt_table.h"

#include "platform/runtime/vb_runtime.h"
#include "store/format_params.h"
#include "store/table_grid.h"

namespace store {

void LoadFmtRows(platform::GridModel& grid, const QString& name) {
    // "LBL<>?" is not true for a null label, which keeps such rows out.
    LoadGridFromTable(grid, QStringLiteral("Fmt=? AND LBL<>?"), kFmtTableOrder, {name, kWholeFormatLabel});
}

QString ScaledFontSize(const QString& cell, double factor) {
    return platform::NumText(platform::RoundHalfEven(platform::CDbl(cell) * factor * 100) / 100);
}

}  // namespace store
