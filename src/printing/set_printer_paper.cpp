#include "printing/set_printer_paper.h"

#include "platform/tell/warning_box.h"
#include "platform/printing/paper_forms.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "platform/program/warn.h"

namespace printing {
namespace {

// Step 5: the form of the size, added under formName when none exists.
int FindOrAddForm(const QString& printer, qint32 width, qint32 height, QString& formName) {
    QString found;
    int position = platform::FindPaperForm(printer, width, height, &found);
    if (position < 0) {
        platform::AddPaperForm(width, height, formName);
        position = platform::FindPaperForm(printer, width, height, &found);
    } else {
        formName = found;
    }
    return position;
}

// Step 7: a page is set up for every bill, so the refusal is told once
// per job, not once per page.
// The printer refused the size itself (its PPD has no such paper, or a
// PDF page cannot be that large): that, not a permission, is told.
void UseForm(platform::PrintJob& printer, const platform::PaperForm& form) {
    if (printer.SetPaperSize(form.pageSize)) return;
    platform::Warn(printer.LastError());
    if (printer.PaperRefusalReported()) return;
    printer.SetPaperRefusalReported();
    platform::WarningBox(QStringLiteral("设置错误！"), printer.LastError());
}

}  // namespace

QString BillPaperFormName() { return QStringLiteral("Korvane格式"); }

bool SetPrinterPaper(QString& formName, double widthMm, double heightMm) {
    platform::PrintJob& printer = platform::CurrentPrinter();
    const qint32 width = platform::ThousandthsOfMm(widthMm);
    const qint32 height = platform::ThousandthsOfMm(heightMm);
    QString reason;
    if (!platform::IsPrinterReachable(printer.DeviceName(), &reason)) return false;
    const int position = FindOrAddForm(printer.DeviceName(), width, height, formName);
    // A size no paper can have finds no form: the paper stays as it was.
    if (position > 0)
        UseForm(printer, platform::PaperFormsOf(printer.DeviceName()).at(position - 1));
    return true;
}

}  // namespace printing
