// What a run killed while it showed previews and downloaded a format left
// in Temp: the next start clears it, but for a folder that a download
// running elsewhere holds, and for files of no download.
#include "mainwin/startup.h"
#include "platform/files/program_folder.h"
#include "platform/printing/job_file.h"
#include "platform/program/single_instance.h"
#include "store/db_operate.h"
#include "store/schema.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <utime.h>

namespace {

TEST(TempLeftovers, AStartAfterAKillClearsWhatNoDownloadHolds) {
    ASSERT_TRUE(store::CreateDatabase(store::DatabasePath()));
    const QDir temp(QDir(platform::ProgramFolder()).filePath(QStringLiteral("Temp")));
    const struct {
        const char* path;
        bool held, stays;
    } files[] = {
        {"preview_0123456789abcdef0123456789abcdef.jpg", false, false},
        {"download-AbC123/format.kpx", false, false},
        {"download-AbC123/format.jpg", false, false},
        {"download-Held42/format.kpx", true, true},
        {"其他.txt", false, true},
    };
    std::vector<std::unique_ptr<platform::HeldFolder>> held;
    for (const auto& f : files) {
        const QString path = temp.filePath(QString::fromUtf8(f.path));
        ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("left");
        file.close();
        if (f.held)
            held.push_back(std::make_unique<platform::HeldFolder>(QFileInfo(path).path()));
    }
    // Written an hour before this start.
    const qint64 before = QDateTime::currentDateTime().addSecs(-3600).toSecsSinceEpoch();
    for (const QString& name : temp.entryList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
        const struct utimbuf times {before, before};
        ASSERT_EQ(::utime(QFile::encodeName(temp.filePath(name)).constData(), &times), 0);
    }
    const mainwin::StartResult start = mainwin::Main([] {});
    EXPECT_TRUE(start.keepRunning);
    for (const auto& f : files)
        EXPECT_EQ(QFile::exists(temp.filePath(QString::fromUtf8(f.path))), f.stays) << f.path;
}

}  // namespace
