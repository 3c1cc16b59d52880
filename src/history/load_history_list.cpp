#include "history/load_history_list.h"

#include "history/history_column_order.h"
#include "platform/vb_runtime.h"
#include "store/db_operate.h"
#include "store/grid_autofit.h"
#include "store/progress.h"
#include "store/table_grid.h"

#include <QHash>

#include <exception>
#include <vector>

namespace history {

// The index 历史(Fmt, ID) gives the rows newest bill first without a sort;
// a LIMIT then reads no further than the rows shown.
const QString kHistoryRowsSql = QStringLiteral("SELECT ID, CID, Con FROM 历史 WHERE Fmt=? ORDER BY ID DESC");
const QString kLimitedHistoryRowsSql = kHistoryRowsSql + QStringLiteral(" LIMIT ?");

namespace {

// Above this many rows a load shows its progress: the whole history of a
// busy format.
constexpr int kProgressRows = 300;

struct HistoryRow {
    qint64 id = 0;
    qint64 cid = 0;
    QString con;
};

QString ListTag(const QString& fmt, int limit) { return fmt + u'|' + platform::NumText(limit); }

// The newest rows of the format, at most limit + 1 of them when limited:
// the one beyond the limit only tells that rows were left out. A query
// that fails reads nothing.
std::vector<HistoryRow> ReadNewestRows(const QString& fmt, int limit) {
    std::vector<HistoryRow> rows;
    try {
        store::Recordset rs = limit > 0 ? store::OpenRs(kLimitedHistoryRowsSql, {fmt, qint64(limit) + 1})
                                        : store::OpenRs(kHistoryRowsSql, {fmt});
        rows.reserve(std::size_t(rs.RecordCount()));
        for (; !rs.Eof(); rs.MoveNext())
            rows.push_back({rs.Field(0).toLongLong(), rs.Field(1).toLongLong(), rs.Field(2).toString()});
    } catch (const std::exception&) {
    }
    return rows;
}

// Each box column by the identity in its row 0; the first column wins.
QHash<qint64, int> ColumnsById(const platform::GridModel& grid) {
    QHash<qint64, int> columns;
    for (int c = grid.FixedCols(); c < grid.Cols(); ++c) {
        bool ok = false;
        const qint64 id = grid.TextMatrix(0, c).toLongLong(&ok);
        if (ok && !columns.contains(id))
            columns.insert(id, c);
    }
    return columns;
}

int CountBills(const std::vector<HistoryRow>& rows, std::size_t n) {
    int bills = 0;
    for (std::size_t i = 0; i < n; ++i)
        if (i == 0 || rows[i].id != rows[i - 1].id)
            ++bills;
    return bills;
}

// The first n rows into the grid, a grid row per bill. The grid takes all
// its rows at once: growing it a row at a time would lay it out anew for
// every bill.
void PlaceRows(platform::GridModel& grid, const std::vector<HistoryRow>& rows, std::size_t n) {
    const QHash<qint64, int> columns = ColumnsById(grid);
    const bool stepProgress = n > std::size_t(kProgressRows);
    grid.SetRows(grid.FixedRows() + CountBills(rows, n));
    int row = grid.FixedRows() - 1;
    for (std::size_t i = 0; i < n; ++i) {
        const HistoryRow& value = rows[i];
        if (i == 0 || value.id != rows[i - 1].id) {
            ++row;
            grid.SetTextMatrix(row, 0, QString::number(value.id));
            grid.SetTextMatrix(row, 1, QString::number(row - grid.FixedRows() + 1));
        }
        if (const auto column = columns.constFind(value.cid); column != columns.cend())
            grid.SetTextMatrix(row, *column, value.con);
        if (stepProgress)
            store::StepProgress(1, QStringLiteral("pages"));
    }
}

}  // namespace

void BuildHistoryColumns(platform::GridModel& grid, const QString& fmt) {
    grid.SetVisible(false);
    grid.SetFixedRows(0);
    grid.SetRows(0);
    grid.SetRows(3);
    grid.SetFixedRows(2);
    grid.SetRows(2);
    grid.SetFixedCols(0);
    grid.SetCols(0);
    grid.SetCols(3);
    grid.SetFixedCols(2);
    grid.SetCols(2);
    const HistoryBoxes boxes = HistoryColumns(fmt);
    grid.SetCols(2 + int(boxes.size()));
    int column = 2;
    for (const HistoryBox& box : boxes) {
        grid.SetTextMatrix(0, column, QString::number(box.id));
        grid.SetTextMatrix(1, column, box.lbl);
        ++column;
    }
    grid.SetTextMatrix(1, 1, store::kSerialCaption);
}

HistoryListLoad LoadHistoryList(platform::GridModel& grid, const QString& fmt, int limit,
                                const store::GridTextMeter& meter) {
    const QString tag = ListTag(fmt, limit);
    if (grid.Tag() == tag)
        return {};
    grid.SetTag(tag);
    platform::GridBatch batch(grid);
    try {
        BuildHistoryColumns(grid, fmt);
    } catch (const std::exception&) {
    }
    const std::vector<HistoryRow> rows = ReadNewestRows(fmt, limit);
    HistoryListLoad load{true, limit > 0 && rows.size() > std::size_t(limit)};
    const std::size_t n = load.rowsLeftOut ? std::size_t(limit) : rows.size();
    if (n > std::size_t(kProgressRows))
        store::ShowProgress(QStringLiteral("正在加载历史记录……"), int(n), 0);
    try {
        PlaceRows(grid, rows, n);
    } catch (const std::exception&) {
    }
    try {
        store::AutoFitGridColumns(meter, grid, 0, true);
        grid.SetColWidth(0, 0);
        grid.SetRowHeight(0, 0);
    } catch (const std::exception&) {
    }
    grid.SetVisible(true);
    store::CloseProgress();
    return load;
}

}  // namespace history
