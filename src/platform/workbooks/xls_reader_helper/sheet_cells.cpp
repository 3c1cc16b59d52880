#include "platform/workbooks/xls_reader_helper/sheet_cells.h"

#include "platform/workbooks/xls_reader_helper/biff_records.h"
#include "platform/workbooks/xls_reader_helper/cell_dates.h"
#include "platform/workbooks/xls_reader_helper/code_page.h"

#include <algorithm>
#include <cstring>

namespace xlshelper {

namespace {

using Records = std::vector<std::pair<const unsigned char*, std::size_t>>;

// The cell records, by how their value is read.
enum Kind : std::uint8_t { kNumberCell, kRkCell, kMulRkEntry, kBoolErrCell, kFormulaCell, kSharedText, kOwnText };

// A cell as the walk meets it: its kind << 24 | row << 8 | column, and
// where its value is (the record's offset in the stream, or a MULRK
// entry's). Eight bytes: a sheet whose cells must be sorted keeps one for
// each.
struct CellAt {
    CellAt(Kind kind, std::uint32_t row, std::uint32_t col, std::uint64_t offset)
        : key(std::uint32_t(kind) << 24 | row << 8 | col), at(std::uint32_t(offset)) {}
    std::uint32_t Place() const { return key & 0xFFFFFF; }
    std::uint32_t Row() const { return Place() >> 8; }
    std::uint16_t Col() const { return std::uint16_t(key & 0xFF); }
    Kind Of() const { return Kind(key >> 24); }
    std::uint32_t key;
    std::uint32_t at;
};

constexpr std::size_t kCellHeader = 6;  // row, column, XF

// The shortest payload of each cell record.
std::size_t LeastLength(std::uint16_t type) {
    switch (type) {
    case kNumber: return 14;
    case kRk: return 10;
    case kBoolErr: return 8;
    case kFormula: return 20;
    case kLabelSst: return 10;
    case kLabel:
    case kRString: return kCellHeader;
    default: break;
    }
    return 0;
}

Kind KindOf(std::uint16_t type) {
    switch (type) {
    case kNumber: return kNumberCell;
    case kRk: return kRkCell;
    case kBoolErr: return kBoolErrCell;
    case kFormula: return kFormulaCell;
    case kLabelSst: return kSharedText;
    default: break;
    }
    return kOwnText;
}

// Calls visit(CellAt) for every cell of the sheet's records from its BOF
// to its EOF, in the order of the records; a chart's BOF .. EOF within it
// is passed over, and the walk never reaches end. Returns 0, or
// kExitNotWorkbook (see WriteSheetCells); after, when given, is set to
// the offset past the EOF.
template <class Visit>
int WalkCells(StreamBytes stream, std::uint64_t bof, std::uint64_t end, Visit&& visit,
              std::uint64_t* after = nullptr) {
    int depth = 0;
    for (std::uint64_t at = bof; at + 4 <= stream.size() && at < end;) {
        const std::uint16_t type = U16(stream.data() + at);
        const std::size_t length = U16(stream.data() + at + 2);
        if (at + 4 + length > stream.size())
            break;
        const unsigned char* p = stream.data() + at + 4;
        if (type == kBof) {
            ++depth;
        } else if (type == kEof) {
            if (--depth <= 0) {
                if (after != nullptr)
                    *after = at + 4 + length;
                return 0;
            }
        } else if (depth == 1 && type == kMulRk) {
            // row, first column, an XF and an RK value for each column, the last column
            if (length < 12 || (length - 6) % 6 != 0)
                return xf::kExitNotWorkbook;
            const std::uint32_t first = U16(p + 2);
            const std::uint32_t count = std::uint32_t((length - 6) / 6);
            if (U16(p + length - 2) + 1u != first + count || first + count > xf::kMostCols)
                return xf::kExitNotWorkbook;
            for (std::uint32_t i = 0; i < count; ++i)
                visit(CellAt(kMulRkEntry, U16(p), first + i, at + 8 + 6 * i));
        } else if (const std::size_t least = depth == 1 ? LeastLength(type) : 0; least != 0) {
            if (length < least || U16(p + 2) >= xf::kMostCols)
                return xf::kExitNotWorkbook;
            visit(CellAt(KindOf(type), U16(p), U16(p + 2), at));
        }
        at += 4 + length;
    }
    return xf::kExitNotWorkbook;  // cut before its EOF
}

// An RK value: a 30-bit integer or the top of a double, perhaps in
// hundredths.
double RkValue(std::uint32_t rk) {
    double value;
    if ((rk & 0x02) != 0) {
        value = double(std::int32_t(rk) >> 2);
    } else {
        const std::uint64_t bits = std::uint64_t(rk & 0xFFFFFFFCu) << 32;
        std::memcpy(&value, &bits, sizeof value);
    }
    return (rk & 0x01) != 0 ? value / 100 : value;
}

double F64(const unsigned char* p) {
    std::uint64_t bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | p[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// Whether the formula record at `at` carries no result: its writer saved
// none (xlwt), or its result is an empty text.
bool EmptyFormula(StreamBytes stream, std::uint32_t at) {
    const unsigned char* p = stream.data() + at + 4;
    return U16(p + 12) == 0xFFFF && p[6] == 3;
}

// Whether the sheet's records end before the sheet does: bytes other than
// padding lie between its EOF (ending at after) and end. A damaged record
// length can make the walk meet an EOF inside the sheet's records.
bool EndsEarly(StreamBytes stream, std::uint64_t after, std::uint64_t end) {
    const auto rest = stream.subspan(std::min<std::uint64_t>(after, end), end - std::min<std::uint64_t>(after, end));
    return std::any_of(rest.begin(), rest.end(), [](unsigned char byte) { return byte != 0; });
}

// The records that may stand between a formula and its STRING.
bool BelongsToFormula(std::uint16_t type) {
    return type == kSharedFormula || type == kArray || type == kTable || type == kContinue;
}

class SheetWriter {
public:
    SheetWriter(StreamBytes stream, const Globals& globals, const SharedStrings& strings, FrameWriter& out)
        : stream_(stream), globals_(globals), strings_(strings), out_(out) {}

    // The cell's frame, if it has one; false when it names a string the
    // table lacks.
    bool Write(const CellAt& cell) {
        const std::uint32_t row = cell.Row();
        const std::uint16_t col = cell.Col();
        const unsigned char* p = stream_.data() + cell.at + 4;  // the payload (a MULRK entry: its XF)
        switch (cell.Of()) {
        case kNumberCell: Number(row, col, U16(p + 4), F64(p + 6)); break;
        case kRkCell: Number(row, col, U16(p + 4), RkValue(U32(p + 6))); break;
        case kMulRkEntry: Number(row, col, U16(p - 4), RkValue(U32(p - 2))); break;
        case kBoolErrCell:
            if (p[7] == 0)  // else an error value
                out_.Bool(row, col, p[6] != 0);
            break;
        case kFormulaCell: Formula(row, col, cell.at); break;
        case kSharedText: {
            const std::uint32_t index = U32(p + 6);
            if (index >= strings_.count)
                return false;
            if (index < strings_.texts.size())
                Text(row, col, strings_.texts[index]);
            else
                out_.Cut(row, col);
            break;
        }
        case kOwnText: OwnText(row, col, cell.at, kCellHeader); break;
        }
        return true;
    }

private:
    void Text(std::uint32_t row, std::uint16_t col, const std::string& text) {
        out_.Text(row, col, text.data(), std::uint32_t(text.size()));
    }

    void Number(std::uint32_t row, std::uint16_t col, std::uint16_t format, double value) {
        if (!xf::IsCellNumber(value))
            return;  // an empty cell, as an error value is
        const DateKind kind = globals_.DateOf(format);
        if (kind == DateKind::kNumber || !IsDateValue(value, globals_.date1904))
            out_.Number(row, col, value);
        else
            Text(row, col, DateText(value, kind, globals_.date1904));
    }

    // A formula's cached result: a number in bytes 6 to 13, unless bytes
    // 12 and 13 are 0xFFFF; then byte 6 says: 0 a text in the STRING
    // record after it, 1 a boolean (byte 8), 2 an error, 3 an empty text.
    void Formula(std::uint32_t row, std::uint16_t col, std::uint32_t at) {
        const unsigned char* p = stream_.data() + at + 4;
        if (U16(p + 12) != 0xFFFF) {
            Number(row, col, U16(p + 4), F64(p + 6));
            return;
        }
        if (p[6] == 1) {
            out_.Bool(row, col, p[8] != 0);
        } else if (p[6] == 0) {
            std::uint64_t next = at + 4 + U16(stream_.data() + at + 2);
            while (next + 4 <= stream_.size() && BelongsToFormula(U16(stream_.data() + next)))
                next += 4 + U16(stream_.data() + next + 2);
            if (next + 4 <= stream_.size() && U16(stream_.data() + next) == kString &&
                next + 4 + U16(stream_.data() + next + 2) <= stream_.size())
                OwnText(row, col, std::uint32_t(next), 0);
            else
                out_.Cut(row, col);  // the text is lost
        }
    }

    // The text that starts skip bytes into the payload of the record at
    // `at` (LABEL, RSTRING, STRING), running on into the CONTINUE records
    // after it; a text that runs past its records is cut.
    void OwnText(std::uint32_t row, std::uint16_t col, std::uint32_t at, std::size_t skip) {
        const std::size_t length = U16(stream_.data() + at + 2);
        const unsigned char* p = stream_.data() + at + 4 + skip;
        if (length < skip + 2) {
            out_.Cut(row, col);
            return;
        }
        if (!globals_.biff8) {  // a count of 8-bit characters in the code page
            const std::size_t count = U16(p);
            if (skip + 2 + count > length) {
                out_.Cut(row, col);
                return;
            }
            std::string text;
            AppendCodePageText(text, p + 2, count, globals_.codePage);
            Text(row, col, text);
            return;
        }
        Records records{{p, length - skip}};
        for (std::uint64_t next = at + 4 + length; next + 4 <= stream_.size();) {
            const std::size_t piece = U16(stream_.data() + next + 2);
            if (U16(stream_.data() + next) != kContinue || next + 4 + piece > stream_.size())
                break;
            records.emplace_back(stream_.data() + next + 4, piece);
            next += 4 + piece;
        }
        std::vector<std::string> texts;
        if (ParseSharedStrings(records, 1, texts))
            Text(row, col, texts.front());
        else
            out_.Cut(row, col);
    }

    StreamBytes stream_;
    const Globals& globals_;
    const SharedStrings& strings_;
    FrameWriter& out_;
};

}  // namespace

int WriteSheetCells(StreamBytes stream, const Globals& globals, const SharedStrings& strings,
                    const SheetEntry& sheet, std::uint64_t end, FrameWriter& out) {
    // First the used range, and whether the cells come in order, once
    // each; a sheet of no cell records has no used range.
    // Also whether any formula carries a result, and the first that does not.
    std::uint32_t rows = 0, cols = 0, last = 0;
    std::size_t count = 0;
    bool ordered = true;
    bool resultSaved = false;
    std::uint16_t unsavedFormula = 0;
    std::uint64_t after = end;
    if (const int failure = WalkCells(
            stream, sheet.position, end,
            [&](const CellAt& cell) {
                rows = std::max(rows, cell.Row() + 1);
                cols = std::max(cols, std::uint32_t(cell.Col()) + 1);
                ordered = ordered && (count == 0 || cell.Place() > last);
                ++count;
                last = cell.Place();
                if (cell.Of() != kFormulaCell)
                    return;
                if (!EmptyFormula(stream, cell.at))
                    resultSaved = true;
                else if (unsavedFormula == 0)
                    unsavedFormula = std::uint16_t(cell.Col() + 1);
            },
            &after);
        failure != 0)
        return failure;
    const unsigned char state = (sheet.hidden ? xf::kSheetHidden : 0) |
                                (EndsEarly(stream, after, end) ? xf::kSheetEndsEarly : 0);
    out.Sheet(rows, std::uint16_t(cols), state, resultSaved ? 0 : unsavedFormula, sheet.name.c_str());
    SheetWriter writer(stream, globals, strings, out);
    int failure = 0;
    const auto write = [&](const CellAt& cell) {
        if (failure != 0 || out.Overflow() != 0)
            return;
        if (!writer.Write(cell))
            failure = xf::kExitNotWorkbook;
        else if (!out.Flush(false))
            failure = xf::kExitWriteFailed;
    };
    if (ordered) {
        WalkCells(stream, sheet.position, end, write);
    } else {
        // The cells sorted by place, the last record of a cell after the
        // others (records lie in stream order): only it is written.
        std::vector<CellAt> cells;
        cells.reserve(count);
        WalkCells(stream, sheet.position, end, [&](const CellAt& cell) { cells.push_back(cell); });
        std::sort(cells.begin(), cells.end(), [](const CellAt& a, const CellAt& b) {
            return a.Place() != b.Place() ? a.Place() < b.Place() : a.at < b.at;
        });
        for (std::size_t i = 0; i < cells.size(); ++i)
            if (i + 1 == cells.size() || cells[i + 1].Place() != cells[i].Place())
                write(cells[i]);
    }
    return failure;
}

}  // namespace xlshelper
