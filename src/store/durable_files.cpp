/*
 * Carries out whole-file steps on POSIX descriptors and turns each failed step into a
 * FileStepError. OpenOrThrow supplies the descriptors and Fd closes them, also when an exception
 * passes through. CopyWholeFile fills a side file, through the kernel if it can and by read and
 * write otherwise, and renames it into place as its last step. Syncing is separate:
 * MakePrivateAndSync puts a file's bytes on the disk, and ReplaceFile syncs the folder after its
 * rename.
 */
#include "store/durable_files.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace store {
namespace {

// Must be called straight after the failing call. errno is saved first, because building the
// message may overwrite it.
[[noreturn]] void ThrowErrno(const QString& what, const QString& path) {
    const int number = errno;
    throw FileStepError(number, QStringLiteral("%1 (%2: %3)")
                                    .arg(QString::fromLocal8Bit(std::strerror(number)), what, path));
}

// A file descriptor closed on every way out.
class Fd {
public:
    explicit Fd(int fd) : fd_(fd) {}
    ~Fd() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    int get() const { return fd_; }
    // Closes now, so that a failing close (a delayed write error) is seen.
    bool Close() {
        const int fd = fd_;
        // Forgotten before the close, so the destructor does not close the same number again, even
        // when this close fails.
        fd_ = -1;
        return ::close(fd) == 0;
    }

private:
    int fd_;
};

// O_CLOEXEC keeps the descriptor out of programs started later; mode matters only together with
// O_CREAT.
int OpenOrThrow(const QString& path, int flags, mode_t mode = 0) {
    const int fd = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, mode);
    if (fd < 0)
        ThrowErrno(QStringLiteral("open"), path);
    return fd;
}

void WriteAll(int fd, const char* data, size_t size, const QString& path) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno(QStringLiteral("write"), path);
        // A write may take fewer bytes than asked: if 300 of 1000 go out, the next round starts at
        // byte 300 with 700 left.
        data += n;
        size -= size_t(n);
    }
}

// The kernel copies without the bytes passing through us (and clones them
// where the file system can); a pair of file systems it cannot copy
// between says so at once, and the plain loop takes over.
bool CopyInKernel(int in, int out, const QString& to) {
    // False is possible on the first call only, before any byte has moved, so CopyInLoop starts at
    // the beginning of both files. The same error later throws.
    for (bool first = true;; first = false) {
        const ssize_t n = ::copy_file_range(in, nullptr, out, nullptr, size_t(1) << 30, 0);
        if (n == 0)
            return true;
        if (n > 0)
            continue;
        if (errno == EINTR)
            continue;
        if (first && (errno == EXDEV || errno == ENOSYS || errno == EOPNOTSUPP || errno == EINVAL))
            return false;
        ThrowErrno(QStringLiteral("copy"), to);
    }
}

void CopyInLoop(int in, int out, const QString& from, const QString& to) {
    std::vector<char> buffer(size_t(1) << 20);
    for (;;) {
        const ssize_t n = ::read(in, buffer.data(), buffer.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowErrno(QStringLiteral("read"), from);
        if (n == 0)
            return;
        WriteAll(out, buffer.data(), size_t(n), to);
    }
}

void SyncFolderOf(const QString& path) {
    const QString folder = QFileInfo(path).absolutePath();
    Fd dir(OpenOrThrow(folder, O_RDONLY | O_DIRECTORY));
    if (::fsync(dir.get()) != 0)
        ThrowErrno(QStringLiteral("fsync"), folder);
}

}  // namespace

void CopyWholeFile(const QString& from, const QString& to) {
    // Beside the target, so that both are on one file system, which rename needs.
    const QString part = to + QStringLiteral(".part");
    Fd in(OpenOrThrow(from, O_RDONLY));
    Fd out(OpenOrThrow(part, O_WRONLY | O_CREAT | O_TRUNC, 0600));
    try {
        if (!CopyInKernel(in.get(), out.get(), part))
            CopyInLoop(in.get(), out.get(), from, part);
        // The mode given to open applies only to a new file; a leftover side file keeps its old
        // mode until this call.
        if (::fchmod(out.get(), 0600) != 0)
            ThrowErrno(QStringLiteral("chmod"), part);
        // Closed before the rename, so that a late write error surfaces while the target is still
        // untouched.
        if (!out.Close())
            ThrowErrno(QStringLiteral("close"), part);
        if (::rename(QFile::encodeName(part).constData(), QFile::encodeName(to).constData()) != 0)
            ThrowErrno(QStringLiteral("rename"), to);
    } catch (const FileStepError&) {
        ::unlink(QFile::encodeName(part).constData());
        // The exception already holds its error number, so the unlink above cannot change what the
        // caller sees.
        throw;
    }
}

void CreatePrivateFile(const QString& path) {
    // O_EXCL makes open fail when the path exists, so no existing file is emptied.
    Fd fd(OpenOrThrow(path, O_WRONLY | O_CREAT | O_EXCL, 0600));
    if (::fchmod(fd.get(), 0600) != 0)
        ThrowErrno(QStringLiteral("chmod"), path);
    if (!fd.Close())
        ThrowErrno(QStringLiteral("close"), path);
}

void MakePrivateAndSync(const QString& path) {
    Fd fd(OpenOrThrow(path, O_RDONLY));
    if (::fchmod(fd.get(), 0600) != 0)
        ThrowErrno(QStringLiteral("chmod"), path);
    if (::fsync(fd.get()) != 0)
        ThrowErrno(QStringLiteral("fsync"), path);
}

// If the folder sync throws, the rename has already happened: a caller that catches the error
// finds the new file under to. The bytes of from are not synced here.
void ReplaceFile(const QString& from, const QString& to) {
    if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        ThrowErrno(QStringLiteral("rename"), to);
    SyncFolderOf(to);
}

void RemoveIfPresent(const QString& path) {
    if (::unlink(QFile::encodeName(path).constData()) != 0 && errno != ENOENT)
        ThrowErrno(QStringLiteral("remove"), path);
}

qint64 FileSizeOrZero(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return 0;
    return st.st_size;
}

}  // namespace store
