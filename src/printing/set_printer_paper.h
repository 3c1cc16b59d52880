#pragma once
// `SetPrinterPaper`: makes the current printer use paper of the bill's
// size before a page is drawn. A form of exactly that size, whatever its
// name, is used as it is (a 210 × 297 mm bill prints on the driver's A4);
// otherwise the form of that name is replaced by one of the bill's size.
#include <QString>

namespace printing {

// The form name the bill printing asks for.
QString BillPaperFormName();

// formName comes back as the name of the form used. False only when the
// current printer cannot be reached (nothing changed, no message). A
// printer that refuses the paper keeps its own and printing goes on; the
// user is told once per job.
bool SetPrinterPaper(QString& formName, double widthMm, double heightMm);

}  // namespace printing
