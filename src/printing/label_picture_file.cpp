#include "printing/label_picture_file.h"

#include <QDateTime>
#include <QFileInfo>
#include <QHash>

namespace printing {
namespace {

struct LoadedPicture {
    QDateTime modified;
    qint64 size = 0;
    QImage image;
};

// A format names a handful of files; a batch may name one per record, so
// the cache is emptied now and then rather than growing with the batch.
constexpr int kMaxCachedPictures = 64;

}  // namespace

const QImage* LabelPictureFile(const QString& path) {
    static QHash<QString, LoadedPicture> loaded;
    const QFileInfo info(path);
    if (!info.isFile()) return nullptr;
    const QString key = info.absoluteFilePath();
    auto found = loaded.find(key);
    if (found == loaded.end() || found->modified != info.lastModified() || found->size != info.size()) {
        if (loaded.size() >= kMaxCachedPictures) loaded.clear();
        found = loaded.insert(key, {info.lastModified(), info.size(), QImage(path)});
    }
    return found->image.isNull() ? nullptr : &found->image;
}

}  // namespace printing
