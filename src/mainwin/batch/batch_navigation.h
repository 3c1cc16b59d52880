#pragma once
// Stepping through the records of the batch grid (`BatchGrid`, `MF.MSF`(1)):
// one record at a time is shown in the input boxes of the open format.
// Which column feeds which box is the batch room's (batch/record_columns.h).
#include <QtGlobal>

class QLabel;
class QScrollBar;
class QWidget;

namespace platform {
class GridModel;
}

namespace batch {

// The controls of the main window the navigator writes; all owned there.
// The records go into the open format's boxes, through the document.
struct BatchNav {
    QScrollBar* hs = nullptr;         // `MF.HS`: Value the record shown, Max the count
    QLabel* recordCount = nullptr;    // `MF.R_Num`(0)
    QLabel* recordShown = nullptr;    // `MF.R_Num`(1)
    QWidget* printAll = nullptr;      // `MF.COM`(1)
};

// `ShowBatchRow`: the record in grid row row into the boxes. Nothing at all
// for a row outside the records. Kind by kind (text, check, picture), in
// `BoxIndex` order, a box takes the cell of the first column whose row-0
// cell reads as its index, through `SetCtlValue` (automation/box_values.h),
// unless that column is
// empty (50 twips or narrower); a text box with a column then gets the
// main window's leave-box handling (`MF.TT_LostFocus`, installed through
// automation::SetLeaveTextBox) at once, written or not, before any later
// box. Finally `MF.R_Num`(1) shows row - 1.
//
// One record at a time: a call made while a record is being shown (from a
// message box a box's leave handling opened) does nothing, and the scroll
// bar is disabled meanwhile, which stops its auto-repeat; the caller takes
// a step asked for then once ShowBatchRow returned (see MF::HS_Change).
void ShowBatchRow(const platform::GridModel& grid, qint32 row, const BatchNav& nav);

// Whether ShowBatchRow is running.
bool ShowingBatchRow();

// `ResetBatchNav`: back to the first record after the grid changed (import,
// rows deleted, batch cleared): it is shown, the scroll bar runs 1 .. the
// record count (1 for none), the counters show count and 1, and the scroll
// bar and the print-all button are enabled only for 2 or more records.
// Setting the scroll bar runs its change handler as the user's move would.
void ResetBatchNav(const platform::GridModel& grid, const BatchNav& nav);

}  // namespace batch
