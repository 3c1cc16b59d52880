#pragma once
#include <QLockFile>
#include <QString>

namespace platform {

// The one-copy-at-a-time check of the start-up: a lock file in the program
// folder, held for the life of this object. A lock left behind by a copy
// that died (crash, kill) is taken over, so a crash never locks the user
// out. The lock also guards DATA.mdb and the settings files, which only
// one running copy may use at a time.
class SingleInstance {
public:
    SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    // True when this process now holds the lock (also when it held it
    // already); false when another running copy holds it or the lock file
    // cannot be made.
    bool TryAcquire();

    // After a refused TryAcquire: true when the lock file could not be made
    // or read at all (a folder that cannot be written, a name taken by a
    // folder), false when another running copy holds it.
    bool LockFileUnusable() const;

    // After a refused TryAcquire: true when the lock names a process of
    // this machine that no longer runs (a copy that was killed) and its
    // file could not be taken over (it cannot be removed).
    bool StaleLockKept() const;

    // Full path of the lock file.
    static QString LockPath();

private:
    QLockFile lock_;
};

}  // namespace platform
