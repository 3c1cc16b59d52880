#pragma once
// The stream in which velmora-xls-reader hands a parsed workbook to the
// program over its standard output. FreeXL reads out of bounds on damaged
// files, so it runs in that helper process only; everything the program
// learns about a workbook passes through this format, which its reader
// (xls_frames.h) takes apart in one pass with every length checked.
//
// Every frame: one kind byte, the payload's length in 4 bytes
// little-endian, the payload. Numbers in payloads are little-endian too.
//   Sheet   rows u32, columns u16 (FreeXL's used range), the name in UTF-8
//   Number  row u32, column u16 (both from 0), the value as an IEEE double
//   Text    row u32, column u16, the text in UTF-8 (dates and times too,
//           in FreeXL's form "2024-05-06")
//   Cut     row u32, column u16: a text cell whose text could not be read
//           whole (its shared string, or its own LABEL, RSTRING or a
//           formula's STRING record, is damaged); no part of it is sent
//   End     empty: the workbook is whole; nothing follows
// Cells follow their sheet's frame, row by row and left to right, and lie
// inside the sheet's used range; empty cells have no frame. Written
// without Qt, so the helper stays small and quick to start.
#include <cstdint>

namespace platform::xlsframes {

enum Kind : unsigned char {
    kSheet = 'S',
    kNumber = 'N',
    kText = 'T',
    kCut = 'C',
    kEnd = 'E',
};

constexpr std::uint32_t kHeaderSize = 5;
constexpr std::uint32_t kCellPrefixSize = 6;     // row u32, column u16
constexpr std::uint32_t kNumberSize = kCellPrefixSize + 8;

// The .xls (BIFF8) limits: a sheet has at most this many rows and columns,
// a workbook at most 65,535 sheets (FreeXL counts them in 16 bits).
constexpr std::uint32_t kMostRows = 65536;
constexpr std::uint32_t kMostCols = 256;
constexpr std::uint32_t kMostSheets = 65535;
// A BIFF8 string holds at most 65,535 UTF-16 units, at most three UTF-8
// bytes each; a sheet name far less.
constexpr std::uint32_t kMostTextBytes = 3 * 65535;
constexpr std::uint32_t kMostPayload = kCellPrefixSize + kMostTextBytes;
// What one workbook may bring in all: as many cells as one full sheet
// holds, and bytes to match. A stream beyond either is refused.
constexpr std::uint64_t kMostCells = std::uint64_t(kMostRows) * kMostCols;
constexpr std::uint64_t kMostStreamBytes = std::uint64_t(512) << 20;
// The reader reserves room for at most this many cells of a sheet ahead,
// from its used range (16 MiB, and 24 MiB for as many texts); a larger
// sheet grows as its cells come.
constexpr std::uint64_t kMostReservedCells = std::uint64_t(1) << 20;

// The helper's exit codes besides 0 (a whole workbook written).
constexpr int kExitUsage = 2;        // not one path argument
constexpr int kExitNotFound = 3;     // no such file, or unreadable
constexpr int kExitNotWorkbook = 4;  // damaged (the helper or FreeXL refused it), or encrypted
constexpr int kExitWriteFailed = 5;  // the program stopped reading

}  // namespace platform::xlsframes
