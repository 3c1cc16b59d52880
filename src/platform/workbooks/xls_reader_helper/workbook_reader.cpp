/*
 * Turns one .xls file into frames and reports the outcome as an exit code. The workbook stream is
 * first copied whole into one buffer, which must outlive the later steps, since they work on a
 * view of it. The globals come next, then the shared strings, because writing a sheet's cells
 * takes both. The first failure returns its code at once, so End is reached only after each
 * worksheet has succeeded.
 */
#include "platform/workbooks/xls_reader_helper/workbook_reader.h"

#include "platform/memory/heap_reserve.h"
#include "platform/workbooks/xls_reader_helper/compound_file.h"
#include "platform/workbooks/xls_reader_helper/shared_strings.h"
#include "platform/workbooks/xls_reader_helper/sheet_cells.h"
#include "platform/workbooks/xls_reader_helper/workbook_globals.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>
#include <memory>

namespace xlshelper {

namespace {

// The workbook stream: its bytes are read straight into place, never
// zeroed first.
struct Stream {
    std::unique_ptr<unsigned char[]> bytes;
    std::size_t size = 0;
};

// The workbook stream of the file at path, read once the compound file's
// tables hold together. Returns the exit code.
int ReadStream(const char* path, Stream& stream) {
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return xf::kExitNotFound;
    struct stat info {};
    // A read-only open succeeds on a directory too, so anything but a regular file is turned away
    // here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return xf::kExitNotFound;
    }
    ReserveHeap(std::uint64_t(info.st_size));
    // pread may give fewer bytes than asked, so the loop goes on from done until the range is
    // full. End of file (0) or an error other than EINTR fails the whole read.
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
    // Cells are found by their offsets in the stream, kept in 32 bits.
    bool read = file.Open(readAt, std::uint64_t(info.st_size)) &&
                file.StreamSize() <= std::numeric_limits<std::uint32_t>::max();
    if (read) {
        stream.size = std::size_t(file.StreamSize());
        stream.bytes = std::make_unique_for_overwrite<unsigned char[]>(stream.size);
        read = file.ReadStream(stream.bytes.get());
    }
    ::close(fd);
    return read ? 0 : xf::kExitNotWorkbook;
}

}  // namespace

int ReadWorkbook(const char* path, FrameWriter& out) {
    Stream read;
    if (const int failure = ReadStream(path, read); failure != 0)
        return failure;
    const StreamBytes stream(read.bytes.get(), read.size);
    Globals globals;
    // Every workbook has a sheet; an encrypted one has nothing readable.
    if (!WalkGlobals(stream, globals) || globals.encrypted || globals.sheets.empty() ||
        globals.sheets.size() > xf::kMostSheets)
        return xf::kExitNotWorkbook;
    SharedStrings strings;
    if (!ReadSharedStrings(stream, globals, strings))
        return xf::kExitTooManyStrings;
    // Chart and macro sheets count here too, so a worksheet's range also stops at their start.
    std::vector<std::uint64_t> starts;
    for (const SheetEntry& sheet : globals.sheets)
        starts.push_back(sheet.position);
    std::sort(starts.begin(), starts.end());
    for (const SheetEntry& sheet : globals.sheets) {
        if (!sheet.worksheet)
            continue;
        // The first start beyond this sheet's own ends it: with starts 500, 900 and 2000, the
        // sheet at 900 ends at 2000, and the one at 2000 at the stream's end.
        const auto next = std::upper_bound(starts.begin(), starts.end(), std::uint64_t(sheet.position));
        const std::uint64_t end = next == starts.end() ? stream.size() : *next;
        if (const int failure = WriteSheetCells(stream, globals, strings, sheet, end, out); failure != 0)
            return failure;
        if (out.Overflow() != 0)
            return out.Overflow();
    }
    // Overflow is asked once more before the final flush, whose failure has its own code.
    out.End();
    if (out.Overflow() != 0)
        return out.Overflow();
    return out.Flush(true) ? 0 : xf::kExitWriteFailed;
}

}  // namespace xlshelper
