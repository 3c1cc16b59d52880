// The program's sub-folders and what ShellOpen hands the desktop.
#include "platform/files/app_subfolder.h"
#include "platform/files/program_folder.h"
#include "platform/files/shell_open.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

TEST(AppSubfolder, MakesTheFolderOnce) {
    const QDir program(platform::ProgramFolder());
    // Blanks around the name are dropped: the folder looked for next is plain "Temp".
    EXPECT_TRUE(platform::EnsureAppSubfolder("  Temp "));
    EXPECT_TRUE(QFileInfo(program.filePath("Temp")).isDir());
    // A folder already there counts as success, so asking again does no harm.
    EXPECT_TRUE(platform::EnsureAppSubfolder("Temp"));
    EXPECT_FALSE(platform::EnsureAppSubfolder("   "));
    EXPECT_FALSE(platform::EnsureAppSubfolder(""));

    QFile file(program.filePath("已有文件"));  // a file of that name: left as it is
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    // True here means only that the name exists, not that a folder can be used under it.
    EXPECT_TRUE(platform::EnsureAppSubfolder("已有文件"));
    EXPECT_TRUE(QFileInfo(program.filePath("已有文件")).isFile());

    // Only the last level is ever made; with its parents absent the call fails.
    EXPECT_FALSE(platform::EnsureAppSubfolder("no/such/parent"));
}

TEST(ShellOpen, FilesAndLinks) {
    const QString help = QDir(platform::ProgramFolder()).filePath("MXV.html");
    QFile file(help);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    EXPECT_EQ(platform::ShellTargetUrl(help), QUrl::fromLocalFile(help));
    EXPECT_EQ(platform::ShellTargetUrl("http://example.com/a?b=1").toString(), "http://example.com/a?b=1");
    // A scheme other than http must also survive, not be taken for a file path.
    EXPECT_EQ(platform::ShellTargetUrl("tencent://message/?uin=1&Site=x").scheme(), "tencent");
    // No file exists here, so a rooted path counts as local by its form alone.
    EXPECT_TRUE(platform::ShellTargetUrl("/missing/帮助.html").isLocalFile());
}

}  // namespace
