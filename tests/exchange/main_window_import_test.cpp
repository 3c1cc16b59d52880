// "导出格式" and "导入格式" on the main window: the imported format gets its
// node in the tree on screen, and "Yes" to the question opens it.
#include "mainwin/open_format_fixture.h"

#include "exchange/format_export.h"
#include "mainwin/format/format_tree_view.h"
#include "platform/tell/common_dialog.h"
#include "store/format_tree_text.h"

#include <QTemporaryDir>

namespace {

class MainWindowImportTest : public openfmt::OpenFormatTest {
protected:
    // Both handlers are set through free functions, not held by the fixture, so they are cleared
    // here; the test's question handler refers to a local list that is gone by now.
    void TearDown() override {
        platform::SetCommonDialogChooser({});
        platform::SetAskYesNoHandler({});
        OpenFormatTest::TearDown();
    }
    // The path is captured by value because the chooser runs after this call has returned.
    void ChooseFile(const QString& path) {
        platform::SetCommonDialogChooser([path](platform::CommonDialog& dialog, platform::CommonDialogKind) {
            dialog.FileName = path;
            return true;
        });
    }
};

TEST_F(MainWindowImportTest, ImportedFormatIsFiledShownAndOpened) {
    openfmt::WriteFormat(QStringLiteral("原单"), openfmt::TextBoxes(6));
    Start();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("新单.kpx"));
    // One choice answers both the export and the import dialog, so the file written is the one
    // read back, and 原单 returns as 新单, after the file's base name.
    ChooseFile(path);
    exchange::ExportFormatFile(QStringLiteral("原单"));
    ASSERT_TRUE(QFile::exists(path));

    QStringList questions;
    platform::SetAskYesNoHandler([&](const QString& question) {
        questions << question;
        return true;
    });
    mf->mInputFormat_Click();
    // Comparing the whole list also proves that the question came just once.
    EXPECT_EQ(questions, QStringList{QStringLiteral("格式“新单”导入成功,立即调用此格式？")});
    EXPECT_EQ(OpenFormat(), QStringLiteral("新单"));
    EXPECT_EQ(BoxRows(), 6);
    // A missing node must stop the test here, since the next line dereferences it.
    ASSERT_NE(mf->TV->Node(store::FormatKey(QStringLiteral("新单"))), nullptr);
    EXPECT_EQ(mf->TV->Node(store::FormatKey(QStringLiteral("新单")))->text(0), QStringLiteral("新单"));
}

}  // namespace
