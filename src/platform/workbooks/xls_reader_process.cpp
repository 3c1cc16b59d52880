#include "platform/workbooks/xls_reader_process.h"

#include "platform/workbooks/spreadsheet_reader.h"
#include "platform/workbooks/xls_frame_format.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QProcess>

#include <fcntl.h>
#include <poll.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <memory>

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

// The pipe the helper writes its stream into. The program reads it itself
// rather than through QProcess, into one buffer for the whole stream:
// QProcess takes every piece into a new buffer of its own, and on a virtual
// machine the fresh pages of those buffers cost more than the stream's
// decoding. The pipe is widened to 1 MiB (the system's usual maximum) so
// the helper is not woken for every 64 KiB.
class StreamPipe {
public:
    StreamPipe() {
        int ends[2];
        if (::pipe2(ends, O_CLOEXEC) != 0)
            return;
        read_ = ends[0];
        write_ = ends[1];
        ::fcntl(read_, F_SETPIPE_SZ, kPipeBytes);  // a narrower pipe only costs time
    }
    ~StreamPipe() {
        CloseWriteEnd();
        if (read_ >= 0)
            ::close(read_);
    }
    StreamPipe(const StreamPipe&) = delete;
    StreamPipe& operator=(const StreamPipe&) = delete;

    bool IsOpen() const { return read_ >= 0; }
    int ReadEnd() const { return read_; }
    int WriteEnd() const { return write_; }
    // Once the helper has its copy: the stream then ends when the helper
    // closes its output.
    void CloseWriteEnd() {
        if (write_ >= 0)
            ::close(write_);
        write_ = -1;
    }

private:
    static constexpr int kPipeBytes = 1 << 20;
    int read_ = -1;
    int write_ = -1;
};

// A sanitizer run (its options in the environment) must see the helper's
// reports: GCC's undefined-behaviour runtime, linked beside the address
// one, writes them to standard error whatever its log_path says, and a
// helper that died of one would read as a damaged workbook. Otherwise the
// helper's standard error tells the user nothing and is dropped.
bool SanitizerRun() {
    return qEnvironmentVariableIsSet("UBSAN_OPTIONS") || qEnvironmentVariableIsSet("ASAN_OPTIONS");
}

// Runs in the child between fork and exec: setrlimit only.
void LimitChild(const XlsReaderLimits& limits) {
    const rlim_t cpu = rlim_t(std::max(1, limits.cpuSeconds));
    const rlimit cpuLimit{cpu, cpu + 1};  // SIGXCPU at the soft limit, SIGKILL at the hard one
    setrlimit(RLIMIT_CPU, &cpuLimit);
    if (XlsReaderAddressLimited()) {
        const rlimit addressLimit{rlim_t(limits.addressBytes), rlim_t(limits.addressBytes)};
        setrlimit(RLIMIT_AS, &addressLimit);
    }
}

int ExitError(const QProcess& process) {
    if (process.exitStatus() != QProcess::NormalExit)
        return xlerr::kNotWorkbook;  // crashed or killed by a limit
    switch (process.exitCode()) {
    case 0: return 0;
    case xf::kExitNotFound: return xlerr::kCannotOpen;
    case xf::kExitTooManyCells: return xlerr::kTooManyCells;
    case xf::kExitTooManyStrings: return xlerr::kTooManyStrings;
    case xf::kExitTooManyBytes: return xlerr::kTooManyBytes;
    default: break;
    }
    return xlerr::kNotWorkbook;
}

// How often a helper that writes nothing looks whether it is to stop.
constexpr qint64 kStopPollMs = 50;

// Everything the helper writes, into reader, until it closes its output,
// the stream is refused, the time is up or stop is set. Then the helper
// must end before the deadline too. False when the helper had to be
// stopped.
bool ReadStream(int fd, QProcess& process, XlsFrameReader& reader, const QDeadlineTimer& deadline,
                const std::atomic<bool>* stop) {
    constexpr std::size_t kPieceBytes = std::size_t(1) << 20;  // a full pipe
    const auto piece = std::make_unique_for_overwrite<char[]>(kPieceBytes);
    for (;;) {
        // A helper that keeps writing, however slowly, still ends at the
        // deadline: poll with no time left still answers "ready".
        if (deadline.hasExpired() || (stop && *stop))
            return false;
        const qint64 left = deadline.remainingTime();
        pollfd ready{fd, POLLIN, 0};
        const int polled = ::poll(&ready, 1, int(stop ? std::min(left, kStopPollMs) : left));
        if (polled < 0 && errno == EINTR)
            continue;
        if (polled == 0 && stop && !deadline.hasExpired())
            continue;  // only a slice of the time
        if (polled <= 0)
            return false;  // out of time
        const ssize_t got = ::read(fd, piece.get(), kPieceBytes);
        if (got < 0 && errno == EINTR)
            continue;
        if (got < 0)
            return false;
        if (got == 0)  // the output closed: the helper has ended or should end now
            return process.state() == QProcess::NotRunning ||
                   process.waitForFinished(int(deadline.remainingTime()));
        if (!reader.Feed(piece.get(), qsizetype(got)))
            return false;
    }
}

}  // namespace

void SetXlsReaderLimits(const XlsReaderLimits& limits) { Limits() = limits; }

XlsReaderLimits CurrentXlsReaderLimits() { return Limits(); }

bool XlsReaderAddressLimited() {
#ifdef VELMORA_HELPER_HAS_ASAN
    return false;
#else
    return true;
#endif
}

QString XlsReaderPath() {
    const QString chosen = qEnvironmentVariable("VELMORA_XLS_READER");
    if (!chosen.isEmpty())
        return chosen;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("velmora-xls-reader"));
}

XlsReadResult RunXlsReader(const QString& path, const std::atomic<bool>* stop) {
    const XlsReaderLimits limits = Limits();
    XlsReadResult result;
    StreamPipe pipe;
    if (!pipe.IsOpen()) {
        result.error = xlerr::kCannotStart;
        return result;
    }
    QProcess process;
    process.setProgram(XlsReaderPath());
    process.setArguments({path});
    process.setStandardOutputFile(QProcess::nullDevice());  // replaced by the pipe in the child
    if (SanitizerRun())
        process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    else
        process.setStandardErrorFile(QProcess::nullDevice());
    const int streamEnd = pipe.WriteEnd();
    process.setChildProcessModifier([limits, streamEnd] {  // in the child: system calls only
        LimitChild(limits);
        ::dup2(streamEnd, STDOUT_FILENO);
    });
    process.start(QIODevice::ReadOnly);
    const bool started = process.waitForStarted(-1);
    pipe.CloseWriteEnd();
    if (!started) {
        result.error = xlerr::kCannotStart;
        return result;
    }
    XlsFrameReader reader;
    const QDeadlineTimer deadline(limits.wallMilliseconds);
    if (!ReadStream(pipe.ReadEnd(), process, reader, deadline, stop)) {
        process.kill();
        process.waitForFinished(-1);
        result.error = stop && *stop ? xlerr::kStopped : xlerr::kNotWorkbook;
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
