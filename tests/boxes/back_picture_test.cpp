// The background picture's file: its name from the format's name, and the
// copy and removal that never leave a format without its old picture when
// the new one cannot be written.
#include "boxes/back_picture.h"
#include "platform/files/program_folder.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

namespace {

// A file that can't be opened reads as empty bytes, so a missing file looks like an empty one. The
// tests compare with text that is not empty, where the two can't be mixed up.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A failed ASSERT leaves only this helper, and the calling test runs on. The file is closed and
// flushed when the QFile goes out of scope, so a read right after sees the bytes.
void WriteAll(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST(GetBackPicPath, ReservedCharactersBecomeDigits) {
    struct Case {
        QString name, file;
    };
    // The second case spells out the digits in order, from 0 for the star to 8 for the double
    // quote. So the colon in "a:b/c" becomes 6 and the slash 4. Dots and blanks stay, and ".jpg"
    // is added even after ".v2" or an empty name.
    const Case cases[] = {
        {"a:b/c", "a6b4c.jpg"},
        {"*?<>/\\:|\"", "012345678.jpg"},
        {"工行 存款单.v2", "工行 存款单.v2.jpg"},
        {"x**y", "x00y.jpg"},
        {"", ".jpg"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(boxes::GetBackPicPath(c.name), QDir(platform::ProgramFolder()).filePath(c.file)) << c.name.toStdString();
    // A reserved character and its digit share one file.
    EXPECT_EQ(boxes::GetBackPicPath("票据*"), boxes::GetBackPicPath("票据0"));
}

TEST(CopyBackPicFile, CopiesBytesOverTheOldPicture) {
    const QString chosen = QDir(QDir::tempPath()).filePath("new.JPG");
    const QString target = boxes::GetBackPicPath("票据");
    WriteAll(chosen, "new picture bytes");
    // The old file has to exist here: QFile::copy refuses a target that is already there, so a
    // plain copy would not pass.
    WriteAll(target, "old");
    QString error;
    EXPECT_EQ(boxes::CopyBackPicFile(chosen, target, error), boxes::BackPicCopy::Copied);
    EXPECT_EQ(ReadAll(target), "new picture bytes");
    EXPECT_EQ(ReadAll(chosen), "new picture bytes");
}

// Choosing the format's own picture (by any path to it) keeps it.
TEST(CopyBackPicFile, TheTargetItselfIsKept) {
    const QString target = boxes::GetBackPicPath("票据");
    WriteAll(target, "the background");
    // The link gives the same file a second path, so comparing the path texts is not enough.
    // Clearing the target before copying would destroy the very picture that was chosen.
    const QString detour = QDir(QDir::tempPath()).filePath("link.jpg");
    ASSERT_TRUE(QFile::link(target, detour));
    QString error;
    for (const QString& chosen : {target, detour}) {
        EXPECT_EQ(boxes::CopyBackPicFile(chosen, target, error), boxes::BackPicCopy::SameFile) << chosen.toStdString();
        EXPECT_EQ(ReadAll(target), "the background");
    }
}

TEST(CopyBackPicFile, FailedCopyLeavesTheOldPicture) {
    const QString target = boxes::GetBackPicPath("票据");
    WriteAll(target, "old");
    QString error;
    // The source is missing here, and the old picture has to survive. In the second half the
    // source is good and the target's folder is missing.
    EXPECT_EQ(boxes::CopyBackPicFile(QDir::tempPath() + "/gone.jpg", target, error), boxes::BackPicCopy::Failed);
    EXPECT_FALSE(error.isEmpty());
    EXPECT_EQ(ReadAll(target), "old");

    const QString chosen = QDir(QDir::tempPath()).filePath("new.jpg");
    WriteAll(chosen, "new");
    // The message of the first failure is cleared, so that the check below proves the second call
    // wrote its own.
    error.clear();
    EXPECT_EQ(boxes::CopyBackPicFile(chosen, QDir::tempPath() + "/no/such/folder/x.jpg", error),
              boxes::BackPicCopy::Failed);
    EXPECT_FALSE(error.isEmpty());
}

TEST(RemoveBackPicFile, MissingIsFineAndAFailureSaysWhy) {
    const QString target = boxes::GetBackPicPath("票据");
    QString error;
    // The aim is that no file is left, so a target that isn't there counts as success.
    EXPECT_TRUE(boxes::RemoveBackPicFile(target, error));
    WriteAll(target, "x");
    EXPECT_TRUE(boxes::RemoveBackPicFile(target, error));
    // The file must be gone before the next step, since mkpath can't make a folder where a file of
    // that name stands.
    EXPECT_FALSE(QFile::exists(target));
    // A folder in the file's place cannot be removed as a file.
    ASSERT_TRUE(QDir().mkpath(target + "/inside"));
    EXPECT_FALSE(boxes::RemoveBackPicFile(target, error));
    EXPECT_FALSE(error.isEmpty());
}

TEST(ReadBackPicFile, NoFileOrNoPictureIsNull) {
    const QString target = boxes::GetBackPicPath("票据");
    // A missing file and bytes that don't decode both give a null image, so a caller needs only
    // the one isNull check.
    EXPECT_TRUE(boxes::ReadBackPicFile(target).isNull());
    WriteAll(target, "not a picture");
    EXPECT_TRUE(boxes::ReadBackPicFile(target).isNull());
    QImage picture(30, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    ASSERT_TRUE(picture.save(target, "JPG"));
    // Only the size is compared, because JPEG is lossy and the green need not come back exactly.
    EXPECT_EQ(boxes::ReadBackPicFile(target).size(), QSize(30, 10));
}

}  // namespace
