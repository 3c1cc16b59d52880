#pragma once
// The catalogue grid of "可供下载的格式模板" on the plain grid model: the
// rows of `网站格式` by category and name, with the hidden keys the
// downloads need.
#include "platform/grid/grid_model.h"

namespace exchange {

enum WebFmtColumn : int {
    kWebColID,      // hidden key
    kWebColFPath,   // hidden: the format file on the server
    kWebColPPath,   // hidden: the preview picture on the server
    kWebColSerial,  // "序号"
    kWebColChosen,  // "√" on the current row
    kWebColClas,    // "类别"
    kWebColName,    // "格式名称"
    kWebColDate,    // "更新日期", yyyy.mm.dd
};

// `FmtDown.LoadWebFmtList` without the preview: header, rows, fitted
// columns, the tick column centred.
void LoadWebFmtList(platform::GridModel& grid);

// The "√" on the current row alone.
void MarkChosenWebRow(platform::GridModel& grid);

// True when the current row is a data row.
bool OnWebDataRow(const platform::GridModel& grid);

}  // namespace exchange
