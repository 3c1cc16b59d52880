#pragma once
// The workbook's bytes, read once, for FreeXL to parse from memory. FreeXL
// reads a workbook 512 bytes at a time with an fseek before each fread,
// and glibc's fseek sets the kernel's file offset again every time: a
// 15 MB workbook cost 30,000 lseek calls, a fifth of the helper's time on
// a virtual machine, where system calls are dear. FreeXL takes only a
// path, so the helper answers its fopen of that path itself (this file
// defines fopen for the process) with a stream over the bytes held here;
// every other fopen goes to the C library as before.
#include <cstdint>

namespace xlshelper {

// Reads the file at path (of the size stat gave) whole into memory, for
// FreeXL's fopen of the same path. False when it cannot be read whole or is
// too large to hold twice: FreeXL then reads the file itself.
bool HoldWorkbook(const char* path, std::uint64_t size);

}  // namespace xlshelper
