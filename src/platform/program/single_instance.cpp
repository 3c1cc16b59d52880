#include "platform/program/single_instance.h"

#include "platform/files/program_folder.h"
#include "platform/program/warn.h"

#include <QDir>
#include <QSysInfo>

#include <cerrno>
#include <csignal>

namespace platform {

QString SingleInstance::LockPath() {
    return QDir(ProgramFolder()).filePath(QStringLiteral(".velmora.lock"));
}

SingleInstance::SingleInstance() : lock_(LockPath()) {
    // A running copy may hold the lock for days; only a lock whose process
    // is gone counts as stale, never one that is merely old.
    lock_.setStaleLockTime(0);
}

bool SingleInstance::TryAcquire() {
    if (lock_.isLocked())
        return true;
    if (lock_.tryLock(0))
        return true;
    if (lock_.error() != QLockFile::LockFailedError)
        Warn(QStringLiteral("cannot make the lock file %1").arg(LockPath()));
    return false;
}

bool SingleInstance::LockFileUnusable() const {
    if (lock_.error() == QLockFile::NoError)
        return false;
    // Qt also answers LockFailedError for a name it could not make a lock
    // file under (one taken by a folder): only a lock whose holder can be
    // read is another copy's.
    qint64 pid = 0;
    QString host;
    QString app;
    return lock_.error() != QLockFile::LockFailedError || !lock_.getLockInfo(&pid, &host, &app);
}

bool SingleInstance::StaleLockKept() const {
    if (lock_.error() != QLockFile::LockFailedError)
        return false;
    qint64 pid = 0;
    QString host;
    QString app;
    if (!lock_.getLockInfo(&pid, &host, &app) || pid <= 0 || host != QSysInfo::machineHostName())
        return false;
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace platform
