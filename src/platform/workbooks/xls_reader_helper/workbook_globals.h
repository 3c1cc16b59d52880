#pragma once
// The workbook globals: the records at the head of the workbook stream,
// up to their EOF, that say which sheets there are and where each starts,
// where the shared strings lie, and what the cells need to be read: the
// code page of 8-bit texts (BIFF5), the date system, and which cell
// formats (XF) show a number as a date or a time. A stream that does not
// hold together here is damaged.
#include "platform/workbooks/xls_reader_helper/format_date_kind.h"

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace xlshelper {

// A workbook stream, or a part of one, in memory.
using StreamBytes = std::span<const unsigned char>;

struct SheetEntry {
    std::uint32_t position = 0;  // the stream offset of the sheet's BOF
    bool worksheet = true;       // false: a chart, macro or module sheet, which holds no cells of ours
    bool hidden = false;         // hidden, or hidden so that only a macro shows it again
    std::string name;            // UTF-8
};

struct Globals {
    bool biff8 = false;  // else BIFF5/7: texts are 8-bit in codePage
    bool encrypted = false;
    bool date1904 = false;
    std::uint16_t codePage = 1252;
    std::vector<SheetEntry> sheets;
    std::vector<DateKind> xfDates;  // for each XF record, in order
    // The shared strings: the SST and its CONTINUE records, as [begin, end)
    // of the stream and each record's payload (offset, size). sstEnd 0:
    // there is none.
    std::uint64_t sstBegin = 0;
    std::uint64_t sstEnd = 0;
    std::vector<std::pair<std::uint64_t, std::size_t>> sstRecords;

    // The date kind of cells of XF index xf; a number for an XF the
    // workbook lacks.
    DateKind DateOf(std::uint16_t xf) const { return xf < xfDates.size() ? xfDates[xf] : DateKind::kNumber; }
};

// False when the stream does not start with a BIFF5 or BIFF8 workbook's
// BOF, or a sheet's position lies within the globals, names no BOF inside
// the stream, or another sheet's BOF.
bool WalkGlobals(StreamBytes stream, Globals& globals);

}  // namespace xlshelper
