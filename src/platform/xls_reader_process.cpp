#include "platform/xls_reader_process.h"

#include "platform/spreadsheet_reader.h"
#include "platform/xls_frame_format.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#include <sys/resource.h>

// A helper built with AddressSanitizer (the sanitizer builds build it like
// the program) reserves terabytes of address space at start: it can run
// under no address-space limit.
#if defined(__SANITIZE_ADDRESS__)
#define VELMORA_HELPER_HAS_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VELMORA_HELPER_HAS_ASAN 1
#endif
#endif

namespace platform {

namespace {

namespace xf = xlsframes;

XlsReaderLimits& Limits() {
    static XlsReaderLimits limits;
    return limits;
}

// Runs in the child between fork and exec: setrlimit only.
void LimitChild(const XlsReaderLimits& limits) {
    const rlim_t cpu = rlim_t(std::max(1, limits.cpuSeconds));
    const rlimit cpuLimit{cpu, cpu + 1};  // SIGXCPU at the soft limit, SIGKILL at the hard one
    setrlimit(RLIMIT_CPU, &cpuLimit);
#ifndef VELMORA_HELPER_HAS_ASAN
    const rlimit addressLimit{rlim_t(limits.addressBytes), rlim_t(limits.addressBytes)};
    setrlimit(RLIMIT_AS, &addressLimit);
#endif
}

int ExitError(const QProcess& process) {
    if (process.exitStatus() != QProcess::NormalExit)
        return xlerr::kNotWorkbook;  // crashed or killed by a limit
    switch (process.exitCode()) {
    case 0: return 0;
    case xf::kExitNotFound: return xlerr::kCannotOpen;
    default: break;
    }
    return xlerr::kNotWorkbook;
}

// Everything the helper writes, into reader, until it ends, the stream is
// refused or the time is up. False when the helper had to be stopped.
bool ReadStream(QProcess& process, XlsFrameReader& reader, const QDeadlineTimer& deadline) {
    for (;;) {
        if (process.bytesAvailable() == 0) {
            if (process.state() == QProcess::NotRunning)
                return true;
            // No more data before the deadline: the helper has ended, or
            // closed its output and should end now, or is out of time.
            if (!process.waitForReadyRead(int(deadline.remainingTime())) &&
                process.state() != QProcess::NotRunning && !process.waitForFinished(int(deadline.remainingTime())))
                return false;
            continue;
        }
        const QByteArray piece = process.readAll();
        if (!reader.Feed(piece.constData(), piece.size()))
            return false;
    }
}

}  // namespace

void SetXlsReaderLimits(const XlsReaderLimits& limits) { Limits() = limits; }

XlsReaderLimits CurrentXlsReaderLimits() { return Limits(); }

QString XlsReaderPath() {
    const QString chosen = qEnvironmentVariable("VELMORA_XLS_READER");
    if (!chosen.isEmpty())
        return chosen;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velmora-xls-reader"));
}

XlsReadResult RunXlsReader(const QString& path) {
    const XlsReaderLimits limits = Limits();
    QProcess process;
    process.setProgram(XlsReaderPath());
    process.setArguments({path});
    process.setStandardErrorFile(QProcess::nullDevice());
    process.setChildProcessModifier([limits] { LimitChild(limits); });
    process.start(QIODevice::ReadOnly);
    XlsReadResult result;
    if (!process.waitForStarted(-1)) {
        result.error = xlerr::kCannotStart;
        return result;
    }
    XlsFrameReader reader;
    const QDeadlineTimer deadline(limits.wallMilliseconds);
    if (!ReadStream(process, reader, deadline)) {
        process.kill();
        process.waitForFinished(-1);
        result.error = xlerr::kNotWorkbook;
        return result;
    }
    process.waitForFinished(-1);
    result.error = ExitError(process);
    if (result.error == 0 && !reader.Finish())
        result.error = xlerr::kNotWorkbook;
    if (result.error == 0)
        result.sheets = reader.TakeSheets();
    return result;
}

}  // namespace platform
