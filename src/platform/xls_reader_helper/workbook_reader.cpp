#include "platform/xls_reader_helper/workbook_reader.h"

#include "platform/xls_reader_helper/cell_texts.h"
#include "platform/xls_reader_helper/compound_file.h"
#include "platform/xls_reader_helper/heap_reserve.h"
#include "platform/xls_reader_helper/shared_strings.h"
#include "platform/xls_reader_helper/workbook_globals.h"
#include "platform/xls_reader_helper/workbook_stream.h"

#include <fcntl.h>
#include <freexl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <span>


namespace xlshelper {

namespace {

// What the helper read itself, for FreeXL's sheets to be written with.
struct OwnReading {
    SharedStringPlan plan;
    std::vector<SheetTexts> texts;
    std::vector<bool> written;  // for each of texts: its cells went out
};

bool IsText(unsigned char type) {
    return type == FREEXL_CELL_TEXT || type == FREEXL_CELL_SST_TEXT || type == FREEXL_CELL_DATE ||
           type == FREEXL_CELL_DATETIME || type == FREEXL_CELL_TIME;
}

// A text of ours, whole, or the cell named as cut.
void WriteOwnText(std::uint32_t row, std::uint16_t col, const CellText& cell, FrameWriter& out) {
    if (cell.whole)
        out.Text(row, col, cell.text.data(), std::uint32_t(cell.text.size()));
    else
        out.Cut(row, col);
}

// A text cell's frame. In a mended workbook FreeXL gives a shared
// string's marker, and the text is the helper's own. False when the text
// is longer than any .xls cell can hold or names no string of the table:
// the workbook is damaged.
bool WriteText(std::uint32_t row, std::uint16_t col, const FreeXL_CellValue& cell, const SharedStringPlan& plan,
               FrameWriter& out) {
    const char* text = cell.value.text_value;
    std::size_t length = 0;
    if (plan.mend && cell.type == FREEXL_CELL_SST_TEXT) {
        std::uint32_t index = 0;
        if (!MarkerIndex(text, index) || index >= plan.strings.count)
            return false;
        if (index >= plan.strings.texts.size()) {
            out.Cut(row, col);
            return true;
        }
        text = plan.strings.texts[index].data();
        length = plan.strings.texts[index].size();
    } else {
        length = std::strlen(text);
    }
    if (length > xf::kMostTextBytes)
        return false;
    out.Text(row, col, text, std::uint32_t(length));
    return true;
}

// The helper's own text cells of FreeXL's sheet index, named so: the
// sheet at the same place when FreeXL lists as many sheets as the globals
// do, else the one of that name; null when there is none. The sheet is
// marked as written.
const std::vector<CellText>* OwnCells(OwnReading& own, unsigned int count, unsigned short index, const char* name) {
    std::size_t at = index;
    if (count != own.texts.size())
        for (at = 0; at < own.texts.size() && own.texts[at].name != name;)
            ++at;
    if (at >= own.texts.size())
        return nullptr;
    own.written[at] = true;
    return &own.texts[at].cells;
}

// FreeXL's cell at (r, c) into its frame. False when its text is damaged.
bool WriteCell(const void* handle, std::uint32_t r, std::uint16_t c, const SharedStringPlan& plan, FrameWriter& out) {
    FreeXL_CellValue cell;
    if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
        return true;
    if (cell.type == FREEXL_CELL_INT)
        out.Number(r, c, double(cell.value.int_value));
    else if (cell.type == FREEXL_CELL_DOUBLE)
        out.Number(r, c, cell.value.double_value);
    else if (IsText(cell.type) && cell.value.text_value != nullptr)
        return WriteText(r, c, cell, plan, out);
    return true;
}

// One sheet's frame and its cells, the helper's own texts in place of
// FreeXL's cells. False when a text is damaged (WriteText), one of ours
// lies outside the sheet's used range, or the pipe is gone.
bool WriteSheet(const void* handle, unsigned int count, unsigned short index, OwnReading& own, FrameWriter& out,
                int& failure) {
    failure = xf::kExitNotWorkbook;
    const char* name = nullptr;
    if (freexl_get_worksheet_name(handle, index, &name) != FREEXL_OK || name == nullptr ||
        std::strlen(name) > xf::kMostTextBytes)
        return false;
    unsigned int rows = 0;
    unsigned short cols = 0;
    if (freexl_select_active_worksheet(handle, index) != FREEXL_OK ||
        freexl_worksheet_dimensions(handle, &rows, &cols) != FREEXL_OK || rows > xf::kMostRows ||
        cols > xf::kMostCols)
        return false;
    out.Sheet(rows, cols, name);
    const std::vector<CellText>* ours = OwnCells(own, count, index, name);
    std::size_t next = 0;  // our next cell: both go row by row
    for (std::uint32_t r = 0; r < rows; ++r) {
        for (std::uint16_t c = 0; c < cols; ++c) {
            if (ours != nullptr && next < ours->size() && (*ours)[next].row == r && (*ours)[next].col == c)
                WriteOwnText(r, c, (*ours)[next++], out);
            else if (!WriteCell(handle, r, c, own.plan, out))
                return false;
        }
        if (!out.Flush(false)) {
            failure = xf::kExitWriteFailed;
            return false;
        }
    }
    return ours == nullptr || next == ours->size();
}

// FreeXL's copy of the file at path: a compound file of our making, the
// workbook stream read straight into its place (stream). The file's own
// compound file is walked first, through its tables only: the stream is
// read when they hold together. Returns the exit code.
int ReadImage(const char* path, std::vector<unsigned char>& image, std::span<unsigned char>& stream) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return xf::kExitNotFound;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return xf::kExitNotFound;
    }
    ReserveHeap(std::uint64_t(info.st_size));
    const auto readAt = [fd](std::uint64_t offset, std::size_t bytes, unsigned char* out) {
        std::size_t done = 0;
        while (done < bytes) {
            const ssize_t got = ::pread(fd, out + done, bytes - done, off_t(offset + done));
            if (got < 0 && errno == EINTR)
                continue;
            if (got <= 0)
                return false;
            done += std::size_t(got);
        }
        return true;
    };
    CompoundFile file;
    bool read = file.Open(readAt, std::uint64_t(info.st_size));
    const std::size_t at = read ? LayCompoundFile(file.StreamSize(), image) : 0;
    read = at != 0 && file.ReadStream(image.data() + at);
    ::close(fd);
    if (read)
        stream = std::span(image).subspan(at, std::size_t(file.StreamSize()));
    return read ? 0 : xf::kExitNotWorkbook;
}

// Our own reading of the stream, and FreeXL's copy of it (mended where
// FreeXL would misread the shared strings) streamed in place of path.
int PrepareFor(const char* path, OwnReading& own) {
    std::vector<unsigned char> image;
    std::span<unsigned char> stream;
    if (const int failure = ReadImage(path, image, stream); failure != 0)
        return failure;
    Globals globals;
    if (!WalkGlobals(stream, globals) || !ReadCellTexts(stream, globals, own.texts))
        return xf::kExitNotWorkbook;
    own.written.assign(own.texts.size(), false);
    HideCellTexts(own.texts, stream);
    if (!PlanSharedStrings(stream, globals, own.plan))
        return xf::kExitNotWorkbook;
    if (own.plan.mend) {
        image = MakeCompoundFile(own.plan.stream);
        own.plan.stream = {};
        if (image.empty())
            return xf::kExitNotWorkbook;
    }
    StreamWorkbookImage(path, std::move(image));
    return 0;
}

// FreeXL's parse written out; the exit code.
int WriteWorkbook(const void* handle, OwnReading& own, FrameWriter& out) {
    unsigned int password = FREEXL_BIFF_PLAIN;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED)
        return xf::kExitNotWorkbook;  // encrypted: nothing readable
    unsigned int count = 0;
    // Every workbook has a sheet: none is a stream FreeXL found nothing in.
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count == 0 ||
        count > xf::kMostSheets)
        return xf::kExitNotWorkbook;
    for (unsigned int i = 0; i < count; ++i) {
        int failure = 0;
        if (!WriteSheet(handle, count, static_cast<unsigned short>(i), own, out, failure))
            return failure;
    }
    // Texts of a sheet FreeXL did not list would be lost without a word.
    for (std::size_t i = 0; i < own.texts.size(); ++i)
        if (!own.written[i] && !own.texts[i].cells.empty())
            return xf::kExitNotWorkbook;
    out.End();
    return out.Flush(true) ? 0 : xf::kExitWriteFailed;
}

}  // namespace

int ReadWorkbook(const char* path, FrameWriter& out, bool release) {
    OwnReading own;
    if (const int failure = PrepareFor(path, own); failure != 0)
        return failure;
    const void* handle = nullptr;
    int result = xf::kExitNotWorkbook;
    if (freexl_open(path, &handle) == FREEXL_OK)
        result = WriteWorkbook(handle, own, out);
    if (release) {
        if (handle != nullptr)
            freexl_close(handle);
        StreamWorkbookImage(nullptr, {});
    }
    return result;
}

}  // namespace xlshelper
