#pragma once
// A folder on a file system of its own that is full to the last byte: a
// small tmpfs mounted on a temporary folder and filled. Files can still
// be made there, but nothing written into them stays. Mounting needs the
// right to mount (root, or a namespace that grants it); where that is
// refused, Ready() is false and Why() tells the reason.
#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <sys/mount.h>

#include <cerrno>
#include <cstring>

namespace openfmt {

class FullFolder {
public:
    FullFolder() {
        if (!dir_.isValid()) {
            why_ = QStringLiteral("no temporary folder");
            return;
        }
        const QByteArray path = QFile::encodeName(dir_.path());
        if (::mount("tmpfs", path.constData(), "tmpfs", MS_NOSUID | MS_NODEV, "size=64k") != 0) {
            why_ = QStringLiteral("mounting a tmpfs was refused: ") + QString::fromLocal8Bit(std::strerror(errno));
            return;
        }
        mounted_ = true;
        QFile filler(dir_.filePath(QStringLiteral("filler")));
        if (!filler.open(QIODevice::WriteOnly)) {
            why_ = filler.errorString();
            return;
        }
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        filler.close();
        ready_ = true;
    }
    ~FullFolder() {
        if (mounted_) ::umount2(QFile::encodeName(dir_.path()).constData(), MNT_DETACH);
    }
    FullFolder(const FullFolder&) = delete;
    FullFolder& operator=(const FullFolder&) = delete;

    bool Ready() const { return ready_; }
    const QString& Why() const { return why_; }
    QString Path() const { return dir_.path(); }

private:
    QTemporaryDir dir_;
    bool mounted_ = false;
    bool ready_ = false;
    QString why_;
};

}  // namespace openfmt
