#pragma once
// The workbook as FreeXL reads it: a copy in memory of the helper's
// making (workbook_reader.h), never the file itself. FreeXL takes only a
// path, so the helper answers its fopen of that path itself (this file
// defines fopen for the process) with a stream over the copy; every other
// fopen goes to the C library as before.
#include <vector>

namespace xlshelper {

// FreeXL's fopen of path, from now on, reads image in place of the file;
// an empty image (or a null path) ends that.
void StreamWorkbookImage(const char* path, std::vector<unsigned char> image);

}  // namespace xlshelper
