/*
 * Numbers the records of one batch print through an object that lives as long as the batch:
 * NumberRecord follows the showing of each record, and the destructor leaves the boxes with the
 * next numbers.
 */
#include "mainwin/printing/mf_batch_numbers.h"

#include "batch/record_columns.h"
#include "mainwin/mf.h"
#include "mainwin/printing/mf_print_bill.h"
#include "mainwin/run_alone.h"
#include "platform/grid/flex_grid.h"

#include <exception>

namespace mainwin {
namespace {

automation::RecordNumbering NumberingOf(const MF& mf) {
    const platform::GridModel& grid = mf.MSF.at(1)->Model();
    // The lambda holds the grid by reference, so the grid must live as long as the lambda can be
    // called.
    return automation::RecordNumbering([&grid](int index) { return batch::RecordsFeedBox(grid, index); });
}

}  // namespace

BatchNumbers::BatchNumbers(MF& mf) : mf_(mf), generation_(mf.FmtGeneration), numbering_(NumberingOf(mf)) {}

BatchNumbers::~BatchNumbers() {
    if (mf_.FmtGeneration == generation_)
        RunAlone("ShowNextNumbers", [this] { numbering_.ShowNextNumbers(); });
}

bool BatchNumbers::NumberRecord() {
    try {
        numbering_.NumberShownRecord();
        return true;
    } catch (const std::exception& e) {
        TellPrintFailed(QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace mainwin
