#include "history/load_history_list.h"

#include "history/history_column_order.h"
#include "platform/runtime/vb_runtime.h"
#include "store/db_operate.h"
#include "store/grid_autofit.h"
#include "store/progress.h"
#include "store/table_grid.h"

#include <QHash>

#include <algorithm>
#include <limits>

#include <exception>
#include <vector>

namespace history {

// The index 历史(Fmt, ID) gives the rows newest bill first without a sort;
// a LIMIT then reads no further than the rows shown.
const QString kLimitedHistoryRowsSql = QStringLiteral("SELECT ID, CID, Con FROM 历史 WHERE Fmt=? ORDER BY ID DESC LIMIT ?");
const QString kHistorySpanSql = QStringLiteral(
    "SELECT (SELECT MAX(ID) FROM 历史 WHERE Fmt=?), (SELECT MIN(ID) FROM 历史 WHERE Fmt=?)");
const QString kHistoryPageSql =
    QStringLiteral("SELECT ID, CID, Con FROM 历史 WHERE Fmt=? AND ID<=? ORDER BY ID DESC LIMIT ?");

namespace {

// Above this many rows a load shows its progress: the whole history of a
// busy format.
constexpr int kProgressRows = 300;

// The whole history is read this many rows at a time: a page takes some
// tens of milliseconds, so the window answers between pages, and only one
// page is held beside the grid (a million bills read at once took gigabytes
// and froze the window before its progress showed).
constexpr int kPageRows = 20000;

struct HistoryRow {
    qint64 id = 0;
    qint64 cid = 0;
    QString con;
};

QString ListTag(const QString& fmt, int limit) { return fmt + u'|' + platform::NumText(limit); }

std::vector<HistoryRow> ReadRows(const QString& sql, const QVariantList& params) {
    std::vector<HistoryRow> rows;
    store::Recordset rs = store::OpenRs(sql, params);
    rows.reserve(std::size_t(rs.RecordCount()));
    for (; !rs.Eof(); rs.MoveNext())
        rows.push_back({rs.Field(0).toLongLong(), rs.Field(1).toLongLong(), rs.Field(2).toString()});
    return rows;
}

// The newest rows of the format, at most limit + 1 of them: the one beyond
// the limit only tells that rows were left out. A query that fails reads
// nothing.
std::vector<HistoryRow> ReadNewestRows(const QString& fmt, int limit) {
    try {
        return ReadRows(kLimitedHistoryRowsSql, {fmt, qint64(limit) + 1});
    } catch (const std::exception&) {
        return {};
    }
}

// The rows of the bills numbered up to `upTo`, newest first, whole bills
// only: a page that the row count cut inside a bill leaves that bill to
// the next page, unless the page holds nothing else.
std::vector<HistoryRow> ReadPage(const QString& fmt, qint64 upTo) {
    std::vector<HistoryRow> rows = ReadRows(kHistoryPageSql, {fmt, upTo, kPageRows});
    if (rows.size() == std::size_t(kPageRows) && rows.front().id != rows.back().id) {
        const qint64 cut = rows.back().id;
        while (rows.back().id == cut)
            rows.pop_back();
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

// A box's values repeat from bill to bill (a date, a payer, a bank): the
// grid keeps one copy of each of a column's first texts met, where a
// history of a million bills held a copy a cell, more than a gigabyte.
class RepeatedTexts {
public:
    const QString& Shared(int column, const QString& text) {
        QHash<QString, QString>& seen = byColumn_[column];
        if (const auto found = seen.constFind(text); found != seen.cend())
            return *found;
        if (seen.size() >= kKeptPerColumn)
            return text;
        return *seen.insert(text, text);
    }

private:
    // Enough for the dates of a year and a desk's usual payers; a column
    // of amounts or numbers fills it once and shares nothing more.
    static constexpr qsizetype kKeptPerColumn = 512;
    QHash<int, QHash<QString, QString>> byColumn_;
};

// The first n rows below the grid's rows, a grid row per bill. The grid
// takes the rows of a call at once: growing it a row at a time would lay
// it out anew for every bill.
void PlaceRows(platform::GridModel& grid, const QHash<qint64, int>& columns, const std::vector<HistoryRow>& rows,
               std::size_t n, bool stepProgress, RepeatedTexts& repeated) {
    int row = grid.Rows() - 1;
    grid.SetRows(grid.Rows() + CountBills(rows, n));
    for (std::size_t i = 0; i < n; ++i) {
        const HistoryRow& value = rows[i];
        if (i == 0 || value.id != rows[i - 1].id) {
            ++row;
            grid.SetTextMatrix(row, 0, QString::number(value.id));
            grid.SetTextMatrix(row, 1, QString::number(row - grid.FixedRows() + 1));
        }
        if (const auto column = columns.constFind(value.cid); column != columns.cend())
            grid.SetTextMatrix(row, *column, repeated.Shared(*column, value.con));
        if (stepProgress)
            store::StepProgress(1, QStringLiteral("pages"));
    }
}

// The newest `limit` rows, read in one statement.
HistoryListLoad PlaceNewestRows(platform::GridModel& grid, const QString& fmt, int limit) {
    const std::vector<HistoryRow> rows = ReadNewestRows(fmt, limit);
    const HistoryListLoad load{true, rows.size() > std::size_t(limit)};
    const std::size_t n = load.rowsLeftOut ? std::size_t(limit) : rows.size();
    const bool stepProgress = n > std::size_t(kProgressRows);
    if (stepProgress)
        store::ShowProgress(QStringLiteral("正在加载历史记录……"), int(n), 0);
    try {
        RepeatedTexts repeated;
        PlaceRows(grid, ColumnsById(grid), rows, n, stepProgress, repeated);
    } catch (const std::exception&) {
    }
    return load;
}

// The bills numbered from `oldest` to `newest`, as a count the progress
// window can hold.
int BillSpan(qint64 newest, qint64 oldest) {
    return int(std::clamp<qint64>(newest - oldest + 1, 1, std::numeric_limits<int>::max()));
}

// The whole history, a page at a time, the progress window moving on by the
// bills' numbers passed. Closing the window stops the load with the bills
// read so far, and so does another load of the grid in between (its Tag is
// then no longer tag); either leaves "显示全部" wanted.
HistoryListLoad PlaceAllRows(platform::GridModel& grid, const QString& fmt, const QString& tag) {
    HistoryListLoad load{true, false};
    try {
        // Each end alone is one seek of the index; MAX and MIN in one
        // SELECT would read every row of the format.
        store::Recordset span = store::OpenRs(kHistorySpanSql, {fmt, fmt});
        if (span.Eof() || span.Field(0).isNull())
            return load;
        const qint64 newest = span.Field(0).toLongLong();
        const qint64 oldest = span.Field(1).toLongLong();
        const QHash<qint64, int> columns = ColumnsById(grid);
        RepeatedTexts repeated;
        grid.ReserveRows(grid.FixedRows() + BillSpan(newest, oldest));
        store::ShowProgress(QStringLiteral("正在加载历史记录……"), BillSpan(newest, oldest), 0);
        qint64 upTo = newest;
        for (;;) {
            const std::vector<HistoryRow> rows = ReadPage(fmt, upTo);
            if (rows.empty())
                break;
            PlaceRows(grid, columns, rows, rows.size(), false, repeated);
            const qint64 next = rows.back().id - 1;
            store::StepProgress(BillSpan(upTo, next + 1), QStringLiteral("pages"));
            upTo = next;
            if (!store::ProgressShown() || grid.Tag() != tag) {
                load.rowsLeftOut = true;
                break;
            }
        }
    } catch (const std::exception&) {
    }
    return load;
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
    const HistoryListLoad load = limit > 0 ? PlaceNewestRows(grid, fmt, limit) : PlaceAllRows(grid, fmt, tag);
    if (grid.Tag() != tag)
        return {};  // loaded again while this load let the window answer: that load holds the grid
    if (load.rowsLeftOut && limit <= 0)
        grid.SetTag(QString());  // stopped: "显示全部" reads it again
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
