#pragma once
// One .xls workbook read into frames, all by the helper itself: the
// compound file walked through its tables and the workbook stream taken
// out whole, the globals, the shared strings, then each worksheet's cells
// (sheet_cells.h). Every read is checked against the bytes there are, and
// every record is walked once per pass, so time and memory follow the
// file's length, never what its records claim.
#include "platform/workbooks/xls_reader_helper/frame_writer.h"

namespace xlshelper {

// The helper's exit code for the workbook at path (0: its frames written
// whole, through End).
int ReadWorkbook(const char* path, FrameWriter& out);

}  // namespace xlshelper
