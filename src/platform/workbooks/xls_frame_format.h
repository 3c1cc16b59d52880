#pragma once
// The stream in which velmora-xls-reader hands a parsed workbook to the
// program over its standard output. Workbooks come from outside, so they
// are parsed in that helper process only, under its limits; everything
// the program learns about a workbook passes through this format, which
// its reader (xls_frames.h) takes apart in one pass with every length
// checked.
//
// Every frame: one kind byte, the payload's length in 4 bytes
// little-endian, the payload. Numbers in payloads are little-endian too.
//   Sheet   rows u32, columns u16 (the used range: up to the last row and
//           column that a cell record names), its state u8 (SheetState
//           bits), u16 the column (from 1) of its first formula when none
//           of its formulas carries a saved result, else 0; the name in
//           UTF-8
//   Number  row u32, column u16 (both from 0), the value as an IEEE double,
//           finite (IsCellNumber)
//   Bool    row u32, column u16, the value: one byte, 0 or 1
//   Text    row u32, column u16, the text in UTF-8 (dates and times too,
//           in the form "2024-05-06", "2024-05-06 13:45:00", "13:45:00")
//   Cut     row u32, column u16: a text cell whose text could not be read
//           whole (its shared string, or its own LABEL, RSTRING or a
//           formula's STRING record, is damaged); no part of it is sent
//   End     empty: the workbook is whole; nothing follows
// Cells follow their sheet's frame, row by row and left to right, and lie
// inside the sheet's used range; empty cells, error values (#DIV/0! and
// the like) and empty formula results have no frame. Written
// without Qt, so the helper stays small and quick to start.
#include <cmath>
#include <cstdint>

namespace platform::xlsframes {

enum Kind : unsigned char {
    kSheet = 'S',
    kNumber = 'N',
    kBool = 'B',
    kText = 'T',
    kCut = 'C',
    kEnd = 'E',
};

constexpr std::uint32_t kHeaderSize = 5;
constexpr std::uint32_t kCellPrefixSize = 6;     // row u32, column u16
constexpr std::uint32_t kSheetPrefixSize = 9;    // rows, columns, state, formula column

// What the workbook says of a sheet beside its cells.
enum SheetState : unsigned char {
    kSheetHidden = 0x01,  // hidden in the workbook's window
    // Its records end before the sheet does, at a record whose length is
    // damaged: the rows after its last cell are lost.
    kSheetEndsEarly = 0x02,
    kSheetStates = kSheetHidden | kSheetEndsEarly,
};
constexpr std::uint32_t kNumberSize = kCellPrefixSize + 8;
constexpr std::uint32_t kBoolSize = kCellPrefixSize + 1;

// Whether a number may stand in a Number frame. No sheet shows an
// infinity or a NaN, yet a record may hold one (LibreOffice writes
// -1.7976931348623157E308 as -inf): the helper reads such a cell as empty,
// as it does an error value, and the program refuses a frame that holds one.
inline bool IsCellNumber(double value) { return std::isfinite(value); }

// The .xls (BIFF8) limits: a sheet has at most this many rows and columns,
// a workbook at most 65,535 sheets.
constexpr std::uint32_t kMostRows = 65536;
constexpr std::uint32_t kMostCols = 256;
constexpr std::uint32_t kMostSheets = 65535;
// A BIFF8 string holds at most 65,535 UTF-16 units, at most three UTF-8
// bytes each; a sheet name far less.
constexpr std::uint32_t kMostTextBytes = 3 * 65535;
constexpr std::uint32_t kMostPayload = kCellPrefixSize + kMostTextBytes;
// What one workbook may bring in all: as many cells as one full sheet
// holds, and bytes to match; and as many different texts in its shared
// strings. A stream beyond either is refused; the helper stops short of
// them and says which it would pass (its exit codes below).
constexpr std::uint64_t kMostCells = std::uint64_t(kMostRows) * kMostCols;
constexpr std::uint64_t kMostStreamBytes = std::uint64_t(512) << 20;
constexpr std::uint32_t kMostStrings = 1024 * 1024;
// The reader reserves room for at most this many cells of a sheet ahead,
// from its used range (16 MiB, and 24 MiB for as many texts); a larger
// sheet grows as its cells come.
constexpr std::uint64_t kMostReservedCells = std::uint64_t(1) << 20;

// The helper's exit codes besides 0 (a whole workbook written).
constexpr int kExitUsage = 2;        // not one path argument
constexpr int kExitNotFound = 3;     // no such file, or unreadable
constexpr int kExitNotWorkbook = 4;  // damaged, encrypted, or no BIFF5/BIFF8 workbook
constexpr int kExitWriteFailed = 5;  // the program stopped reading
constexpr int kExitTooManyCells = 6;    // a whole workbook, with more than kMostCells cells
constexpr int kExitTooManyStrings = 7;  // a whole workbook, with more than kMostStrings shared strings
constexpr int kExitTooManyBytes = 8;    // a whole workbook, whose frames pass kMostStreamBytes

}  // namespace platform::xlsframes
