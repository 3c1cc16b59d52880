#pragma once
// Whole-file steps that the database replacement needs and Qt's file
// classes do not offer with their error numbers: a copy, syncing a file
// and a folder to the disk, an atomic rename. Each failure throws
// FileStepError with the system's error number and its text, so that the
// user's message can name them.
#include <QString>
#include <stdexcept>

namespace store {

class FileStepError : public std::runtime_error {
public:
    FileStepError(int number, const QString& text)
        : std::runtime_error(text.toStdString()), number_(number) {}
    int Number() const { return number_; }
    QString Text() const { return QString::fromStdString(what()); }

private:
    int number_;
};

// Copies every byte of from to a file beside to, then renames that over
// to: to is either its old self or the whole copy, never a part. The copy
// is readable by the user only. Not synced: callers that need it on the
// disk sync it themselves.
void CopyWholeFile(const QString& from, const QString& to);

// Makes an empty file readable and writable by the user only; an existing
// file there is an error.
void CreatePrivateFile(const QString& path);

// Mode 0600 and its bytes on the disk.
void MakePrivateAndSync(const QString& path);

// Renames from over to and syncs their folder, so that the new name
// survives a power cut.
void ReplaceFile(const QString& from, const QString& to);

// Removes the file when it is there; a missing file is no error.
void RemoveIfPresent(const QString& path);

// The file's size in bytes; 0 when it does not exist.
qint64 FileSizeOrZero(const QString& path);

}  // namespace store
