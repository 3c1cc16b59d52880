// `PrintCalibration`: finding the open format's print offsets. The user
// picks a printer, may print the check figure on it, and types the
// measured distances into `Margin`, which edits the document's offsets (shown
// by `M_X` and `M_Y`); they go to
// the database with the format (`SaveFmtPara`).
#include "mainwin/mf.h"

#include "platform/printing/print_job.h"
#include "printing/check_figure.h"
#include "mainwin/printing/margin.h"
#include "mainwin/printing/sel_printer.h"

namespace mainwin {

void MF::PrintCalibration() {
    // The wide list: printer names are read here before anything prints.
    const QString printer = printing::SelectPrinter(false);
    if (!printer.isEmpty()) printing::PrintCheckFigure(platform::CurrentPrinter());
    // Without a printer, too: offsets measured earlier can still be typed.
    printing::ShowMargin(this);
}

}  // namespace mainwin
