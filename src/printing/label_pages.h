#pragma once
// The pages of a label sheet: how many labels a page holds, which page is
// the last, and the page selector `HS1` with its caption `PPS`. The page
// and the last page are kept here rather than read back from the scroll
// bar: a scroll bar lowers its minimum when its maximum falls below it, so
// an empty batch would otherwise show and print page −1.
#include <QString>
#include <QtGlobal>

#include <vector>

namespace printing {

// Labels a page holds for the texts of `TNum`(0) and `TNum`(1): each the
// number its text starts with, to the nearest whole number with halves to
// even and at least 1, multiplied. Rounding each count before multiplying
// keeps the page count equal to the cells a page really fills ("2.5"
// across and "4" down is 8 labels, not 10); a text with no number counts
// as 1.
qint64 LabelsPerPage(const QString& acrossText, const QString& downText);

// The number of batch records from the caption of `R_Num`(0): its leading
// number as a whole number, 0 when there is none.
qint64 LabelRecordCount(const QString& caption);

// The last page, from 0: Int((n + k − 1) ÷ k − 1) for n records and k
// labels a page, that is ⌈n ÷ k⌉ − 1, and −1 when there is no record.
qint64 LastLabelPage(qint64 records, qint64 perPage);

// What `HS1` and `PPS` show. lastPage is −1 for an empty batch; page is
// never below 0, since the preview then still shows page 0's first cell.
struct LabelPageState {
    qint64 page = 0;
    qint64 lastPage = -1;
};

// After the counts or the batch changed: back on page 0.
LabelPageState FirstLabelPage(qint64 records, qint64 perPage);

// `HS1` moved to `value`: the page held within 0 … the last page (0 for an
// empty batch).
LabelPageState WithLabelPage(LabelPageState state, qint64 value);

// `PPS`'s caption: the page from 1, "/", the page count; "1/1" when empty,
// the one page the preview shows and the print buttons print.
QString LabelPageCaption(LabelPageState state);

// `HS1`'s maximum (never below its minimum 0) and whether it is enabled:
// only when there is a second page to go to.
qint64 LabelPageScrollMax(LabelPageState state);
bool LabelPageScrollEnabled(LabelPageState state);

// The pages "当 前 页 开 始 打 印" prints, in order: from the page shown to
// the last page, and at least the page shown, so an empty batch prints
// page 0 with its one label as the preview shows it.
std::vector<qint64> LabelPagesFromCurrent(LabelPageState state);

}  // namespace printing
