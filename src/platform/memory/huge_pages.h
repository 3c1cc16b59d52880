#pragma once
// Large tables of a batch (the grid's cells, a sheet's cells and texts as
// read) fill fresh memory. Each new 4 KiB page of it costs a page fault,
// and on a virtual machine a fault costs several microseconds: an .xls
// import of 600,000 cells faulted some 7,700 times, 800 once its tables
// were marked. Memory marked for huge pages fills with one fault per 2 MiB.
#include <cstddef>

namespace platform {

// Below two huge pages a block may hold no whole one; the faults of a
// smaller block cost less than zeroing a huge page would.
inline constexpr std::size_t kLeastHugePageBlock = std::size_t(4) << 20;

// Marks the whole 2 MiB pages inside [data, data + bytes) for huge pages,
// before they are first written; nothing for a block under
// kLeastHugePageBlock. Only saves time: a kernel that refuses changes
// nothing else.
void AdviseHugePages(const void* data, std::size_t bytes);

}  // namespace platform
