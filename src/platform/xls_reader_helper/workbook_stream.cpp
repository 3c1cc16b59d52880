/*
 * Keeps one workbook image in memory with the path it stands for, and answers read-only opens of
 * exactly that path with a stream over the image. StreamWorkbookImage sets the pair before the
 * open; other opens pass to the next fopen.
 */
#include "platform/xls_reader_helper/workbook_stream.h"

#include <dlfcn.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

namespace xlshelper {

namespace {

std::string& StreamedPath() {
    static std::string path;
    return path;
}

std::vector<unsigned char>& StreamedImage() {
    static std::vector<unsigned char> image;
    return image;
}

bool ForReading(const char* mode) { return mode != nullptr && mode[0] == 'r' && std::strchr(mode, '+') == nullptr; }

}  // namespace

void StreamWorkbookImage(const char* path, std::vector<unsigned char> image) {
    // Moved in first, because the next line tests the stored image, and the parameter no longer
    // holds the bytes.
    StreamedImage() = std::move(image);
    StreamedPath() = path != nullptr && !StreamedImage().empty() ? path : "";
}

}  // namespace xlshelper

// FreeXL's fopen of the workbook gets the copy of workbook_stream.h.
extern "C" FILE* fopen(const char* path, const char* mode) {
    const std::string& streamed = xlshelper::StreamedPath();
    if (!streamed.empty() && path != nullptr && streamed == path && xlshelper::ForReading(mode)) {
        std::vector<unsigned char>& image = xlshelper::StreamedImage();
        // The stream reads the vector's own bytes, so the image must not be replaced while one is
        // open.
        return fmemopen(image.data(), image.size(), "r");
    }
    using Open = FILE* (*)(const char*, const char*);
    static const auto next = reinterpret_cast<Open>(dlsym(RTLD_NEXT, "fopen"));
    if (next == nullptr) {
        errno = ENOSYS;
        return nullptr;
    }
    return next(path, mode);
}
