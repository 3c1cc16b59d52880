#pragma once
// The workbook globals: the records at the head of the workbook stream,
// up to their EOF, that say which sheets there are, where each starts and
// where the shared strings lie. Walked by the helper before FreeXL sees
// the workbook; a stream that does not hold together here is damaged.
#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace xlshelper {

// A workbook stream, or a part of one, in memory.
using StreamBytes = std::span<const unsigned char>;

struct SheetEntry {
    std::uint64_t positionField = 0;  // offset of the BOUNDSHEET's position in the stream
    std::uint32_t position = 0;       // the stream offset of the sheet's BOF
    std::string name;                 // UTF-8; filled in BIFF8 workbooks only
};

struct Globals {
    bool biff8 = false;
    std::vector<SheetEntry> sheets;
    // The shared strings: the SST and its CONTINUE records, as [begin, end)
    // of the stream and each record's payload (offset, size). sstEnd 0:
    // there is none.
    std::uint64_t sstBegin = 0;
    std::uint64_t sstEnd = 0;
    std::vector<std::pair<std::uint64_t, std::size_t>> sstRecords;
};

// False when the stream does not start with a workbook's BOF, or a sheet's
// position lies within the globals, names no BOF inside the stream, or
// another sheet's BOF.
bool WalkGlobals(StreamBytes stream, Globals& globals);

}  // namespace xlshelper
