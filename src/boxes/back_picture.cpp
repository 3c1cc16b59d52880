/*
 * Turns a format name into a picture path, and compares, copies, reads or removes picture files by
 * path. No state is kept between calls, so each result rests on the disk at that moment. Failure
 * comes back as a return value, with the reason in error for a copy or a removal.
 */
#include "boxes/back_picture.h"

#include "platform/files/file_error_text.h"
#include "platform/files/program_folder.h"
#include "platform/files/save_whole_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace boxes {
namespace {

// The characters a Windows file name cannot hold, each mapped to the digit
// of its position; format files made there name their pictures this way.
constexpr char16_t kReservedChars[] = u"*?<>/\\:|\"";

}  // namespace

bool IsSameFile(const QString& a, const QString& b) {
    const QString canonicalA = QFileInfo(a).canonicalFilePath();
    // A path with no existing file has an empty canonical form; without the first test two missing
    // files would count as the same one.
    return !canonicalA.isEmpty() && canonicalA == QFileInfo(b).canonicalFilePath();
}

QString GetBackPicPath(const QString& fmtName) {
    QString name = fmtName;
    for (QChar& c : name) {
        for (int digit = 0; kReservedChars[digit] != 0; ++digit) {
            // "A/B?" becomes "A4B1.jpg": the slash is at position 4 of the table and the question
            // mark at position 1.
            if (c.unicode() == kReservedChars[digit]) {
                c = QChar(u'0' + digit);
                break;
            }
        }
    }
    return QDir(platform::ProgramFolder()).filePath(name + QStringLiteral(".jpg"));
}

BackPicCopy CopyBackPicFile(const QString& chosen, const QString& target, QString& error) {
    if (IsSameFile(chosen, target))
        return BackPicCopy::SameFile;
    QFile source(chosen);
    if (!source.open(QIODevice::ReadOnly)) {
        error = source.errorString();
        return BackPicCopy::Failed;
    }
    // The whole source is in memory before the target is touched. `readAll` returns just bytes, so
    // a read that broke off shows up in error() alone.
    const QByteArray bytes = source.readAll();
    if (source.error() != QFileDevice::NoError) {
        error = source.errorString();
        return BackPicCopy::Failed;
    }
    int osError = 0;
    if (platform::SaveWholeFile(target, bytes, &osError) != platform::SaveWholeResult::Saved) {
        error = platform::FileErrorText(osError);
        return BackPicCopy::Failed;
    }
    return BackPicCopy::Copied;
}

QImage ReadBackPicFile(const QString& path) {
    if (!QFileInfo::exists(path))
        return {};
    QImageReader reader(path);
    reader.setAutoTransform(true);
    return reader.read();
}

bool RemoveBackPicFile(const QString& path, QString& error) {
    QFile file(path);
    // A file that is already gone counts as removed, and error is then left untouched.
    if (!file.exists() || file.remove())
        return true;
    error = file.errorString();
    return false;
}

}  // namespace boxes
