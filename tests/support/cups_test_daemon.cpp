/*
 * Runs a private cupsd for tests, with its own folder, its own socket and queues that print into
 * files. Start looks for the programs, makes a folder that the daemon's user can reach, writes the
 * configuration there and launches cupsd. Queues are then set up through the CUPS command line
 * tools, while jobs are watched through the CUPS library. Both find the daemon by the server name
 * that MakeCurrent sets, so Launch calls it before the first poll. The steps share the folder's
 * path, which must exist before files or queues are made.
 */
#include "support/cups_test_daemon.h"

#include "support/fresh_dirs.h"
#include "support/wait_bound.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace testsupport {
namespace {

// The daemon usually answers within a second; a slow machine gets more.
constexpr int kStartPolls = 300;
constexpr unsigned kPollMicroseconds = 100000;

bool WriteText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.toUtf8()) == text.toUtf8().size();
}

// The daemon's jobs run as user lp: the folders above its own must let
// lp through (the test's fresh folders are closed to everybody else).
void OpenWayFor(const QString& dir) {
    const QString root = FreshRoot();
    // Climbs from dir up to the root of the test's folders and stops there. A folder outside it,
    // such as one in /tmp, fails the first test, and nothing is changed.
    for (QString d = dir; d.startsWith(root) && d.size() >= root.size(); d = QFileInfo(d).path()) {
        struct stat st {};
        if (::stat(d.toLocal8Bit().constData(), &st) == 0)
            ::chmod(d.toLocal8Bit().constData(), (st.st_mode & 07777) | S_IXOTH);
        if (d == root) break;
    }
}

// Whether user lp (group lp) can pass through every folder down to dir:
// a folder above the test's own that is closed (a TMPDIR inside a home
// folder of mode 0700) is not ours to open.
bool LpCanReach(const QString& dir) {
    const passwd* lpUser = ::getpwnam("lp");
    const group* lpGroup = ::getgrnam("lp");
    // dir must be absolute: the climb ends only at the first closed folder or at / itself, which
    // is checked like the others.
    for (QString d = dir;; d = QFileInfo(d).path()) {
        struct stat st {};
        if (::stat(d.toLocal8Bit().constData(), &st) != 0) return false;
        // One of the three ways is enough; a folder of mode 0750 with group lp passes by the
        // group's bit. A missing lp user or group just drops its way.
        const bool through = (st.st_mode & S_IXOTH) || (lpGroup && st.st_gid == lpGroup->gr_gid && (st.st_mode & S_IXGRP)) ||
                             (lpUser && st.st_uid == lpUser->pw_uid && (st.st_mode & S_IXUSR));
        if (!through) return false;
        if (d == QStringLiteral("/")) return true;
    }
}

// The daemon's folder: in the test's temporary folder where lp can reach
// it, else in /tmp, which lp always reaches on Debian.
QString MakeDaemonFolder(QString* why) {
    for (const QString& base : {QDir::tempPath(), QStringLiteral("/tmp")}) {
        QByteArray pattern = QDir(base).filePath(QStringLiteral("cupsd-XXXXXX")).toLocal8Bit();
        if (::mkdtemp(pattern.data()) == nullptr) continue;
        const QString dir = QString::fromLocal8Bit(pattern);
        OpenWayFor(dir);
        // The folder itself is given to lp with the daemon's files.
        if (LpCanReach(QFileInfo(dir).path())) return dir;
        QDir(dir).removeRecursively();
    }
    *why = QStringLiteral("no temporary folder (%1, /tmp) lets the daemon's user lp through to its files")
               .arg(QDir::tempPath());
    return QString();
}

// Owner root and group lp come before the mode: if chown is refused, as it normally is for a user
// other than root, the mode stays as it was. Without a group lp only the mode is set.
void GiveToLp(const QString& path, mode_t mode) {
    if (const group* lp = ::getgrnam("lp")) {
        if (::chown(path.toLocal8Bit().constData(), 0, lp->gr_gid) != 0) return;
    }
    ::chmod(path.toLocal8Bit().constData(), mode);
}

}  // namespace

CupsTestDaemon::CupsTestDaemon() = default;

CupsTestDaemon::~CupsTestDaemon() {
    if (cupsd_ && cupsd_->state() != QProcess::NotRunning) {
        cupsd_->terminate();  // SIGTERM to the daemon we started, by its id
        if (!cupsd_->waitForFinished(kWaitBoundMs)) {
            cupsd_->kill();
            cupsd_->waitForFinished(kWaitBoundMs);
        }
    }
    cupsd_.reset();
    // A Start that failed early leaves dir_ empty, and QDir takes an empty path for the current
    // directory, which must not be deleted.
    if (!dir_.isEmpty()) QDir(dir_).removeRecursively();
}

namespace {

// The filter of a Words queue: its printer's words, then a job that never
// ends, or fails.
QString WordsFilter(const QString& dir) { return dir + QStringLiteral("/filter/sendwords"); }

}  // namespace

// The filter reads this file when a job reaches it, so new words hold from the next job on,
// without a restart. The folder for them exists only after Start.
bool CupsTestDaemon::SetPrinterWords(const QString& name, const QString& words) {
    const QString file = dir_ + QStringLiteral("/words/") + name;
    if (!WriteText(file, words)) return false;
    GiveToLp(file, 0664);
    return true;
}

// Only the presence of the file counts: the filter says its words, finds it and exits with 1
// instead of sleeping on.
bool CupsTestDaemon::FailJobsAfterWords(const QString& name) {
    const QString file = dir_ + QStringLiteral("/words/") + name + QStringLiteral(".fails");
    if (!WriteText(file, QString())) return false;
    GiveToLp(file, 0664);
    return true;
}

bool CupsTestDaemon::WriteConfig(QString* why) {
    // The daemon listens only on a socket in its own folder, so it cannot meet the system's cupsd
    // on a port. The /admin rule lets lpadmin work without a password.
    const QString conf = QStringLiteral(
                             "Listen %1/run/cups.sock\nWebInterface No\nBrowsing No\nLogLevel warn\n"
                             "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                             "<Location /admin>\n  Order allow,deny\n  Allow all\n</Location>\n")
                             .arg(dir_);
    // FileDevice Yes is what lets AddQueue point a queue at a file; cupsd refuses file: devices
    // otherwise.
    const QString files =
        QStringLiteral("ServerRoot %1\nRequestRoot %1/spool\nCacheDir %1/cache\nStateDir %1/state\n"
                       "TempDir %1/spool/tmp\nErrorLog %1/log/error_log\nAccessLog %1/log/access_log\n"
                       "PageLog %1/log/page_log\nUser lp\nGroup lp\nFileDevice Yes\n")
            .arg(dir_);
    for (const char* sub : {"run", "spool/tmp", "cache", "state", "log", "out", "ppd", "filter", "words"})
        QDir().mkpath(dir_ + QLatin1Char('/') + QLatin1String(sub));
    // Passes the job's PDF on as it came.
    const QString filter = dir_ + QStringLiteral("/filter/passpdf");
    // CUPS hands a filter its input as a sixth argument or on standard input, and passpdf takes
    // both. The INFO: line on standard error becomes the printer's state message; the sleep after
    // it keeps the job in processing.
    if (!WriteText(dir_ + QStringLiteral("/cupsd.conf"), conf) ||
        !WriteText(dir_ + QStringLiteral("/cups-files.conf"), files) ||
        !WriteText(filter, QStringLiteral("#!/bin/sh\nif [ -n \"$6\" ]; then exec cat \"$6\"; fi\nexec cat\n")) ||
        !WriteText(WordsFilter(dir_), QStringLiteral("#!/bin/sh\necho \"INFO: $(cat '%1/words/'\"$PRINTER\")\" >&2\n"
                                                     "[ -e '%1/words/'\"$PRINTER\".fails ] && exit 1\n"
                                                     "exec sleep 3600\n").arg(dir_))) {
        *why = QStringLiteral("cannot write the daemon's configuration in ") + dir_;
        return false;
    }
    // The empty entry is the daemon's folder itself. The filter folder is not in the list, so it
    // keeps its owner and gets no group write.
    for (const char* sub : {"", "/run", "/spool", "/spool/tmp", "/cache", "/state", "/log", "/out", "/ppd", "/words"})
        GiveToLp(dir_ + QLatin1String(sub), 0775);
    // A filter the daemon runs must not be writable by anybody but root.
    ::chmod((dir_ + QStringLiteral("/filter")).toLocal8Bit().constData(), 0755);
    ::chmod(filter.toLocal8Bit().constData(), 0755);
    ::chmod(WordsFilter(dir_).toLocal8Bit().constData(), 0755);
    return true;
}

namespace {

QString CupsdPath() {
    return QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
}

}  // namespace

// The programs and the group are checked before the folder is made, so a machine without CUPS is
// left as it was; on false, why says what was missing.
bool CupsTestDaemon::Start(QString* why) {
    const QString cupsd = CupsdPath();
    if (cupsd.isEmpty() || QStandardPaths::findExecutable(QStringLiteral("lpadmin"), {QStringLiteral("/usr/sbin")}).isEmpty()) {
        *why = QStringLiteral("cupsd or lpadmin is not installed (packages cups, cups-client)");
        return false;
    }
    if (::getgrnam("lp") == nullptr) {
        *why = QStringLiteral("there is no group lp for cupsd to run its jobs as");
        return false;
    }
    dir_ = MakeDaemonFolder(why);
    if (dir_.isEmpty() || !WriteConfig(why)) return false;
    return Launch(why);
}

// The environment variable reaches the tools run as child processes, cupsSetServer the library in
// this process. Both hold for the whole process, so with two daemons the one made current last is
// asked.
void CupsTestDaemon::MakeCurrent() const {
    const QByteArray socket = (dir_ + QStringLiteral("/run/cups.sock")).toLocal8Bit();
    ::setenv("CUPS_SERVER", socket.constData(), 1);
    cupsSetServer(socket.constData());
}

bool CupsTestDaemon::Launch(QString* why) {
    const QString socket = dir_ + QStringLiteral("/run/cups.sock");
    MakeCurrent();
    cupsd_ = std::make_unique<QProcess>();
    cupsd_->setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground: otherwise it would detach, and cupsd_ would no longer
    // stand for the daemon that is to be watched and ended.
    cupsd_->start(CupsdPath(), {QStringLiteral("-f"), QStringLiteral("-c"), dir_ + QStringLiteral("/cupsd.conf"),
                          QStringLiteral("-s"), dir_ + QStringLiteral("/cups-files.conf")});
    if (!cupsd_->waitForStarted(kWaitBoundMs)) {
        *why = QStringLiteral("cupsd did not start: ") + cupsd_->errorString();
        return false;
    }
    for (int i = 0; i < kStartPolls; ++i) {
        if (cupsd_->state() == QProcess::NotRunning) break;
        // The socket may exist before the daemon answers, so lpstat has to succeed as well;
        // checking the file first saves running it in vain.
        if (QFileInfo::exists(socket) && Run(QStringLiteral("lpstat"), {QStringLiteral("-r")})) return true;
        ::usleep(kPollMicroseconds);
    }
    QFile log(dir_ + QStringLiteral("/log/error_log"));
    log.open(QIODevice::ReadOnly);
    *why = QStringLiteral("cupsd did not answer on %1: %2 %3")
               .arg(socket, QString::fromLocal8Bit(cupsd_->readAll()), QString::fromLocal8Bit(log.readAll()));
    return false;
}

// Ends only the process, without falling back on SIGKILL; the folder with its queues and spool
// stays until the destructor.
bool CupsTestDaemon::Halt() {
    if (!cupsd_ || cupsd_->state() == QProcess::NotRunning) return false;
    cupsd_->terminate();  // SIGTERM to the daemon we started, by its id
    return cupsd_->waitForFinished(kWaitBoundMs);
}

// output may be null. It is filled also when the program ended with an error, so that AddQueue can
// pass on lpadmin's message. A crash counts as failure whatever the exit code.
bool CupsTestDaemon::Run(const QString& program, const QStringList& args, QString* output) const {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    if (!WaitEnded(process, program)) return false;
    if (output) *output = QString::fromLocal8Bit(process.readAll());
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

namespace {

// The PPD lines that choose the queue's filter chain. The PDF queue's only
// filter hands the PDF on as it is. A PPD without a filter is a PostScript
// printer's; the raster queue ends in PWG raster made by cups-filters'
// pdftoraster (ghostscript's gstoraster, which CUPS would take by itself,
// lays the page 0.15 mm low). Both print at 600 dpi, and none scales or
// moves a page: the output shows where the program drew.
QString DriverLines(const QString& dir, CupsTestOutput output) {
    const QString resolution = QStringLiteral(
        "*OpenUI *Resolution/Resolution: PickOne\n*OrderDependency: 10 AnySetup *Resolution\n"
        "*DefaultResolution: 600dpi\n*Resolution 600dpi/600 DPI: \"<</HWResolution[600 600]>>setpagedevice\"\n"
        "*CloseUI: *Resolution\n");
    // A cupsFilter2 line gives the type taken, the type made, the cost and the program. PostScript
    // gets no such line; Pdf leaves the switch for the return below it.
    switch (output) {
    case CupsTestOutput::PostScript:
        return resolution;
    case CupsTestOutput::PwgRaster:
        return QStringLiteral("*cupsFilter2: \"application/vnd.cups-pdf image/pwg-raster 10 pdftoraster\"\n") + resolution;
    case CupsTestOutput::Words:
        return QStringLiteral("*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 %1\"\n").arg(WordsFilter(dir));
    case CupsTestOutput::Pdf:
        break;
    }
    return QStringLiteral("*cupsFilter2: \"application/pdf application/vnd.cups-pdf 0 %1/filter/passpdf\"\n").arg(dir);
}

}  // namespace

QString CupsTestDaemon::WritePpd(const QString& name, const std::vector<CupsTestPaper>& papers,
                                 CupsTestOutput output) const {
    // papers must not be empty; AddQueue puts one default paper in place of an empty list. The
    // first paper becomes the queue's default size.
    const QString first = papers.front().name;
    QString sizes, regions, areas, dims;
    for (const CupsTestPaper& p : papers) {
        const QString box = QStringLiteral("\"<</PageSize[%1 %2]>>setpagedevice\"").arg(p.width).arg(p.height);
        sizes += QStringLiteral("*PageSize %1/%1: %2\n").arg(p.name, box);
        regions += QStringLiteral("*PageRegion %1/%1: %2\n").arg(p.name, box);
        // The area is given by its lower left and upper right corners, so the right and top
        // margins are subtracted: a width of 595 with 10 at the right gives 585.
        areas += QStringLiteral("*ImageableArea %1/%1: \"%2 %3 %4 %5\"\n")
                     .arg(p.name)
                     .arg(p.marginLeft)
                     .arg(p.marginBottom)
                     .arg(p.width - p.marginRight)
                     .arg(p.height - p.marginTop);
        dims += QStringLiteral("*PaperDimension %1/%1: \"%2 %3\"\n").arg(p.name).arg(p.width).arg(p.height);
    }
    const QString ppd =
        QStringLiteral("*PPD-Adobe: \"4.3\"\n*FormatVersion: \"4.3\"\n*FileVersion: \"1.0\"\n"
                       "*LanguageVersion: English\n*LanguageEncoding: ISOLatin1\n*PCFileName: \"TEST.PPD\"\n"
                       "*Manufacturer: \"Test\"\n*Product: \"(Test)\"\n*ModelName: \"Test Queue\"\n"
                       "*ShortNickName: \"Test Queue\"\n*NickName: \"Test Queue\"\n*PSVersion: \"(3010.000) 0\"\n"
                       "*LanguageLevel: \"3\"\n*ColorDevice: True\n*DefaultColorSpace: RGB\n*FileSystem: False\n"
                       "*Throughput: \"1\"\n*TTRasterizer: Type42\n"
                       "%1"
                       "*OpenUI *PageSize/Media Size: PickOne\n*OrderDependency: 10 AnySetup *PageSize\n"
                       "*DefaultPageSize: %2\n%3*CloseUI: *PageSize\n"
                       "*OpenUI *PageRegion: PickOne\n*OrderDependency: 10 AnySetup *PageRegion\n"
                       "*DefaultPageRegion: %2\n%4*CloseUI: *PageRegion\n"
                       "*DefaultImageableArea: %2\n%5*DefaultPaperDimension: %2\n%6"
                       "*VariablePaperSize: True\n*MaxMediaWidth: \"2000\"\n*MaxMediaHeight: \"4000\"\n"
                       "*CustomPageSize True: \"pop pop pop <</PageSize[5 -2 roll]>>setpagedevice\"\n"
                       "*ParamCustomPageSize Width: 1 points 36 2000\n*ParamCustomPageSize Height: 2 points 36 4000\n"
                       "*ParamCustomPageSize WidthOffset: 3 points 0 0\n*ParamCustomPageSize HeightOffset: 4 points 0 0\n"
                       "*ParamCustomPageSize Orientation: 5 int 0 3\n")
            .arg(DriverLines(dir_, output), first, sizes, regions, areas, dims);
    // cupsd keeps its own copy of a queue's PPD in this same folder, as ServerRoot is dir_, under
    // the queue's name with .ppd; the -source keeps the two apart.
    const QString path = dir_ + QStringLiteral("/ppd/") + name + QStringLiteral("-source.ppd");
    return WriteText(path, ppd) ? path : QString();
}

bool CupsTestDaemon::AddQueue(const QString& name, const std::vector<CupsTestPaper>& papers, QString* error,
                              CupsTestOutput driver) {
    const QString ppd = WritePpd(name, papers.empty() ? std::vector<CupsTestPaper>{CupsTestPaper{}} : papers, driver);
    QString output;
    // -E stands after -p, where it enables the queue and lets it accept jobs; before -p it would
    // ask for encryption.
    const bool ok = Run(QStringLiteral("lpadmin"),
                        {QStringLiteral("-p"), name, QStringLiteral("-E"), QStringLiteral("-v"),
                         QStringLiteral("file://") + OutputFile(name), QStringLiteral("-P"), ppd},
                        &output);
    if (!ok && error) *error = output;
    return ok;
}

bool CupsTestDaemon::Reject(const QString& name) { return Run(QStringLiteral("cupsreject"), {name}); }
// A stopped queue still accepts jobs and keeps them; Resume starts it again, but does not undo
// Reject.
bool CupsTestDaemon::Stop(const QString& name) { return Run(QStringLiteral("cupsdisable"), {name}); }

QString CupsTestDaemon::OutputFile(const QString& name) const {
    return dir_ + QStringLiteral("/out/") + name + QStringLiteral(".pdf");
}

namespace {

// The queue's jobs as the daemon keeps them, ended ones included.
std::vector<std::pair<int, ipp_jstate_t>> QueueJobs(const QString& name) {
    cups_job_t* jobs = nullptr;
    // The 0 asks for the jobs of all users. On an error the count is -1, the loop does not run,
    // and the result looks like a queue without jobs.
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, name.toUtf8().constData(), 0, CUPS_WHICHJOBS_ALL);
    std::vector<std::pair<int, ipp_jstate_t>> states;
    for (int i = 0; i < count; ++i) states.emplace_back(jobs[i].id, jobs[i].state);
    cupsFreeJobs(count, jobs);
    return states;
}

bool QueueStopped(const QString& name) {
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.toUtf8().constData(), nullptr);
    if (!dest) return true;  // gone: nothing on it moves any more
    const char* state = cupsGetOption("printer-state", dest->num_options, dest->options);
    const bool stopped = state && QByteArray(state) == "5";
    cupsFreeDests(1, dest);
    return stopped;
}

}  // namespace

QStringList CupsTestDaemon::CompletedJobs(const QString& name) const {
    QStringList done;
    for (const auto& [id, state] : QueueJobs(name))
        if (state == IPP_JSTATE_COMPLETED) done << QStringLiteral("%1-%2").arg(name).arg(id);
    return done;
}

QStringList CupsTestDaemon::WaitForCompletedJobs(const QString& name, int count) const {
    // Ends when count jobs are completed or no more can be expected, so the list may be shorter
    // than asked for. The loop has no time limit of its own.
    for (;;) {
        const QStringList done = CompletedJobs(name);
        if (done.size() >= count) return done;
        bool moving = false;
        // Below IPP_JSTATE_STOPPED, which is 6, lie pending 3, held 4 and processing 5, so a held
        // job counts as moving.
        for (const auto& [id, state] : QueueJobs(name))
            moving = moving || state < IPP_JSTATE_STOPPED;
        // Read the completed jobs again: one may have completed between the
        // two readings, and the first would then miss it.
        if (!moving || QueueStopped(name)) return CompletedJobs(name);
        QThread::msleep(50);
    }
}

int CupsTestDaemon::JobState(int jobId) const {
    cups_job_t* jobs = nullptr;
    const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, nullptr, 0, CUPS_WHICHJOBS_ALL);
    // 0 is no IPP job state, so it tells the caller that the id was not found in any queue or the
    // daemon gave no list.
    int state = 0;
    for (int i = 0; i < count; ++i)
        if (jobs[i].id == jobId) state = jobs[i].state;
    cupsFreeJobs(count, jobs);
    return state;
}

bool CupsTestDaemon::SetDeviceUri(const QString& name, const QString& uri) {
    return Run(QStringLiteral("lpadmin"), {QStringLiteral("-p"), name, QStringLiteral("-v"), uri});
}

bool CupsTestDaemon::HoldNewJobs(const QString& name) {
    return Run(QStringLiteral("lpadmin"),
               {QStringLiteral("-p"), name, QStringLiteral("-o"), QStringLiteral("job-hold-until-default=indefinite")});
}

// Frees this one job; the default set by HoldNewJobs stays, so the next job sent to the queue is
// held again.
bool CupsTestDaemon::Release(int jobId) {
    return Run(QStringLiteral("lp"), {QStringLiteral("-i"), QString::number(jobId), QStringLiteral("-H"), QStringLiteral("resume")});
}

bool CupsTestDaemon::Resume(const QString& name) { return Run(QStringLiteral("cupsenable"), {name}); }

bool CupsTestDaemon::Remove(const QString& name) { return Run(QStringLiteral("lpadmin"), {QStringLiteral("-x"), name}); }

}  // namespace testsupport
