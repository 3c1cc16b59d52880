#include "platform/printing/job_file.h"

#include "platform/files/file_error_text.h"
#include "platform/printing/printer_list.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

QByteArray Native(const QString& path) { return QFile::encodeName(path); }

QString RandomName() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyz0123456789";
    QString name;
    for (int i = 0; i < 8; ++i)
        name += QLatin1Char(kLetters[QRandomGenerator::global()->bounded(int(sizeof kLetters) - 1)]);
    return name;
}

bool WriteAll(int fd, const char* data, qsizetype size) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(size));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            if (written == 0) errno = ENOSPC;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// A rename that never replaces a file; where the file system cannot say
// so in one step, a hard link claims the name and the old one goes.
bool RenameNoReplace(const QByteArray& from, const QByteArray& to) {
    if (::renameat2(AT_FDCWD, from.constData(), AT_FDCWD, to.constData(), RENAME_NOREPLACE) == 0) return true;
    if (errno != EINVAL && errno != ENOSYS) return false;
    if (::link(from.constData(), to.constData()) != 0) return false;
    ::unlink(from.constData());
    return true;
}

// The folder's entry of a renamed file outlives a power cut only once the
// folder itself is written out.
void SyncFolder(const QString& folder) {
    const int fd = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

QString SpoolFilePattern() { return QStringLiteral("velmora-job-*.pdf"); }
QString PdfPartFilePattern() { return QStringLiteral(".velmora-job-*.part"); }

JobFile::~JobFile() { Release(); }

// The file is made with O_EXCL and held at once: a start of the program
// that lists it in between sees it written after its own start, and keeps it.
bool JobFile::Create(const QString& folder, const QString& pattern, QString* reason) {
    Release();
    for (int attempt = 0; attempt < 100; ++attempt) {
        const QString path = QDir(folder).filePath(QString(pattern).replace(u'*', RandomName()));
        const int fd = ::open(Native(path).constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0) {
            if (errno == EEXIST) continue;
            *reason = FileErrorText(errno);
            return false;
        }
        ::flock(fd, LOCK_EX);
        fd_ = fd;
        path_ = path;
        return true;
    }
    *reason = FileErrorText(EEXIST);
    return false;
}

bool JobFile::CopyWholeFrom(const QString& from, QString* reason) {
    const int in = ::open(Native(from).constData(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        *reason = FileErrorText(errno);
        return false;
    }
    QByteArray block(1 << 20, Qt::Uninitialized);
    bool ok = ::ftruncate(fd_, 0) == 0;
    while (ok) {
        const ssize_t got = ::read(in, block.data(), size_t(block.size()));
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) {
            ok = got == 0;
            break;
        }
        ok = WriteAll(fd_, block.constData(), got);
    }
    // A full disk may show only here, on a file system that writes late.
    ok = ok && ::fsync(fd_) == 0;
    const int error = errno;
    ::close(in);
    if (!ok) *reason = FileErrorText(error);
    return ok;
}

bool JobFile::TakeFirstFreeName(const QStringList& names, QString* taken, QString* reason) {
    for (const QString& name : names) {
        if (RenameNoReplace(Native(path_), Native(name))) {
            // No longer a job file: nothing of this object touches it again.
            *taken = name;
            Release();
            path_.clear();
            SyncFolder(QFileInfo(name).absolutePath());
            return true;
        }
        if (errno != EEXIST) {
            *reason = FileErrorText(errno);
            return false;
        }
    }
    *reason = FileErrorText(EEXIST);
    return false;
}

bool JobFile::Remove() {
    if (path_.isEmpty()) return true;
    const bool removed = ::unlink(Native(path_).constData()) == 0 || errno == ENOENT;
    Release();
    path_.clear();
    return removed;
}

void JobFile::Release() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

HeldFolder::HeldFolder(const QString& folder) {
    fd_ = ::open(Native(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ >= 0) ::flock(fd_, LOCK_SH);
}

HeldFolder::~HeldFolder() {
    if (fd_ >= 0) ::close(fd_);
}

namespace {

// Removes the file or folder at path while fd, open on it, is held.
bool RemoveHeld(const QByteArray& path, bool folder) {
    if (!folder) return ::unlink(path.constData()) == 0;
    return QDir(QFile::decodeName(path)).removeRecursively();
}

}  // namespace

// A file is taken only while this program holds it: a copy of the program
// whose job is open holds its own, and the lease dies with a killed one.
int RemoveLeftJobFiles(const QString& folder, const QString& pattern, const QDateTime& before) {
    const qint64 beforeNs = before.toMSecsSinceEpoch() * 1000000;
    int removed = 0;
    const QDir dir(folder);
    for (const QString& name : dir.entryList({pattern}, QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot |
                                                            QDir::Hidden | QDir::System | QDir::NoSymLinks)) {
        const QByteArray path = Native(dir.filePath(name));
        const int fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
        if (fd < 0) continue;
        struct stat st {};
        const bool kind = ::fstat(fd, &st) == 0 && (S_ISREG(st.st_mode) || S_ISDIR(st.st_mode));
        const bool old = kind && qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec < beforeNs;
        if (old && ::flock(fd, LOCK_EX | LOCK_NB) == 0 && RemoveHeld(path, S_ISDIR(st.st_mode))) ++removed;
        ::close(fd);
    }
    return removed;
}

void RemoveLeftJobFiles(const QDateTime& started) {
    RemoveLeftJobFiles(QDir::tempPath(), SpoolFilePattern(), started);
    RemoveLeftJobFiles(PdfFolder(), PdfPartFilePattern(), started);
}

}  // namespace platform
