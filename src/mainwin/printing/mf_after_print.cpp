#include "mainwin/printing/mf_after_print.h"

#include "automation/auto_fill.h"
#include "automation/jump_to_next_page.h"
#include "mainwin/designer/popup_menu_form.h"
#include "mainwin/mf.h"
#include "mainwin/run_alone.h"
#include "platform/grid/flex_grid.h"
#include "platform/program/warn.h"

#include <QAction>
#include <QLabel>

namespace mainwin {
namespace {

// Step 5. The printed bill is on paper already: a group that cannot be
// listed must not keep the bill from being cleared as the user asked.
bool JumpAfterPrint(const QString& format) {
    try {
        return JumpToNextPage(format);
    } catch (const std::exception& e) {
        platform::Warn(QStringLiteral("next page of %1 not found: %2").arg(format, QString::fromUtf8(e.what())));
        return true;
    }
}

}  // namespace

void ClearAndRefill(RefillOrder order) {
    RunAlone("mClearCtl_Click", [] { designer::MenuForm().mClearCtl_Click(); });
    if (order == RefillOrder::kNumbersFirst) {
        RunAlone("FillAutoNumberBoxes", automation::FillAutoNumberBoxes);
        RunAlone("AutoFillBoxes", automation::AutoFillBoxes);
    } else {
        RunAlone("AutoFillBoxes", automation::AutoFillBoxes);
        RunAlone("FillAutoNumberBoxes", automation::FillAutoNumberBoxes);
    }
    RunAlone("FillCipherBoxes", automation::FillCipherBoxes);
}

bool JumpToNextPage(const QString& format) {
    return automation::JumpToNextPage(format, TheMF().mPagesAutoJump->isChecked(),
                                      [](const QString& name) { OpenFmt(QString(name), false); });
}

void AfterBillPrinted() {
    TheMF().MSF.at(2)->Model().SetTag(QString());
    const bool noLaterPage = JumpAfterPrint(TheMF().LFMT.at(0)->text());
    // Opening a page lets other events run: the window may be gone.
    const MF* mf = MainForm();
    if (mf && noLaterPage && mf->mClearAfterPrint->isChecked())
        ClearAndRefill(RefillOrder::kNumbersFirst);  // step 6
}

}  // namespace mainwin
