#include "mainwin/history/mf_history_restore.h"

#include "automation/auto_fill.h"
#include "automation/box_values.h"
#include "automation/open_text_boxes.h"
#include "boxes/box_param_grid.h"
#include "document/open_format.h"
#include "history/history_bills.h"
#include "mainwin/mf.h"
#include "mainwin/printing/mf_job_follow.h"
#include "mainwin/printing/mf_print_bill.h"
#include "mainwin/run_alone.h"
#include "platform/grid/flex_grid.h"
#include "platform/printing/print_job.h"
#include "mainwin/printing/sel_printer.h"
#include "store/order_pair.h"
#include "store/progress.h"

#include <QLabel>
#include <QTabWidget>

#include <algorithm>
#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace mainwin {
namespace {

// The stored rows of the bill, or none when they cannot be read: its boxes
// are then emptied, and a reprint goes on with the next bill.
QHash<qint64, QString> StoredBill(const QString& fmt, qint64 bill) {
    try {
        return history::ReadBill(fmt, bill);
    } catch (const std::exception&) {
        return {};
    }
}

// Every text, check and picture box gets the value stored under its
// identity; a box the bill did not fill is emptied. Values are matched by
// identity only: a box added since the bill was filed stays empty, and a
// value of a box deleted since finds no box.
void PutBillIntoBoxes(const QHash<qint64, QString>& bill) {
    const document::OpenFormat& open = document::Open();
    if (!open.Rows())
        return;
    automation::ForEachOpenValueBox([&](int index, qint32) {
        try {
            automation::SetOpenBoxValue(index, bill.value(automation::OpenBoxID(*open.Rows(), index)));
        } catch (const std::exception&) {
        }
    });
}

// The bill now in the boxes as a print job of its own, not filed. A bill
// that could not be drawn whole is thrown away rather than ended: half a
// bill spoils the pre-printed form. `PrintBill` has told the user why; a
// job the printer would not take is told here. A job CUPS took joins
// jobs, to be followed to its end.
void ReprintBill(std::vector<platform::CupsJobIdentity>& jobs) {
    platform::PrintJob& job = platform::CurrentPrinter();
    if (PrintBill(false, false) == PrintOutcome::kPrinted) {
        if (!job.EndDoc())
            TellPrintFailed(job.LastError());
        else if (job.CupsJobId() > 0)
            jobs.push_back(job.CupsJob());
    } else if (job.IsJobOpen())
        job.AbortDoc();
}

// The bill number in the hidden column 0 of a grid row; none for a row
// that names no bill (a caption, a row left empty).
std::optional<qint64> BillOfRow(const platform::GridModel& grid, int row) {
    bool ok = false;
    const qint64 bill = grid.TextMatrix(row, 0).trimmed().toLongLong(&ok);
    if (!ok || bill <= 0)
        return std::nullopt;
    return bill;
}

// The selected data rows, from Row to RowSel in either order, without the
// fixed rows a press on a header may leave selected; empty (first > last)
// when the selection holds no data row.
std::pair<int, int> SelectedDataRows(const platform::GridModel& grid) {
    int lastRow = grid.RowSel();
    int firstRow = grid.Row();
    store::OrderPair(lastRow, firstRow);
    return {std::max(firstRow, grid.FixedRows()), std::min(lastRow, grid.Rows() - 1)};
}

bool RangeNamesABill(const platform::GridModel& grid, int firstRow, int lastRow) {
    for (int row = firstRow; row <= lastRow; ++row)
        if (BillOfRow(grid, row))
            return true;
    return false;
}

}  // namespace

void RestoreHistoryRows(MF& mf) {
    const platform::GridModel& grid = mf.MSF.at(2)->Model();
    if (grid.FixedRows() >= grid.Rows())
        return;
    // A selection that names no bill would only empty the boxes: what the
    // user typed stays, and the page does not change.
    const auto [firstRow, lastRow] = SelectedDataRows(grid);
    if (firstRow > lastRow || !RangeNamesABill(grid, firstRow, lastRow))
        return;
    mf.SST->setCurrentIndex(0);
    const bool reprint = firstRow < lastRow;
    if (reprint && printing::SelectPrinter(true).isEmpty()) {
        store::CloseProgress();
        return;
    }
    store::ShowProgress(QStringLiteral("正在打印..."), lastRow - firstRow + 1, 0);
    const QString fmt = document::Open().Name();
    // The progress window lets events run between bills: a grid emptied or
    // another format opened meanwhile ends the run.
    const quint64 generation = mf.FmtGeneration;
    std::vector<platform::CupsJobIdentity> jobs;
    for (int row = firstRow; row <= lastRow && row < grid.Rows() && mf.FmtGeneration == generation; ++row) {
        // A row without a bill number is passed over: there is nothing to
        // put back or print for it.
        if (const std::optional<qint64> bill = BillOfRow(grid, row)) {
            PutBillIntoBoxes(StoredBill(fmt, *bill));
            if (reprint)
                ReprintBill(jobs);
        }
        store::StepProgress(1, QStringLiteral("pages"));
    }
    store::CloseProgress();
    // The boxes show the last bill printed again, but under the next
    // number: a bill typed over it is a new bill, not that one once more.
    if (reprint && mf.FmtGeneration == generation)
        RunAlone("FillAutoNumbers", [] { automation::FillAutoNumbers(); });
    FollowReprintJobs(jobs);
}

}  // namespace mainwin
