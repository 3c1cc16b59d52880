#pragma once
// The label sheet as the label renderer, the preview and label printing
// take it, gathered from the main window once per drawing of a sheet or
// print run: the open format as template, the options, and the label
// tab's numbers.
#include "automation/label_numbers.h"
#include "printing/label_cell.h"
#include "printing/label_sheet_print.h"
#include "printing/label_sheet_layout.h"

#include <QString>

#include <vector>

namespace mainwin {

class MF;

// The open format's boxes, kind by kind in `BoxIndex` order, with their
// rows, own contents, `BoxIndex` and `ForeColor`; the page size, the
// background picture (only while `CK`(1) asks for it) and barcode standard.
printing::LabelTemplate LabelTemplateOfMF(const MF& mf);

// The own contents of every box with each record of page `page` of the
// sheet, into format.recordContents (what it held before goes): each
// record is shown in the boxes as the batch print shows it before its bill
// (`ShowBatchRow`: its cells, then each text box's leave handling with its
// conversion and links) and the contents read. Afterwards every box shows
// exactly what it showed before, the clerk's corrections to the record
// included, and the record number too; no message is shown meanwhile.
// Only where a label takes a text box's own text
// (printing::RecordsShowOwnTexts), and not while a record is being shown.
//
// The labels' automatic numbers count on past the records of the pages
// before, as if those had been printed first. In a print run (printed
// given), only its first page does so: the pages after it count on from
// the numbers kept for the pages printed before them, and the numbers the
// page's labels take are left in printed->page, for the run to keep.
struct LabelPrintNumbers {
    bool countingOn = false;  // a page of the run was numbered before
    std::vector<automation::GivenNumber> page;
};
void GatherLabelPageContents(MF& mf, printing::LabelTemplate& format, printing::LabelCounts counts,
                             qint64 page, LabelPrintNumbers* printed = nullptr);

// `CK`(1), `O2`(3), `TagDir`.
printing::LabelOptions LabelOptionsOfMF(const MF& mf);

// The label tab's boxes and what printing a sheet reads besides: the
// numbers, the separator option and the print offsets.
using LabelSheetSettings = printing::LabelSheetPaper;
LabelSheetSettings LabelSheetSettingsOfMF(const MF& mf);

}  // namespace mainwin
