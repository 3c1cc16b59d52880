#include "platform/workbooks/xls_frames.h"

#include "platform/memory/huge_pages.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/workbooks/xls_frame_format.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace platform {

namespace {

namespace xf = xlsframes;

quint32 U32(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

quint16 U16(const char* p) {
    const auto* b = reinterpret_cast<const unsigned char*>(p);
    return quint16(b[0] | b[1] << 8);
}

double F64(const char* p) {
    quint64 bits = 0;
    for (int i = 7; i >= 0; --i)
        bits = bits << 8 | reinterpret_cast<const unsigned char*>(p)[i];
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace

const XlsCellEntry* XlsSheetCells::Find(quint32 row, quint16 col) const {
    if (std::size_t(row) + 1 >= rowStart.size())
        return nullptr;
    const auto first = cells.begin() + rowStart[row];
    const auto last = cells.begin() + rowStart[row + 1];
    // In a row without gaps (the usual sheet) the cell sits at its column.
    if (col < last - first && first[col].col == col)
        return &first[col];
    const auto at = std::lower_bound(first, last, col, [](const XlsCellEntry& e, quint16 c) { return e.col < c; });
    return at != last && at->col == col ? &*at : nullptr;
}

bool XlsFrameReader::Feed(const char* data, qsizetype size) {
    if (refused_ || size < 0)
        return Refuse();
    bytes_ += quint64(size);
    if (bytes_ > xf::kMostStreamBytes)
        return Refuse();
    while (size > 0) {
        if (pending_.isEmpty()) {
            // Whole frames straight from the piece, without a copy.
            if (size >= qsizetype(xf::kHeaderSize)) {
                const quint32 length = U32(data + 1);
                if (length > xf::kMostPayload)
                    return Refuse();
                const qsizetype whole = qsizetype(xf::kHeaderSize) + length;
                if (size >= whole) {
                    if (!Frame(static_cast<unsigned char>(data[0]), data + xf::kHeaderSize, length))
                        return false;
                    data += whole;
                    size -= whole;
                    continue;
                }
            }
        }
        // Completes the cut frame: its header first, then its payload.
        const qsizetype have = pending_.size();
        qsizetype need = qsizetype(xf::kHeaderSize) - have;
        if (have >= qsizetype(xf::kHeaderSize))
            need = qsizetype(xf::kHeaderSize) + U32(pending_.constData() + 1) - have;
        const qsizetype take = std::min(need, size);
        pending_.append(data, take);
        data += take;
        size -= take;
        if (pending_.size() < qsizetype(xf::kHeaderSize))
            continue;
        const quint32 length = U32(pending_.constData() + 1);
        if (length > xf::kMostPayload)
            return Refuse();
        if (pending_.size() == qsizetype(xf::kHeaderSize) + length) {
            if (!Frame(static_cast<unsigned char>(pending_[0]), pending_.constData() + xf::kHeaderSize, length))
                return false;
            pending_.truncate(0);  // keeps its room for the next cut frame
        }
    }
    return true;
}

bool XlsFrameReader::Finish() {
    if (refused_ || !ended_ || !pending_.isEmpty())
        return Refuse();
    return true;
}

bool XlsFrameReader::Refuse() {
    refused_ = true;
    sheets_.clear();
    pending_.clear();
    return false;
}

bool XlsFrameReader::Frame(unsigned char kind, const char* payload, quint32 length) {
    if (ended_)
        return Refuse();  // nothing may follow the end
    switch (kind) {
    case xf::kSheet: return SheetFrame(payload, length);
    case xf::kNumber:
    case xf::kBool:
    case xf::kText:
    case xf::kCut: return CellFrame(kind, payload, length);
    case xf::kEnd:
        if (length != 0)
            return Refuse();
        CloseSheet();
        ended_ = true;
        return true;
    default: break;
    }
    return Refuse();
}

bool XlsFrameReader::SheetFrame(const char* payload, quint32 length) {
    if (length < xf::kSheetPrefixSize || length - xf::kSheetPrefixSize > xf::kMostTextBytes ||
        sheets_.size() >= xf::kMostSheets)
        return Refuse();
    const quint32 rows = U32(payload);
    const quint16 cols = U16(payload + 4);
    const quint8 state = quint8(payload[6]);
    const quint16 unsavedFormula = U16(payload + 7);
    if (rows > xf::kMostRows || cols > xf::kMostCols || (state & ~xf::kSheetStates) != 0 || unsavedFormula > cols)
        return Refuse();
    CloseSheet();
    XlsSheetCells& sheet = sheets_.emplace_back();
    sheet.name = QString::fromUtf8(payload + xf::kSheetPrefixSize, qsizetype(length - xf::kSheetPrefixSize));
    sheet.rows = rows;
    sheet.cols = cols;
    sheet.state = state;
    sheet.unsavedFormula = unsavedFormula;
    // Room for the used range at once, for its cells and as many texts: a
    // large sheet is then not copied as it grows, and its pages are touched
    // once (room never written, as for texts in a sheet of numbers, is
    // address space only). The room is counted against one full sheet for
    // the whole workbook, so a stream that only claims large sheets cannot
    // make it reserve more.
    const quint64 room = std::min<quint64>({quint64(rows) * cols, xf::kMostReservedCells, xf::kMostCells - reserved_});
    sheet.cells.reserve(std::size_t(room));
    AdviseHugePages(sheet.cells.data(), std::size_t(room) * sizeof(XlsCellEntry));
    sheet.texts.reserve(std::size_t(room));
    AdviseHugePages(sheet.texts.data(), std::size_t(room) * sizeof(QString));
    reserved_ += room;
    lastCell_ = 0;
    return true;
}

bool XlsFrameReader::CellFrame(unsigned char kind, const char* payload, quint32 length) {
    if (sheets_.empty() || length < xf::kCellPrefixSize || (kind == xf::kNumber && length != xf::kNumberSize) ||
        (kind == xf::kBool && (length != xf::kBoolSize || quint8(payload[xf::kCellPrefixSize]) > 1)) ||
        (kind == xf::kCut && length != xf::kCellPrefixSize) || ++cells_ > xf::kMostCells)
        return Refuse();
    XlsSheetCells& sheet = sheets_.back();
    const quint32 row = U32(payload);
    const quint16 col = U16(payload + 4);
    // Inside the used range, and after the cell before it: each cell once.
    const quint64 position = quint64(row) * 65536 + col + 1;
    if (row >= sheet.rows || col >= sheet.cols || position <= lastCell_)
        return Refuse();
    lastCell_ = position;
    if (kind == xf::kCut) {
        sheet.cut.emplace_back(row, col);
        return true;
    }
    XlsCellEntry entry;
    entry.col = col;
    if (kind == xf::kNumber) {
        entry.number = F64(payload + xf::kCellPrefixSize);
        if (!xf::IsCellNumber(entry.number))
            return Refuse();
    } else {
        // A boolean is read as its text, as a cell's value converts.
        entry.isText = true;
        entry.text = quint32(sheet.texts.size());
        sheet.texts.push_back(kind == xf::kBool ? BoolText(payload[xf::kCellPrefixSize] != 0)
                                                : QString::fromUtf8(payload + xf::kCellPrefixSize,
                                                                    qsizetype(length - xf::kCellPrefixSize)));
    }
    // Rows that had no cell so far start where this one goes.
    while (sheet.rowStart.size() <= row)
        sheet.rowStart.push_back(quint32(sheet.cells.size()));
    sheet.cells.push_back(entry);
    return true;
}

// The row index gets its closing entry once the sheet's cells are all in.
void XlsFrameReader::CloseSheet() {
    if (!sheets_.empty() && !sheets_.back().cells.empty())
        sheets_.back().rowStart.push_back(quint32(sheets_.back().cells.size()));
}

}  // namespace platform
