#include "platform/memory/heap_reserve.h"

#include "platform/memory/huge_pages.h"

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

namespace xlshelper {

namespace {

// glibc's ceiling for the mmap threshold on 64-bit: blocks below it come
// from the heap, larger ones (a very large stream) still get a mapping of
// their own.
constexpr int kMostHeapBlock = 32 << 20;
constexpr std::uint64_t kSlack = std::uint64_t(4) << 20;
// A smaller workbook costs a few hundred faults at most, less than
// zeroing the huge pages would.
constexpr std::uint64_t kLeastWorkbook = std::uint64_t(1) << 20;
constexpr std::uint64_t kMostReserve = std::uint64_t(512) << 20;  // so twice it is still an int
constexpr int kDefaultTopPad = 128 << 10;                           // glibc's

// What to reserve: the stream's copy and the shared strings, some two
// bytes per byte of workbook on a sheet of 600,000 cells, with room to
// spare; but at most a quarter of the address space the helper may use.
std::uint64_t ReserveBytes(std::uint64_t fileBytes) {
    std::uint64_t most = kMostReserve;
    rlimit limit{};
    if (getrlimit(RLIMIT_AS, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        most = std::min<std::uint64_t>(most, limit.rlim_cur / 4);
    return std::min(fileBytes * 4 + kSlack, most);
}

// The heap grows by M_TOP_PAD beyond the request that first overflows it;
// the free top stays with the heap while it is below the trim threshold.
bool GrowHeap(std::uint64_t bytes) {
    if (mallopt(M_MMAP_THRESHOLD, kMostHeapBlock) == 0 || mallopt(M_TRIM_THRESHOLD, int(bytes * 2)) == 0 ||
        mallopt(M_TOP_PAD, int(bytes)) == 0)
        return false;
    void* volatile block = std::malloc(std::size_t(256) << 10);  // volatile: kept though unused
    std::free(block);
    mallopt(M_TOP_PAD, kDefaultTopPad);  // later growth as usual
    return block != nullptr;
}

}  // namespace

void ReserveHeap(std::uint64_t fileBytes) {
    if (fileBytes < kLeastWorkbook)
        return;
    const std::uint64_t bytes = ReserveBytes(fileBytes);
    if (bytes < platform::kLeastHugePageBlock || !GrowHeap(bytes))
        return;
    // What was just added; THP is in "madvise" mode on Debian, so it takes
    // huge pages only when asked.
    const auto end = static_cast<const char*>(sbrk(0));
    platform::AdviseHugePages(end - bytes, bytes);
}

}  // namespace xlshelper
