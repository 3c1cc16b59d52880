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

SaveWholeResult SaveWholeFile(const QString& path, const QByteArray& bytes);

}  // namespace platform
