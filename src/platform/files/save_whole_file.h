#pragma once
// Writing a file whole or not at all: the bytes go to a temporary file
// beside it, which replaces the old file only once all are written, so a
// failure anywhere leaves the old file as it was.
#include <QByteArray>
#include <QString>

namespace platform {

enum class SaveWholeResult {
    Saved,
    CannotOpen,   // the temporary file could not be made
    WriteFailed,  // not all bytes were written
    CommitFailed  // the temporary file could not replace the old one
};

// osError, when given, receives the system's reason for a failure (an
// errno value for FileErrorText; ENOSPC for a full disk, 0 when unknown).
SaveWholeResult SaveWholeFile(const QString& path, const QByteArray& bytes, int* osError = nullptr);

}  // namespace platform
