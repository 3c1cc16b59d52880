#pragma once
// The helper's heap, grown once before the workbook is read. The stream's
// copy and a small allocation for every shared string land on the empty
// heap of a fresh process: each new 4 KiB page then costs a page fault,
// and on a virtual machine a fault costs some 10 us, which made half of
// the helper's time (6,500 faults on a 15 MB workbook). Grown to what the
// workbook will take and marked for huge pages, the heap fills with a few
// dozen 2 MiB faults instead. The program's own heap is tuned otherwise
// (heap_tuning.h): it runs for hours, the helper reads one workbook and
// ends.
#include <cstdint>

namespace xlshelper {

// Grows the heap to hold the reading of a workbook of fileBytes, inside a
// share of the helper's address-space limit; nothing for a workbook under
// 1 MiB. Does nothing more when the kernel or the allocator refuses: it
// only saves time.
void ReserveHeap(std::uint64_t fileBytes);

}  // namespace xlshelper
