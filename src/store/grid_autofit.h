#pragma once
#include "platform/grid/grid_model.h"

namespace store {

class GridTextMeter;

// The room a fitted column leaves beside its widest text, in twips.
inline constexpr double kGridTextMargin = 100;

// `AutoFitGridColumns`: every column from the serial one (FixedCols - 1)
// on gets the width of its widest text in rows fromRow..Rows-1 (rows
// from 0 when there are no data rows), the caption counting too once a
// cell has text, plus 100 twips; a column without text gets 50 twips; no
// column is wider than half the grid (when its width is known). Columns
// left of the serial one get width 0. Texts are measured with form (the
// form's `TextWidth`). With more than 200 rows and showProgress the
// progress window "正在做交易数据表格进行格式设置……" counts the columns.
void AutoFitGridColumns(const GridTextMeter& form, platform::GridModel& grid, int fromRow, bool showProgress);

}  // namespace store
