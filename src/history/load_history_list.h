#pragma once
// `HistoryGrid`: the print history of the open format, one row per bill,
// newest first, one column per box (`HistoryColumnOrder`).
//
//   row 0 (height 0)   each box column's identity (`Fmt.ID`) as decimal text
//   row 1              captions: "序号" over column 1, the boxes' labels
//   column 0 (width 0) the bill number (历史.ID)
//   column 1           running numbers 1, 2, 3 ... from the top
//   Tag                "<format>|<limit>"; empty = stale
#include "platform/grid/grid_model.h"
#include "store/grid_text_meter.h"

#include <QString>

namespace history {

// What the history tab loads on entry: the latest values only, as the
// whole history of a busy format takes long to load. "显示全部" loads with
// 0 (no limit).
constexpr int kHistoryListLimit = 300;

// The statements that read the rows, for checking their query plans: the
// newest rows of a limited list (the format and the number of rows bound),
// and a page of the whole history (the format, the newest bill number of
// the page and the number of rows bound), and the newest and oldest bill
// numbers of the format (the format bound twice).
extern const QString kLimitedHistoryRowsSql;
extern const QString kHistoryPageSql;
extern const QString kHistorySpanSql;

// `BuildHistoryColumns`: the grid emptied to its two fixed rows and two
// fixed columns, then one column per box the format's column order shows.
// A failure ends it with the columns built so far, and passes on.
void BuildHistoryColumns(platform::GridModel& grid, const QString& fmt);

struct HistoryListLoad {
    bool loaded = false;       // false: the Tag said the grid shows this already
    bool rowsLeftOut = false;  // the limit cut the history ("显示全部" enabled)
};

// `LoadHistoryList`: fills the grid with the bills of fmt from its newest
// `limit` history rows (0 or less: all). The limit counts stored values,
// not bills: the last bill shown may show only some of its values. Only
// the rows shown are read, and one more, which tells whether rows were
// left out. A value of a box without a column is not shown. No message: a
// query that fails leaves the columns without rows. Columns are fitted
// with meter. The whole history is read a page at a time with the progress
// window open: closing it stops the load with the bills read so far and
// rowsLeftOut set.
HistoryListLoad LoadHistoryList(platform::GridModel& grid, const QString& fmt, int limit,
                                const store::GridTextMeter& meter = store::MainFormTextMeter());

}  // namespace history
