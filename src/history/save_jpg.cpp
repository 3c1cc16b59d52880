#include "history/save_jpg.h"

#include "platform/program/warn.h"

#include <QFile>
#include <QImageWriter>
#include <QSaveFile>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>

namespace history {
namespace {

// What a replaced file keeps. Linux has no creation time that a program
// can set, so only the access and modification times and the mode bits
// carry over.
struct KeptFileState {
    struct timespec times[2];  // access, modification: as utimensat takes them
    mode_t mode;
};

std::optional<KeptFileState> ReadFileState(const QByteArray& path) {
    struct stat st {};
    if (::stat(path.constData(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    KeptFileState kept{};
    kept.times[0] = st.st_atim;
    kept.times[1] = st.st_mtim;
    kept.mode = st.st_mode & 07777;
    return kept;
}

// The times are set after the mode, so that a read-only mode cannot stand
// in their way; a time that cannot be set still leaves the mode set.
void RestoreFileState(const QByteArray& path, const KeptFileState& kept) {
    if (::chmod(path.constData(), kept.mode) != 0)
        platform::Warn(QStringLiteral("%1: mode not kept").arg(QString::fromLocal8Bit(path)));
    if (::utimensat(AT_FDCWD, path.constData(), kept.times, 0) != 0)
        platform::Warn(QStringLiteral("%1: times not kept").arg(QString::fromLocal8Bit(path)));
}

}  // namespace

bool SaveJpg(const QImage& image, const QString& path, int quality) {
    const QByteArray native = QFile::encodeName(path);
    const std::optional<KeptFileState> kept = ReadFileState(native);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        platform::Warn(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    QImageWriter writer(&file, "jpeg");
    writer.setQuality(quality);
    // 24-bit colour: the encoder gets no alpha channel to drop.
    if (!writer.write(image.convertToFormat(QImage::Format_RGB888))) {
        platform::Warn(QStringLiteral("%1: %2").arg(path, writer.errorString()));
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        platform::Warn(QStringLiteral("%1: %2").arg(path, file.errorString()));
        return false;
    }
    if (kept)
        RestoreFileState(native, *kept);
    return true;
}

}  // namespace history
