#pragma once
// The format list grid of `FmtList` and its search, on the plain grid
// model: loading the formats, marking the open one, finding the next row
// that holds a keyword. Shared with the web catalogue window.
#include "platform/grid/grid_model.h"

#include <QString>

namespace exchange {

// Columns of the format list grid.
enum FmtListColumn : int { kFmtColID, kFmtColSerial, kFmtColChosen, kFmtColName, kFmtColWidth, kFmtColHeight };
inline const QString kChosenMark = QStringLiteral("√");
constexpr qint32 kOpenFormatRowColor = 0x0000FF;  // red, &HBBGGRR
constexpr qint32 kFormatRowColor = 0x000000;

// `LoadFmtListGrid`: one row per format (its `WholeFormatRow`), by name;
// the open format's row marked "√", made current and, with markCurrent,
// red.
void LoadFmtListGrid(platform::GridModel& grid, const QString& openFormat, bool markCurrent);

// `SelectCurrentFormatRow`: the open format's row gets fore colour color.
void SelectCurrentFormatRow(platform::GridModel& grid, const QString& openFormat, qint32 color);

// The "√" on the current row alone.
void MarkChosenRow(platform::GridModel& grid);

// `FindKeywordInGrid`: the next data row after the current one (wrapping
// round, the current row last) with a cell from firstCol to lastCol that
// holds keyword (letter case counts) becomes the top and current row. An
// empty keyword is told "请先输入关键词！"; no match changes nothing.
void FindKeywordInGrid(platform::GridModel& grid, const QString& keyword, int firstCol, int lastCol);
inline const QString kEnterKeywordFirst = QStringLiteral("请先输入关键词！");

}  // namespace exchange
