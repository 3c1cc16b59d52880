#pragma once
// One .xls workbook read into frames: the compound file and the workbook
// globals walked by the helper itself, anything damaged there refused
// before FreeXL sees a byte of it; the shared strings and the sheets' own
// text cells read by the helper; FreeXL given a sound copy of the workbook
// stream, in a compound file of the helper's making, for everything else.
#include "platform/xls_reader_helper/frame_writer.h"

namespace xlshelper {

// The helper's exit code for the workbook at path (0: its frames written
// whole, through End). With release, FreeXL's parse is freed before the
// return, for a caller that goes on to read another workbook.
int ReadWorkbook(const char* path, FrameWriter& out, bool release);

}  // namespace xlshelper
