#pragma once
// The texts a BIFF8 sheet keeps in its own cell records rather than in the
// shared strings: LABEL, RSTRING, and the STRING record after a formula
// whose result is a text. FreeXL 1.0.6 cuts a LABEL continued into a
// CONTINUE record at its first record (8,221 of 20,000 characters), stops
// a text at a U+0000, and gives no cell at all for an RSTRING or a
// formula's text; over such records it even reads past its buffer, and
// refuses the workbook on some reads and not on others. So the helper
// reads these cells itself, over their CONTINUE records as the shared
// strings are, and FreeXL's copy of the stream has these records retyped
// as one FreeXL passes over (their lengths kept, so nothing moves).
#include "platform/xls_reader_helper/workbook_globals.h"

#include <cstdint>
#include <string>
#include <vector>

namespace xlshelper {

struct CellText {
    std::uint32_t row = 0;
    std::uint16_t col = 0;
    bool whole = true;  // false: the text runs past its records, or a formula lacks its STRING
    std::string text;   // UTF-8
};

// One sheet's text cells by the sheet's name, in row order and left to
// right within a row, one for each cell (the last record of a cell holds).
struct SheetTexts {
    std::string name;
    std::vector<CellText> cells;
    std::vector<std::uint64_t> hidden;  // stream offsets of the records read, and their CONTINUE records
};

// Every sheet's text cells of a BIFF8 workbook, in the globals' order;
// none for an older one. False when a sheet's records end (with the
// stream, or at the next sheet) before its EOF: the stream is cut.
bool ReadCellTexts(StreamBytes stream, const Globals& globals, std::vector<SheetTexts>& sheets);

// The records the sheets' texts were read from, in stream, retyped for
// FreeXL to pass over.
void HideCellTexts(const std::vector<SheetTexts>& sheets, std::span<unsigned char> stream);

}  // namespace xlshelper
