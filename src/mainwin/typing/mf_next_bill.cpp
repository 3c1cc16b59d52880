#include "mainwin/typing/mf_next_bill.h"

#include "document/open_format.h"
#include "history/save_history.h"
#include "mainwin/mf.h"
#include "mainwin/printing/mf_after_print.h"
#include "mainwin/printing/mf_history_snapshot.h"
#include "mainwin/printing/mf_print_bill.h"
#include "mainwin/printing/print_commands_held.h"
#include "platform/grid/flex_grid.h"
#include "platform/program/warn.h"
#include "platform/tell/message_box.h"

#include <QLabel>

#include <exception>

namespace mainwin {
namespace {

// Steps 2 to 4 once the bill is stored: clearing before that would lose a
// bill the history never got.
void StartNextBill(MF& mf) {
    ClearAndRefill(RefillOrder::kDatesFirst);
    // The fills may open nothing, but they run the boxes' own handlers:
    // the window is asked for again.
    if (MainForm() == &mf)
        mf.MSF.at(2)->Model().SetTag(QString());
}

// Step 1: the bill as the boxes hold it, filed whole or not at all.
bool FileBill() {
    try {
        const history::BillRows bill = BillSnapshot();
        return history::SaveHistory(document::Open().Name(), bill).has_value();
    } catch (const std::exception& e) {
        platform::Warn(QStringLiteral("bill not filed: ") + QString::fromUtf8(e.what()));
        return false;
    }
}

}  // namespace

void AddNextBill() {
    MF* mf = MainForm();
    if (mf == nullptr)
        return;
    if (!FileBill()) {
        platform::MsgBox(QString::fromUtf8(kBillNotFiled));
        return;
    }
    StartNextBill(*mf);
}

void AddBillAndPrint() {
    MF* mf = MainForm();
    if (mf == nullptr)
        return;
    RunPrintCommand(*mf, [mf] {
        if (!IsPrintedOrWaiting(PrintBill(true, true)))
            return;
        // The printer choice let events run: the window may be gone.
        if (MainForm() == mf)
            StartNextBill(*mf);
    });
}

}  // namespace mainwin
