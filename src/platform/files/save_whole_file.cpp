#include "platform/files/save_whole_file.h"

#include <QSaveFile>

#include <cerrno>

namespace platform {

namespace {

// Qt keeps no errno, but tells a full disk apart (its ResourceError);
// any other reason is the errno that the failed call left.
int ReasonOf(const QFileDevice& file, int errnum) {
    return file.error() == QFileDevice::ResourceError ? ENOSPC : errnum;
}

SaveWholeResult Failed(SaveWholeResult result, const QFileDevice& file, int* osError) {
    if (osError)
        *osError = ReasonOf(file, errno);
    return result;
}

}  // namespace

SaveWholeResult SaveWholeFile(const QString& path, const QByteArray& bytes, int* osError) {
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly))
        return Failed(SaveWholeResult::CannotOpen, file, osError);
    if (file.write(bytes) != bytes.size()) {
        const SaveWholeResult result = Failed(SaveWholeResult::WriteFailed, file, osError);
        file.cancelWriting();
        return result;
    }
    if (!file.commit())
        return Failed(SaveWholeResult::CommitFailed, file, osError);
    return SaveWholeResult::Saved;
}

}  // namespace platform
