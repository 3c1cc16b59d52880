/*
 * Writes a byte array through QSaveFile and tells the caller which step failed.
 */
#include "platform/save_whole_file.h"

#include <QSaveFile>

namespace platform {

SaveWholeResult SaveWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return SaveWholeResult::CannotOpen;
    // A short count fails here, and so does the -1 that write() returns on an error.
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return SaveWholeResult::WriteFailed;
    }
    return file.commit() ? SaveWholeResult::Saved : SaveWholeResult::CommitFailed;
}

}  // namespace platform
