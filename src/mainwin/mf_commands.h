#pragma once
// The command buttons of the main window's tabs by name: each value is the
// button's index in `MF::COM` and what `MF::COM_Click` receives from the
// button, from the menu items "打印当前单据" and "打印所有单据" and from Enter
// in the keyword boxes. The indexes between them are free: a click on one
// does nothing.
#include <QtGlobal>

namespace mainwin {

enum Command : qint16 {
    // Tab 0, the bill.
    kPrintBill = 0,          // "打印当前显示的单据。": printer choice, print, history
    kPrintAllRecords = 1,    // "全部打印": every batch record as one bill
    kPageSize = 2,           // "设置" in "单据尺寸": the page size dialog
    kPrintCalibration = 36,  // "重新设置横向和纵向页边距。": the check figure, then the margins
    // Tab 1, the batch data.
    kSearchBatch = 3,       // "查找": the keyword in `KW1` over the batch grid
    kShowBatchRecord = 4,   // "打印当前记录": the grid's current record into the boxes
    kExportBatch = 5,       // "导出": the batch grid to an XLS or CSV file
    kImportBatch = 10,      // "导入": a workbook or CSV file, then its column mapping
    kDeleteBatchRows = 11,  // "删除": the selected batch records, after a question
    kClearBatch = 12,       // "清空": every batch record, after a question
    // Tab 2, the print history.
    kReprintHistory = 20,      // "再次打印": the selected bill into the boxes, or several printed again
    kDeleteHistoryRows = 21,   // "删除": the selected history rows
    kDeleteAllHistory = 22,    // "全部删除": the open format's whole history
    kExportHistory = 23,       // "导出": the history grid to an XLS or CSV file
    kSearchHistory = 24,       // "查找": the keyword in `KWord` over the history grid
    kShowAllHistory = 25,      // "显示全部": the whole history, not only its latest bills
    kHistoryStatistics = 26,   // "统计": the statistics window
    kHistoryColumnOrder = 27,  // "列顺序": the column-order dialog
};

}  // namespace mainwin
