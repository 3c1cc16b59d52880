#pragma once
// The temporary files of an open print job: the spool file in the
// temporary folder and the PDF printer's file in its folder before it
// takes the bill's name. The program holds each (an flock lease) while the
// job is open, so that a start of the program can tell the files a killed
// job left behind from those of a copy that is printing now, and remove
// only the first.
#include <QDateTime>
#include <QString>

namespace platform {

// The names, as QDir name filters: "velmora-job-*.pdf" in the temporary
// folder, ".velmora-job-*.part" in the PDF folder (hidden, and no ".pdf":
// a clerk looking for bills never takes one for a bill).
QString SpoolFilePattern();
QString PdfPartFilePattern();

class JobFile {
public:
    JobFile() = default;
    ~JobFile();  // lets go of the file; it stays
    JobFile(const JobFile&) = delete;
    JobFile& operator=(const JobFile&) = delete;

    // Makes a new file of the pattern (its one "*" replaced by a random
    // name) in folder, with the user's usual permissions, and holds it.
    // False with the reason (FileErrorText) when it cannot be made.
    bool Create(const QString& folder, const QString& pattern, QString* reason);
    bool IsOpen() const { return fd_ >= 0; }
    const QString& Path() const { return path_; }

    // Writes the whole file at from into this one and makes it durable
    // (fsync). False with the reason.
    bool CopyWholeFrom(const QString& from, QString* reason);
    // Gives the file the first free name of names (tried in order; an
    // existing file is never replaced) and lets go of it: it is a job file
    // no more. False with the reason when no name could be taken; the file
    // keeps its name.
    bool TakeFirstFreeName(const QStringList& names, QString* taken, QString* reason);
    // Removes the file and lets go of it; false when it could not be removed.
    bool Remove();
    // Lets go of the file without removing it.
    void Release();

private:
    int fd_ = -1;
    QString path_;
};

// A folder of a job's files, held (an flock lease on the folder itself)
// while this object lives, so that RemoveLeftJobFiles leaves it and all
// in it alone.
class HeldFolder {
public:
    explicit HeldFolder(const QString& folder);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

private:
    int fd_ = -1;
};

// Removes the job files of the pattern in folder that were last written
// before `before` and that no running program holds; a folder of the
// pattern goes with everything in it. Answers how many went.
int RemoveLeftJobFiles(const QString& folder, const QString& pattern, const QDateTime& before);

// Both kinds in their folders: what killed jobs of earlier runs left.
void RemoveLeftJobFiles(const QDateTime& started);

}  // namespace platform
