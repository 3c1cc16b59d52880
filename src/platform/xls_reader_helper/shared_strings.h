#pragma once
// The workbook's shared strings (its SST record and the CONTINUE records
// after it), read by the helper itself where FreeXL would misread them.
//
// FreeXL 1.0.6 (Debian 12's libfreexl1 1.0.6-2) reads a string that runs
// over into a CONTINUE record only when its rest fits in that one record:
// a longer text (about 8 KB and up: 20,000 ASCII or 10,000 CJK characters)
// is refused as no workbook, or filled with whatever follows FreeXL's
// record buffer in memory and cut at its first zero byte, which changes
// with the process's address layout from run to run. It also refuses an
// empty string, cuts a text at a U+0000 and mis-skips formatting runs that
// cross a record after such a string. So the helper walks the table first;
// where FreeXL would misread any string, FreeXL gets a mended workbook
// whose table holds only short markers (the index of each string, in
// decimal) and the helper puts the texts it read itself in their place.
#include "platform/xls_reader_helper/workbook_globals.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace xlshelper {

struct SharedStrings {
    std::uint32_t count = 0;         // the strings the table declares
    std::vector<std::string> texts;  // UTF-8: the first texts.size() of them, each whole
};

// What the helper does about the table before FreeXL opens the workbook.
struct SharedStringPlan {
    // True when FreeXL is to read a mended workbook (stream) and the texts
    // are in strings; false when FreeXL reads the workbook as it is.
    bool mend = false;
    SharedStrings strings;
    std::vector<unsigned char> stream;
};

// The plan for the whole workbook stream, its globals walked. False only
// when the table needs mending and cannot be mended (a sheet would move
// beyond the stream's reach); a workbook without shared strings, or whose
// table FreeXL reads right, gives mend false.
bool PlanSharedStrings(StreamBytes stream, const Globals& globals, SharedStringPlan& plan);

// The records of the table, their payloads in order (the SST's first,
// after its two counts); parses them into strings. Returns whether FreeXL
// would read every string of them as written; texts is filled only when
// given.
bool ParseSharedStrings(const std::vector<std::pair<const unsigned char*, std::size_t>>& records,
                        std::uint32_t count, std::vector<std::string>* texts);

// The index a marker text names; false when text is no marker.
bool MarkerIndex(const char* text, std::uint32_t& index);

}  // namespace xlshelper
