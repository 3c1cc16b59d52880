// velmora-xls-reader <path>: parses one .xls workbook with FreeXL and
// writes its sheets and cells to standard output in the framed form of
// xls_frame_format.h. It runs in its own process, under the limits the
// program sets, because FreeXL reads out of bounds on damaged workbooks:
// whatever it does here costs the program a message, never itself.
#include "platform/xls_frame_format.h"
#include "platform/xls_reader_helper/compound_file.h"
#include "platform/xls_reader_helper/heap_reserve.h"
#include "platform/xls_reader_helper/shared_strings.h"
#include "platform/xls_reader_helper/workbook_stream.h"

#include <fcntl.h>
#include <freexl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

namespace xf = platform::xlsframes;

// Frames gathered into one large buffer: the pipe then sees few writes.
class FrameWriter {
public:
    FrameWriter() { buffer_.reserve(kFlushAt + xf::kHeaderSize + xf::kMostPayload); }

    void Sheet(std::uint32_t rows, std::uint16_t cols, const char* name) {
        const std::uint32_t length = std::uint32_t(std::strlen(name));
        Header(xf::kSheet, 6 + length);
        U32(rows);
        U16(cols);
        Bytes(name, length);
    }
    void Number(std::uint32_t row, std::uint16_t col, double value) {
        Header(xf::kNumber, xf::kNumberSize);
        U32(row);
        U16(col);
        std::uint64_t bits;
        std::memcpy(&bits, &value, sizeof bits);
        for (int i = 0; i < 8; ++i)
            buffer_.push_back(char(bits >> (8 * i)));
    }
    void Text(std::uint32_t row, std::uint16_t col, const char* text, std::uint32_t length) {
        Header(xf::kText, xf::kCellPrefixSize + length);
        U32(row);
        U16(col);
        Bytes(text, length);
    }
    void Cut(std::uint32_t row, std::uint16_t col) {
        Header(xf::kCut, xf::kCellPrefixSize);
        U32(row);
        U16(col);
    }
    void End() { Header(xf::kEnd, 0); }

    // Hands the buffer to the pipe once it is large; all of it with force.
    bool Flush(bool force) {
        if (!force && buffer_.size() < kFlushAt)
            return true;
        const char* data = buffer_.data();
        std::size_t left = buffer_.size();
        while (left > 0) {
            const ssize_t written = ::write(STDOUT_FILENO, data, left);
            if (written < 0 && errno == EINTR)
                continue;
            if (written <= 0)
                return false;
            data += written;
            left -= std::size_t(written);
        }
        buffer_.clear();
        return true;
    }

private:
    static constexpr std::size_t kFlushAt = std::size_t(1) << 20;

    void Header(xf::Kind kind, std::uint32_t length) {
        buffer_.push_back(char(kind));
        U32(length);
    }
    void U32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            buffer_.push_back(char(v >> (8 * i)));
    }
    void U16(std::uint16_t v) {
        buffer_.push_back(char(v));
        buffer_.push_back(char(v >> 8));
    }
    void Bytes(const char* data, std::size_t length) { buffer_.insert(buffer_.end(), data, data + length); }

    std::vector<char> buffer_;
};

bool IsText(unsigned char type) {
    return type == FREEXL_CELL_TEXT || type == FREEXL_CELL_SST_TEXT || type == FREEXL_CELL_DATE ||
           type == FREEXL_CELL_DATETIME || type == FREEXL_CELL_TIME;
}

// A text cell's frame. In a mended workbook FreeXL gives a shared
// string's marker, and the text is the helper's own. False when the text
// is longer than any .xls cell can hold or names no string of the table:
// the workbook is damaged.
bool WriteText(std::uint32_t row, std::uint16_t col, const FreeXL_CellValue& cell,
               const xlshelper::SharedStringPlan& plan, FrameWriter& out) {
    const char* text = cell.value.text_value;
    std::size_t length = 0;
    if (plan.mend && cell.type == FREEXL_CELL_SST_TEXT) {
        std::uint32_t index = 0;
        if (!xlshelper::MarkerIndex(text, index) || index >= plan.strings.count)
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

// One sheet's frame and its cells. False when a text is damaged
// (WriteText) or the pipe is gone.
bool WriteSheet(const void* handle, unsigned short index, const xlshelper::SharedStringPlan& plan, FrameWriter& out,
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
    FreeXL_CellValue cell;
    for (unsigned int r = 0; r < rows; ++r) {
        for (unsigned short c = 0; c < cols; ++c) {
            if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK)
                continue;
            if (cell.type == FREEXL_CELL_INT) {
                out.Number(r, c, double(cell.value.int_value));
            } else if (cell.type == FREEXL_CELL_DOUBLE) {
                out.Number(r, c, cell.value.double_value);
            } else if (IsText(cell.type) && cell.value.text_value != nullptr) {
                if (!WriteText(r, c, cell, plan, out))
                    return false;
            }
        }
        if (!out.Flush(false)) {
            failure = xf::kExitWriteFailed;
            return false;
        }
    }
    return true;
}

// The shared strings walked, the file read where they and the tables that
// find them lie (not the sheets: a large workbook's strings are a fraction
// of it); a mended workbook for FreeXL where it would misread them. False
// when the table needs mending and cannot be mended.
bool PlanStrings(const char* path, std::uint64_t size, xlshelper::SharedStringPlan& plan) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return true;  // FreeXL says what is wrong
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
    xlshelper::CompoundFile file;
    const bool mend = file.Open(readAt, size) && xlshelper::PlanSharedStrings(file, plan) && plan.mend;
    ::close(fd);
    if (!mend)
        return true;
    std::vector<unsigned char> image = xlshelper::MakeCompoundFile(plan.stream);
    plan.stream = {};
    if (image.empty())
        return false;
    xlshelper::StreamWorkbookImage(path, std::move(image));
    return true;
}

// Room for the parse, and a stream for FreeXL that seeks without system
// calls (both only spare FreeXL time); the shared strings FreeXL would
// misread read by the helper itself.
bool PrepareFor(const char* path, xlshelper::SharedStringPlan& plan) {
    struct stat info {};
    if (::stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return true;
    xlshelper::ReserveHeap(std::uint64_t(info.st_size));
    xlshelper::StreamWorkbook(path);
    return PlanStrings(path, std::uint64_t(info.st_size), plan);
}

int ReadWorkbook(const char* path) {
    xlshelper::SharedStringPlan plan;
    if (!PrepareFor(path, plan))
        return xf::kExitNotWorkbook;
    const void* handle = nullptr;
    const int opened = freexl_open(path, &handle);
    if (opened == FREEXL_FILE_NOT_FOUND)
        return xf::kExitNotFound;
    if (opened != FREEXL_OK)
        return xf::kExitNotWorkbook;
    unsigned int password = FREEXL_BIFF_PLAIN;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &password) == FREEXL_OK &&
        password == FREEXL_BIFF_OBFUSCATED)
        return xf::kExitNotWorkbook;  // encrypted: nothing readable
    unsigned int count = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &count) != FREEXL_OK || count > xf::kMostSheets)
        return xf::kExitNotWorkbook;
    FrameWriter out;
    for (unsigned int i = 0; i < count; ++i) {
        int failure = 0;
        if (!WriteSheet(handle, static_cast<unsigned short>(i), plan, out, failure))
            return failure;
    }
    out.End();
    // The process ends here: freeing FreeXL's parse would only cost time.
    return out.Flush(true) ? 0 : xf::kExitWriteFailed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2)
        return xf::kExitUsage;
    return ReadWorkbook(argv[1]);
}
