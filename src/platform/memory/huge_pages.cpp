/*
 * Asks the kernel for huge pages in the part of a block that spans whole 2 MiB pages, ignoring a
 * refusal.
 */
#include "platform/memory/huge_pages.h"

#include <sys/mman.h>

#include <cstdint>

namespace platform {

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t(2) << 20;
static_assert(kLeastHugePageBlock == 2 * kHugePage);

}  // namespace

void AdviseHugePages(const void* data, std::size_t bytes) {
    if (data == nullptr || bytes < kLeastHugePageBlock)
        return;
    const auto begin = reinterpret_cast<std::uintptr_t>(data);
    // Start rounded up, end down, to stay inside the block: 4 MiB from address 1 MiB gives 2 to 4
    // MiB.
    const std::uintptr_t first = (begin + kHugePage - 1) & ~(kHugePage - 1);
    const std::uintptr_t last = (begin + bytes) & ~(kHugePage - 1);
    if (last > first)
        madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace platform
