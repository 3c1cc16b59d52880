#pragma once
// The workbook's shared strings: the SST record and the CONTINUE records
// after it, read whole. A string runs over into as many CONTINUE records
// as it needs, its characters starting again with an option byte in each;
// its formatting runs may cross records too.
#include "platform/workbooks/xls_reader_helper/workbook_globals.h"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace xlshelper {

struct SharedStrings {
    std::uint32_t count = 0;         // the strings the table declares
    std::vector<std::string> texts;  // UTF-8: the first texts.size() of them, each whole
};

// The table of the whole workbook stream, its globals walked. False when
// the table declares more strings than a workbook may bring
// (xlsframes::kMostStrings); a workbook without one has none.
bool ReadSharedStrings(StreamBytes stream, const Globals& globals, SharedStrings& strings);

// The records of a table, their payloads in order (the SST's first, after
// its two counts), parsed into texts, at most count of them. True when all
// count strings were there whole.
bool ParseSharedStrings(const std::vector<std::pair<const unsigned char*, std::size_t>>& records,
                        std::uint32_t count, std::vector<std::string>& texts);

}  // namespace xlshelper
