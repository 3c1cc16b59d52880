#include "platform/xls_reader_helper/workbook_stream.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>

namespace xlshelper {

namespace {

// The file is read this much at a time into the stream's window; FreeXL's
// sectors then mostly come from memory.
constexpr std::int64_t kWindowBytes = std::int64_t(1) << 20;

const char*& StreamedPath() {
    static const char* path = nullptr;
    return path;
}

std::vector<unsigned char>& StreamedImage() {
    static std::vector<unsigned char> image;
    return image;
}

// The file, the stream's own position in it and a window of its bytes. A
// seek past the end is allowed and reads nothing there, as with the file
// itself.
struct Cursor {
    explicit Cursor(int file) : fd(file) {}
    int fd;
    std::int64_t at = 0;
    std::unique_ptr<char[]> window = std::make_unique_for_overwrite<char[]>(std::size_t(kWindowBytes));
    std::int64_t windowAt = 0;
    std::int64_t windowBytes = 0;  // none yet
    char sector[512];              // glibc's buffer: the smallest sector of a workbook file
};

// Moves the window to the block that holds cursor->at; false on a read error.
bool Refill(Cursor& cursor) {
    cursor.windowAt = cursor.at - cursor.at % kWindowBytes;
    cursor.windowBytes = 0;
    while (cursor.windowBytes < kWindowBytes) {
        const ssize_t got = ::pread(cursor.fd, cursor.window.get() + cursor.windowBytes,
                                    std::size_t(kWindowBytes - cursor.windowBytes), cursor.windowAt + cursor.windowBytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)
            break;  // the end of the file
        cursor.windowBytes += got;
    }
    return true;
}

ssize_t CursorRead(void* cookie, char* buffer, size_t size) {
    auto& cursor = *static_cast<Cursor*>(cookie);
    if (cursor.at < cursor.windowAt || cursor.at >= cursor.windowAt + cursor.windowBytes) {
        if (!Refill(cursor))
            return -1;
        if (cursor.at >= cursor.windowAt + cursor.windowBytes)
            return 0;
    }
    const std::int64_t n = std::min<std::int64_t>(std::int64_t(size), cursor.windowAt + cursor.windowBytes - cursor.at);
    std::memcpy(buffer, cursor.window.get() + (cursor.at - cursor.windowAt), std::size_t(n));
    cursor.at += n;
    return ssize_t(n);
}

int CursorSeek(void* cookie, off64_t* offset, int whence) {
    auto* cursor = static_cast<Cursor*>(cookie);
    std::int64_t base = 0;
    if (whence == SEEK_CUR) {
        base = cursor->at;
    } else if (whence == SEEK_END) {
        struct stat info {};
        if (::fstat(cursor->fd, &info) != 0)
            return -1;
        base = info.st_size;
    } else if (whence != SEEK_SET) {
        errno = EINVAL;
        return -1;
    }
    if (*offset < -base || *offset > INT64_MAX - base) {
        errno = EINVAL;
        return -1;
    }
    cursor->at = base + *offset;
    *offset = cursor->at;
    return 0;
}

int CursorClose(void* cookie) {
    auto* cursor = static_cast<Cursor*>(cookie);
    const int closed = ::close(cursor->fd);
    delete cursor;
    return closed;
}

bool ForReading(const char* mode) { return mode != nullptr && mode[0] == 'r' && std::strchr(mode, '+') == nullptr; }

FILE* OpenStream(const char* path, const char* mode) {
    if (std::vector<unsigned char>& image = StreamedImage(); !image.empty())
        return fmemopen(image.data(), image.size(), "r");
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return nullptr;
    static const cookie_io_functions_t kFunctions{CursorRead, nullptr, CursorSeek, CursorClose};
    auto* cursor = new Cursor(fd);
    FILE* stream = fopencookie(cursor, mode, kFunctions);
    if (stream == nullptr) {
        CursorClose(cursor);
        return nullptr;
    }
    // glibc drops its buffer at every seek and fills it again, and feeds a
    // stream of this kind through it even when unbuffered (a byte at a
    // time then): one sector's worth is the least it copies.
    std::setvbuf(stream, cursor->sector, _IOFBF, sizeof cursor->sector);
    return stream;
}

}  // namespace

void StreamWorkbook(const char* path) { StreamedPath() = path; }

void StreamWorkbookImage(const char* path, std::vector<unsigned char> image) {
    StreamedImage() = std::move(image);
    StreamedPath() = path;
}

}  // namespace xlshelper

// FreeXL's fopen of the workbook gets the stream of workbook_stream.h.
extern "C" FILE* fopen(const char* path, const char* mode) {
    const char* streamed = xlshelper::StreamedPath();
    if (streamed != nullptr && path != nullptr && std::strcmp(path, streamed) == 0 && xlshelper::ForReading(mode))
        return xlshelper::OpenStream(path, mode);
    using Open = FILE* (*)(const char*, const char*);
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "fopen"));
    if (next == nullptr) {
        errno = ENOSYS;
        return nullptr;
    }
    return next(path, mode);
}
