// The workbook helper's whole path, as velmora-xls-reader runs it: the
// bytes as a file, its compound file, globals, shared strings and sheets'
// cells read, and the frames written. The helper ends every file either
// refused as no workbook (or as one past a bound, its frames then short of
// that bound) or with a stream the program's own frame reader takes whole. Run under the
// helper's limits: the replay caps its address space at 256 MiB (outside
// the sanitizer builds), and scripts/fuzz.sh gives this target 5 s and
// 256 MB an input.
#include "platform/workbooks/xls_frames.h"
#include "platform/workbooks/xls_reader_helper/workbook_reader.h"

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <QByteArray>

#include <cstdint>
#include <cstdlib>
#include <string>

#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_FUZZ_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_FUZZ_ASAN 1
#endif
#endif

namespace {

std::string &WorkbookPath() {
    static std::string path;
    return path;
}

int &WorkbookFd() {
    static int fd = -1;
    return fd;
}

void WriteWorkbook(const uint8_t *data, size_t size) {
    if (::ftruncate(WorkbookFd(), 0) != 0 || ::lseek(WorkbookFd(), 0, SEEK_SET) != 0)
        std::abort();
    for (size_t done = 0; done < size;) {
        const ssize_t put = ::write(WorkbookFd(), data + done, size - done);
        if (put <= 0)
            std::abort();
        done += size_t(put);
    }
}

int Frames() {
    static const int fd = memfd_create("frames", MFD_CLOEXEC);
    return fd;
}

QByteArray TakeFrames() {
    QByteArray frames;
    char piece[1 << 16];
    ::lseek(Frames(), 0, SEEK_SET);
    for (ssize_t got; (got = ::read(Frames(), piece, sizeof piece)) > 0;)
        frames.append(piece, got);
    if (::ftruncate(Frames(), 0) != 0 || ::lseek(Frames(), 0, SEEK_SET) != 0)
        std::abort();
    return frames;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***) {
    // The input lives in memory, reached by a path as the helper takes
    // it: no file is left behind in the temporary folder, whatever way
    // the run ends.
    const int workbook = memfd_create("workbook", MFD_CLOEXEC);
    if (workbook < 0)
        std::abort();
    WorkbookFd() = workbook;
    WorkbookPath() = "/proc/self/fd/" + std::to_string(workbook);
#ifndef VELMORA_FUZZ_ASAN
    const rlimit address{rlim_t(256) << 20, rlim_t(256) << 20};
    setrlimit(RLIMIT_AS, &address);
#endif
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    WriteWorkbook(data, size);
    if (Frames() < 0)
        std::abort();
    int code = 0;
    {
        xlshelper::FrameWriter out(Frames());
        code = xlshelper::ReadWorkbook(WorkbookPath().c_str(), out);
    }
    const QByteArray frames = TakeFrames();
    namespace xf = platform::xlsframes;
    if (code == xf::kExitNotWorkbook)
        return 0;
    platform::XlsFrameReader reader;
    const bool fed = reader.Feed(frames.constData(), frames.size());
    if (code == xf::kExitTooManyCells || code == xf::kExitTooManyStrings || code == xf::kExitTooManyBytes) {
        if (!fed)
            std::abort();  // the frames before the bound are taken
        return 0;
    }
    if (code != 0)
        std::abort();  // the file is there, and the frames have room
    if (!fed || !reader.Finish())
        std::abort();
    return 0;
}
