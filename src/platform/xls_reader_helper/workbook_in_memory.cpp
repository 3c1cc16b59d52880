/*
 * Copies a workbook of at most 256 MB into memory and serves later read-only opens of its path
 * from that copy. HoldWorkbook fills the one process-wide Held and has to run before the open it
 * is to serve. The fopen defined below compares each path with it and wraps a match in a cookie
 * stream, whose Cursor keeps that stream's own position over the shared bytes. Other paths, and
 * modes that can write, go on to the next fopen in the lookup order.
 */
#include "platform/xls_reader_helper/workbook_in_memory.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace xlshelper {

namespace {

// Larger workbooks are left to FreeXL's own reading: a copy of them would
// take room the parse needs under the address-space limit.
constexpr std::uint64_t kMostHeld = std::uint64_t(256) << 20;

struct Held {
    // The caller's pointer, not a copy: the string must stay alive and unchanged for as long as
    // fopen may compare against it.
    const char* path = nullptr;
    const char* data = nullptr;
    std::uint64_t size = 0;
};

Held& TheWorkbook() {
    static Held held;
    return held;
}

// One open stream over the held bytes; a seek past the end is allowed and
// reads nothing there, as with a file.
struct Cursor {
    const Held* held;
    std::uint64_t at;
};

ssize_t CursorRead(void* cookie, char* buffer, size_t size) {
    auto* cursor = static_cast<Cursor*>(cookie);
    if (cursor->at >= cursor->held->size)
        return 0;
    // A request is cut to what is left: with 1000 bytes held and the cursor at 900, a read of 512
    // copies 100.
    const std::uint64_t n = std::min<std::uint64_t>(size, cursor->held->size - cursor->at);
    std::memcpy(buffer, cursor->held->data + cursor->at, n);
    cursor->at += n;
    return ssize_t(n);
}

int CursorSeek(void* cookie, off64_t* offset, int whence) {
    auto* cursor = static_cast<Cursor*>(cookie);
    std::int64_t base = 0;
    if (whence == SEEK_CUR)
        base = std::int64_t(cursor->at);
    else if (whence == SEEK_END)
        base = std::int64_t(cursor->held->size);
    else if (whence != SEEK_SET)
        return (errno = EINVAL), -1;
    // Both limits are tested before the addition, so the sum can neither fall below zero nor
    // overflow: from base 100, -100 gives 0 and -101 fails with EINVAL.
    if (*offset < -base || *offset > INT64_MAX - base)
        return (errno = EINVAL), -1;
    cursor->at = std::uint64_t(base + *offset);
    *offset = off64_t(cursor->at);
    return 0;
}

int CursorClose(void* cookie) {
    delete static_cast<Cursor*>(cookie);
    return 0;
}

bool ReadWhole(int fd, char* data, std::uint64_t size) {
    std::uint64_t done = 0;
    while (done < size) {
        const ssize_t got = ::read(fd, data + done, size - done);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            return false;
        done += std::uint64_t(got);
    }
    char extra;
    return ::read(fd, &extra, 1) == 0;  // the file did not grow meanwhile
}

bool ForReading(const char* mode) { return mode != nullptr && mode[0] == 'r' && std::strchr(mode, '+') == nullptr; }

}  // namespace

bool HoldWorkbook(const char* path, std::uint64_t size) {
    if (size == 0 || size > kMostHeld)
        return false;
    const int fd = ::open(path, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char* data = static_cast<char*>(std::malloc(size));
    const bool whole = data != nullptr && ReadWhole(fd, data, size);
    ::close(fd);
    if (!whole) {
        std::free(data);
        return false;
    }
    // Set only after a whole read: a failed call leaves what fopen serves as it was.
    TheWorkbook() = {path, data, size};
    return true;
}

}  // namespace xlshelper

// FreeXL's fopen of the held workbook gets a stream over its bytes.
extern "C" FILE* fopen(const char* path, const char* mode) {
    const xlshelper::Held& held = xlshelper::TheWorkbook();
    if (held.data != nullptr && path != nullptr && std::strcmp(path, held.path) == 0 && xlshelper::ForReading(mode)) {
        static const cookie_io_functions_t kFunctions{xlshelper::CursorRead, nullptr, xlshelper::CursorSeek,
                                                      xlshelper::CursorClose};
        auto* cursor = new xlshelper::Cursor{&held, 0};
        FILE* stream = fopencookie(cursor, mode, kFunctions);
        // Without a stream CursorClose is never called, so the cursor is freed here.
        if (stream == nullptr)
            delete cursor;
        return stream;
    }
    using Open = FILE* (*)(const char*, const char*);
    // RTLD_NEXT finds the definition after this one; calling fopen by name would come back here.
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "fopen"));
    if (next == nullptr)
        return (errno = ENOSYS), nullptr;
    return next(path, mode);
}
