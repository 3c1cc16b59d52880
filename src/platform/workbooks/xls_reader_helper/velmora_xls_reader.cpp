// velmora-xls-reader <path>: reads one .xls workbook (workbook_reader.h)
// and writes its sheets and cells to standard output in the framed form of
// xls_frame_format.h. It runs in its own process, under the limits the
// program sets: whatever a workbook from outside makes it do costs the
// program a message, never itself.
#include "platform/workbooks/xls_reader_helper/workbook_reader.h"

#include <unistd.h>

int main(int argc, char** argv) {
    if (argc != 2)
        return platform::xlsframes::kExitUsage;
    xlshelper::FrameWriter out(STDOUT_FILENO);
    return xlshelper::ReadWorkbook(argv[1], out);
}
