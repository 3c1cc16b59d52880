#pragma once
// The workbook as FreeXL reads it: through a stream that seeks without
// system calls. FreeXL reads a workbook 512 bytes at a time with an fseek
// before each fread, and glibc's fseek sets the kernel's file offset again
// every time: a 15 MB workbook cost 30,000 lseek calls, a fifth of the
// helper's time on a virtual machine, where system calls are dear. FreeXL
// takes only a path, so the helper answers its fopen of that path itself
// (this file defines fopen for the process) with a stream that keeps its
// own position and reads the file 1 MiB at a time; every other fopen goes
// to the C library as before.
#include <vector>

namespace xlshelper {

// FreeXL's fopen of path, from now on, gets the stream above.
void StreamWorkbook(const char* path);
// FreeXL's fopen of path, from now on, reads image (a mended copy of the
// workbook, shared_strings.h) in place of the file.
void StreamWorkbookImage(const char* path, std::vector<unsigned char> image);

}  // namespace xlshelper
