#include "platform/xls_reader_helper/cell_texts.h"

#include "platform/xls_reader_helper/biff_records.h"
#include "platform/xls_reader_helper/shared_strings.h"

#include <algorithm>
#include <utility>

namespace xlshelper {

namespace {

using Records = std::vector<std::pair<const unsigned char*, std::size_t>>;

constexpr std::size_t kCellHeader = 6;      // row, column, XF
constexpr std::size_t kFormulaHeader = 20;  // the cell, its result, options, a reserved word

// A stream's records one after another, from a sheet's BOF; stops at a
// record cut by the stream's end.
class RecordWalk {
public:
    RecordWalk(StreamBytes stream, std::uint64_t at, std::uint64_t end)
        : stream_(stream), at_(at), end_(end) {}
    bool Next() {
        if (started_)
            at_ += 4 + length_;
        started_ = true;
        if (at_ + 4 > stream_.size() || at_ >= end_)
            return false;
        type_ = U16(stream_.data() + at_);
        length_ = U16(stream_.data() + at_ + 2);
        return at_ + 4 + length_ <= stream_.size();
    }
    std::uint16_t Type() const { return type_; }
    std::uint64_t Offset() const { return at_; }
    const unsigned char* Payload() const { return stream_.data() + at_ + 4; }
    std::size_t Length() const { return length_; }
    // The CONTINUE records right after this one, their payloads onto records.
    void TakeContinues(Records& records) {
        for (std::uint64_t next = at_ + 4 + length_; next + 4 <= stream_.size();) {
            const std::size_t length = U16(stream_.data() + next + 2);
            if (U16(stream_.data() + next) != kContinue || next + 4 + length > stream_.size())
                return;
            records.emplace_back(stream_.data() + next + 4, length);
            next += 4 + length;
        }
    }

private:
    StreamBytes stream_;
    std::uint64_t at_;
    std::uint64_t end_;
    std::uint16_t type_ = 0;
    std::size_t length_ = 0;
    bool started_ = false;
};

// The text that starts `skip` bytes into the walk's record and may run on
// into the CONTINUE records after it.
CellText ReadText(RecordWalk& walk, std::size_t skip, std::uint32_t row, std::uint16_t col) {
    CellText cell{row, col, false, {}};
    if (walk.Length() < skip)
        return cell;
    Records records{{walk.Payload() + skip, walk.Length() - skip}};
    walk.TakeContinues(records);
    std::vector<std::string> texts;
    ParseSharedStrings(records, 1, &texts);
    if (texts.size() == 1) {
        cell.whole = true;
        cell.text = std::move(texts.front());
    }
    return cell;
}

// A formula whose cached result is a text: that text follows in a STRING
// record (an empty text has none, and is no text cell).
bool HasTextResult(const unsigned char* payload, std::size_t length) {
    return length >= kFormulaHeader && payload[6] == 0 && payload[12] == 0xFF && payload[13] == 0xFF;
}

// The records that may stand between a formula and its STRING.
bool BelongsToFormula(std::uint16_t type) {
    return type == kSharedFormula || type == kArray || type == kTable;
}

// A sheet's records from its BOF to its EOF, and never past the next
// sheet's BOF (so no record is walked twice); a chart's BOF .. EOF within
// it is passed over.
bool SheetCells(StreamBytes stream, std::uint64_t bof, std::uint64_t end, SheetTexts& sheet) {
    std::vector<CellText> cells;
    bool ended = false;
    bool hiding = false;  // the record before was ours, and its CONTINUE records are
    RecordWalk walk(stream, bof, end);
    int depth = 0;
    bool pending = false;  // a formula waits for its STRING
    std::uint32_t pendingRow = 0;
    std::uint16_t pendingCol = 0;
    while (walk.Next()) {
        const std::uint16_t type = walk.Type();
        if (type == kBof) {
            ++depth;
            continue;
        }
        if (type == kEof && --depth <= 0) {
            ended = true;
            break;
        }
        if (depth != 1)
            continue;
        const unsigned char* p = walk.Payload();
        if (type == kContinue) {
            if (hiding)
                sheet.hidden.push_back(walk.Offset());
            continue;
        }
        hiding = type == kLabel || type == kRString || type == kString ||
                 (type == kFormula && HasTextResult(p, walk.Length()));
        if (hiding)
            sheet.hidden.push_back(walk.Offset());
        if (pending && type == kString) {
            cells.push_back(ReadText(walk, 0, pendingRow, pendingCol));
            pending = false;
            continue;
        }
        if (pending && !BelongsToFormula(type)) {
            cells.push_back({pendingRow, pendingCol, false, {}});
            pending = false;
        }
        if ((type == kLabel || type == kRString) && walk.Length() >= kCellHeader) {
            cells.push_back(ReadText(walk, kCellHeader, U16(p), U16(p + 2)));
        } else if (type == kFormula && HasTextResult(p, walk.Length())) {
            pending = true;
            pendingRow = U16(p);
            pendingCol = U16(p + 2);
        }
    }
    if (pending)
        cells.push_back({pendingRow, pendingCol, false, {}});
    // The last record of a cell holds, as in FreeXL's own table.
    std::stable_sort(cells.begin(), cells.end(), [](const CellText& a, const CellText& b) {
        return std::pair(a.row, a.col) < std::pair(b.row, b.col);
    });
    for (std::size_t i = 0; i < cells.size(); ++i)
        if (i + 1 == cells.size() || cells[i + 1].row != cells[i].row || cells[i + 1].col != cells[i].col)
            sheet.cells.push_back(std::move(cells[i]));
    return ended;
}

}  // namespace

void HideCellTexts(const std::vector<SheetTexts>& sheets, std::span<unsigned char> stream) {
    for (const SheetTexts& sheet : sheets)
        for (const std::uint64_t at : sheet.hidden) {
            stream[std::size_t(at)] = static_cast<unsigned char>(kOurs);
            stream[std::size_t(at) + 1] = static_cast<unsigned char>(kOurs >> 8);
        }
}

bool ReadCellTexts(StreamBytes stream, const Globals& globals, std::vector<SheetTexts>& sheets) {
    sheets.clear();
    if (!globals.biff8)
        return true;
    std::vector<std::uint64_t> starts;
    for (const SheetEntry& sheet : globals.sheets)
        starts.push_back(sheet.position);
    std::sort(starts.begin(), starts.end());
    for (const SheetEntry& sheet : globals.sheets) {
        const auto next = std::upper_bound(starts.begin(), starts.end(), std::uint64_t(sheet.position));
        sheets.push_back({sheet.name, {}, {}});
        if (!SheetCells(stream, sheet.position, next == starts.end() ? stream.size() : *next, sheets.back()))
            return false;
    }
    return true;
}

}  // namespace xlshelper
