#pragma once
// Running velmora-xls-reader on one workbook: the helper parses it in its
// own process, under a CPU-time, a wall-time and an address-space limit,
// and its stream is read as it comes. A helper that crashes, is killed by
// a limit or sends a broken stream costs the workbook, never the program.
#include "platform/workbooks/xls_frames.h"

#include <QString>

#include <atomic>
#include <vector>

namespace platform {

struct XlsReaderLimits {
    int cpuSeconds = 60;                       // RLIMIT_CPU of the helper
    int wallMilliseconds = 120000;             // then it is killed
    quint64 addressBytes = quint64(2) << 30;   // RLIMIT_AS of the helper
};

// The limits every later run takes (tests lower them).
void SetXlsReaderLimits(const XlsReaderLimits& limits);
XlsReaderLimits CurrentXlsReaderLimits();
// False in the sanitizer builds: their helper reserves terabytes of
// address space at start and runs without the address-space limit.
bool XlsReaderAddressLimited();

// The helper: $VELMORA_XLS_READER when set, else velmora-xls-reader beside
// the running program.
QString XlsReaderPath();

struct XlsReadResult {
    // 0 when sheets holds the whole workbook; else the error number of the
    // failure (xlerr: 5 the file cannot be read, 438 no workbook or a
    // helper that failed, 429 the helper cannot be started, 18 stopped,
    // 1006 to 1008 a workbook past a bound of the import).
    int error = 0;
    std::vector<XlsSheetCells> sheets;
};

// stop, when given, is watched while the helper runs: once it is set, the
// helper is killed and error is xlerr::kStopped.
XlsReadResult RunXlsReader(const QString& path, const std::atomic<bool>* stop = nullptr);

}  // namespace platform
