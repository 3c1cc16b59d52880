/*
 * Hands the popup-menu form the callbacks behind four canvas menu items and supplies the one that
 * refills cipher boxes; installing them touches no bill, as the work runs when an item is chosen.
 */
#include "mainwin/designer/mf_canvas_menu.h"

#include "automation/auto_fill.h"
#include "automation/box_data_type.h"
#include "automation/cipher_text.h"
#include "automation/open_text_boxes.h"
#include "designer/next_bill_commands.h"
#include "mainwin/designer/popup_menu_form.h"
#include "mainwin/typing/mf_next_bill.h"
#include "mainwin/run_alone.h"

namespace mainwin {

void AutoCreatePSD() {
    automation::ForEachOpenTextBox([](int index, qint32 row, boxes::BoxParamGrid& grid) {
        // The constant is widened to double rather than the stored type cut to an integer, which
        // would let a fractional type match.
        if (automation::StoredTypeOfRow(grid, row) == double(automation::kCipherZone))
            automation::SetOpenBoxText(index, automation::MakeCipherText());
    });
}

// A failing fill (the database busy) must not end the program from inside
// the menu's event.
void InstallCanvasMenuCommands() {
    designer::SetNextBillCommands({.addBill = AddNextBill, .addBillAndPrint = AddBillAndPrint});
    // These lambdas capture nothing, so the installed commands hold no pointer to a window that
    // may have closed since.
    designer::SetAutoGetDateCommand([] { RunAlone("AutoFillBoxes", automation::AutoFillBoxes); });
    designer::SetAutoCreatePSDCommand([] { RunAlone("AutoCreatePSD", AutoCreatePSD); });
}

}  // namespace mainwin
