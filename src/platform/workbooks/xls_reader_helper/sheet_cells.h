#pragma once
// One worksheet's cells, read from its records and written as frames, as
// the records say: NUMBER, RK and MULRK numbers (a date or a time where
// the cell's format shows one), BOOLERR booleans, shared strings
// (LABELSST), texts of the sheet's own LABEL and RSTRING records, and the
// cached results of formulas (a number, a text in the STRING record that
// follows, a boolean). An error value, an empty formula result or a number
// no sheet shows (an infinity, a NaN) is a cell without a value: it has
// no frame but counts toward the used range.
// The sheet's frame also says whether the workbook hides the sheet,
// whether its records end before the sheet does (an EOF met where the
// walk went astray at a damaged record length, records still following),
// and the first formula's column when none carries a saved result.
// Where records name a cell twice, the last holds. DIMENSION is never
// read: the used range is that of the cells, and nothing is set aside for
// a sheet before its cells are met. Memory: none for a sheet whose cells
// come in order (as every spreadsheet program writes them), eight bytes
// a cell for one whose cells do not.
#include "platform/workbooks/xls_reader_helper/frame_writer.h"
#include "platform/workbooks/xls_reader_helper/shared_strings.h"
#include "platform/workbooks/xls_reader_helper/workbook_globals.h"

namespace xlshelper {

// The sheet whose BOF is at sheet.position, its records ending at its EOF
// and never past end (the next sheet's BOF, or the stream's end). Returns
// 0 when its frames are written; kExitNotWorkbook when its records end
// before its EOF, a cell record is too short for its fields or names a
// column past the .xls limit, or a shared string the table lacks;
// kExitWriteFailed when the pipe is gone. A bound the frames would pass
// is the writer's Overflow.
int WriteSheetCells(StreamBytes stream, const Globals& globals, const SharedStrings& strings,
                    const SheetEntry& sheet, std::uint64_t end, FrameWriter& out);

}  // namespace xlshelper
