#pragma once
// The table-of-lines tool ("生成表格"): the entries of its dialog read and
// checked, and the lines of the table in millimetres of the page.
#include <QString>

#include <array>
#include <variant>
#include <vector>

namespace designer {

// The dialog's entries as typed: x0, y0 (top-left corner), x1, y1
// (bottom-right corner), rows, columns.
using TableEntries = std::array<QString, 6>;

// What opens in the dialog each time.
TableEntries DefaultTableEntries();

struct TableSpec {
    double x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    int rows = 0, cols = 0;
};

// The entries as a table, or the message the user sees instead. Corners
// must be numbers within a line end's limit; rows and columns whole numbers of at least 1 (and not
// beyond what a kind of box can hold): a count of 0 would divide by zero
// and a fraction would stop the table short of its corner.
std::variant<TableSpec, QString> ReadTableEntries(const TableEntries& entries);

// rows + 1 horizontal and cols + 1 vertical lines.
int TableLineCount(const TableSpec& table);

struct MmLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

// The horizontal lines top down, then the vertical ones left to right,
// from the first corner towards the second.
std::vector<MmLine> TableLines(const TableSpec& table);

}  // namespace designer
