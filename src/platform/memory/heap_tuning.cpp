#include "platform/memory/heap_tuning.h"

#include <malloc.h>

namespace platform {
namespace {

constexpr int kMiB = 1024 * 1024;
// A batch's working set stays well inside these: what a thousand pages
// take and give back again is kept. A single block of some megabytes (a
// picture, a file read whole) is mapped on its own and goes back to the
// system when freed; small blocks go back once the heap's free top passes
// the threshold.
constexpr int kKeptTop = 64 * kMiB;
constexpr int kTopPad = 16 * kMiB;
constexpr int kOwnMappingFrom = 4 * kMiB;

}  // namespace

void KeepFreedMemory() {
    mallopt(M_TRIM_THRESHOLD, kKeptTop);
    mallopt(M_TOP_PAD, kTopPad);
    // Setting the trim threshold fixes glibc's mapping threshold at its
    // 128 KiB start, so that each larger buffer would be mapped and
    // unmapped anew; buffers up to a few megabytes are heap memory too.
    mallopt(M_MMAP_THRESHOLD, kOwnMappingFrom);
}

}  // namespace platform

namespace platform {

void GiveBackFreedMemory() { malloc_trim(0); }

}  // namespace platform
