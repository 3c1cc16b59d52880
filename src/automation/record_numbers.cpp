/*
 * Gives the records of a batch their automatic numbers on top of those that bills and labels
 * already carry. The constructor notes the boxes and their starting texts; Take then remembers
 * what it gave, so later numbers count on from earlier ones. Numbering and skipping both advance
 * that memory and must therefore follow record order.
 */
#include "automation/record_numbers.h"

#include "automation/box_data_type.h"
#include "automation/increment_number_text.h"
#include "automation/leave_text_box.h"
#include "automation/next_auto_number.h"
#include "automation/open_text_boxes.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "document/open_format.h"
#include "platform/runtime/vb_runtime.h"

namespace automation {

QString RecordNumbers::Take(const QString& shown) {
    // A number without a trailing digit run has no successor: it comes back
    // alike from FirstFreeAutoNumber, and such numbers cannot differ.
    std::optional<QString> next;
    // given_ covers numbers of this run that no bill carries yet: if 0007 was taken and the next
    // record still shows it, counting starts at 0008.
    if (!shown.isEmpty() && !given_.contains(shown) && !AutoNumberTaken(format_, id_, shown))
        next = shown;
    else if (last_)
        next = FirstFreeAutoNumber(format_, id_, IncrementNumberText(*last_));
    else
        next = NextAutoNumber(format_, id_);
    // No bill to count on from, but labels carry the number shown.
    if (!next && !shown.isEmpty() && !last_)
        next = FirstFreeAutoNumber(format_, id_, shown);
    if (!next)
        return shown;
    given_.insert(*next);
    last_ = std::move(next);
    return *last_;
}

RecordNumbering::RecordNumbering(const std::function<bool(int index)>& fedByBatch) {
    const QString format = document::Open().Name();
    ForEachOpenTextBox([&](int index, qint32 row, boxes::BoxParamGrid& grid) {
        const qint32 id = platform::CLng(grid.TextMatrix(row, boxes::kColID));
        if (TypeCodeOfRow(grid, row) == kAutoNumber && boxes::IsSavedBoxID(id) && !fedByBatch(index))
            boxes_.push_back({index, OpenBoxText(index), RecordNumbers(format, id)});
    });
}

namespace {

// The box shows number, left as the user leaves it when that changed it.
void ShowNumber(int index, const std::function<QString(const QString& shown)>& number) {
    if (!IsOpenBox(index))
        return;
    const QString before = OpenBoxText(index);
    const QString shown = number(before);
    if (shown == before)
        return;
    SetOpenBoxText(index, shown);
    // Must follow the write, since the conversion and links work on the new content.
    LeaveTextBox(index);
}

}  // namespace

void RecordNumbering::NumberShownRecord() {
    for (NumberBox& number : boxes_)
        ShowNumber(number.index, [&](const QString& shown) {
            QString taken = number.numbers.Take(shown);
            // Recorded even when the box already showed this number, because ShowNumber compares
            // only afterwards.
            if (!taken.isEmpty()) shownNumbers_.push_back({number.numbers.Format(), number.numbers.Id(), taken});
            return taken;
        });
}

void RecordNumbering::ShowNextNumbers() {
    for (NumberBox& number : boxes_)
        ShowNumber(number.index, [&](const QString&) {
            // A fresh RecordNumbers forgets the run, so a number taken but never filed or printed
            // is offered again.
            return RecordNumbers(number.numbers.Format(), number.numbers.Id()).Take(number.shown);
        });
}

void RecordNumbering::SkipRecords(qint64 records) {
    // Feeding back the last number, which given_ holds, makes Take move on: after 0007, three
    // records take 0008, 0009 and 0010 if these are free.
    for (NumberBox& number : boxes_)
        for (qint64 record = 0; record < records; ++record)
            number.numbers.Take(number.numbers.Last().value_or(number.shown));
}

}  // namespace automation
