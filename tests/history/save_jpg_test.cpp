// Writing the chart picture as JPEG: ImageMagick reads the quality and
// probes the pixels; stat shows what a replaced file keeps.
#include "history/save_jpg.h"
#include "support/wait_bound.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

QString Tool(const QString& program, const QStringList& args) {
    QProcess p;
    p.start(program, args);
    EXPECT_TRUE(testsupport::WaitEnded(p, program));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

// The colour of one pixel as ImageMagick reads it, each channel rounded
// to its nearest multiple of 64 so that JPEG's small errors do not count.
QString Probe(const QString& path, int x, int y) {
    const QString text = Tool(QStringLiteral("convert"),
                             {path, QStringLiteral("-format"),
                              QStringLiteral("%[fx:round(p{%1,%2}.r*4)],%[fx:round(p{%1,%2}.g*4)],"
                                             "%[fx:round(p{%1,%2}.b*4)]")
                                  .arg(x)
                                  .arg(y),
                              QStringLiteral("info:")});
    return text;
}

QString Folder() {
    const QString dir = QDir::tempPath() + QStringLiteral("/jpg");
    QDir().mkpath(dir);
    return dir;
}

// 101 pixels wide (three bytes a pixel fill no whole number of words):
// red top-left quarter, blue bottom-right, white elsewhere.
QImage Sample() {
    QImage image(101, 60, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.fillRect(0, 0, 30, 20, Qt::red);
    p.fillRect(71, 40, 30, 20, Qt::blue);
    return image;
}

TEST(SaveJpg, QualityAndUprightPixels) {
    const QString path = Folder() + QStringLiteral("/图表.jpg");
    ASSERT_TRUE(history::SaveJpg(Sample(), path, history::kChartJpegQuality));
    EXPECT_EQ(Tool(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%m %w %h %Q"), path}),
              QStringLiteral("JPEG 101 60 80"));
    struct ProbeCase {
        int x, y;
        const char* rgb;
    };
    const ProbeCase probes[] = {{5, 5, "4,0,0"}, {95, 55, "0,0,4"}, {95, 5, "4,4,4"}, {5, 55, "4,4,4"}};
    for (const ProbeCase& c : probes)
        EXPECT_EQ(Probe(path, c.x, c.y), QString::fromUtf8(c.rgb)) << c.x << "," << c.y;
}

// A replaced file keeps its access and modification times and its mode,
// read-only included; only its contents are new.
TEST(SaveJpg, ReplacedFileKeepsTimesAndMode) {
    const QString path = Folder() + QStringLiteral("/old.jpg");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("not a picture");
    }
    const QByteArray native = QFile::encodeName(path);
    Tool(QStringLiteral("touch"), {QStringLiteral("-a"), QStringLiteral("-d"), QStringLiteral("2020-01-02 03:04:05.5"), path});
    Tool(QStringLiteral("touch"), {QStringLiteral("-m"), QStringLiteral("-d"), QStringLiteral("2019-06-07 08:09:10.25"), path});
    // Not the mode a new file gets, and writable for any user running this.
    ASSERT_EQ(::chmod(native.constData(), 0600), 0);
    const QString before = Tool(QStringLiteral("stat"), {QStringLiteral("-c"), QStringLiteral("%x|%y|%a"), path});
    ASSERT_TRUE(history::SaveJpg(Sample(), path, 80));
    EXPECT_EQ(Tool(QStringLiteral("stat"), {QStringLiteral("-c"), QStringLiteral("%x|%y|%a"), path}), before);
    EXPECT_EQ(Tool(QStringLiteral("identify"), {QStringLiteral("-format"), QStringLiteral("%Q"), path}),
              QStringLiteral("80"));
}

TEST(SaveJpg, UnwritableFolderFails) {
    EXPECT_FALSE(history::SaveJpg(Sample(), QStringLiteral("/proc/none/x.jpg"), 80));
}

TEST(SaveJpg, AFailedWriteLeavesTheOldFileWhole) {
    const QString dir = Folder() + QStringLiteral("/failed");
    QDir().mkpath(dir);
    const QString path = dir + QStringLiteral("/old.jpg");
    {
        QFile old(path);
        ASSERT_TRUE(old.open(QIODevice::WriteOnly));
        old.write("the old picture");
    }
    // The encoder refuses an empty picture after the file was opened.
    EXPECT_FALSE(history::SaveJpg(QImage(), path, 80));
    QFile old(path);
    ASSERT_TRUE(old.open(QIODevice::ReadOnly));
    EXPECT_EQ(old.readAll(), QByteArray("the old picture"));
    EXPECT_EQ(QDir(dir).entryList(QDir::Files), QStringList{QStringLiteral("old.jpg")}) << "no temporary file left";
}

}  // namespace
