// `FileDialog`, `ChooseImageFile` and `AskOpenFileName` on the common
// dialog, with a chooser playing the user.
#include "platform/tell/common_dialog.h"
#include "store/file_dialog.h"
#include "support/fresh_dirs.h"

#include <gtest/gtest.h>

namespace {

using platform::CommonDialog;
using platform::CommonDialogKind;

// The dialog's fields as they stood when it was shown, before the answer was written into it.
struct Asked {
    CommonDialogKind kind;
    QString filter, startName;
    bool cancelError;
    QString startFolder;
};

// Answers every dialog with answer ("" cancels) and logs what it saw.
class ScriptedUser {
public:
    explicit ScriptedUser(QString answer) : answer_(std::move(answer)) {
        platform::SetCommonDialogChooser([this](CommonDialog& d, CommonDialogKind kind) {
            // Recorded before FileName is overwritten below, so startName and startFolder tell
            // what the code under test offered.
            asked.push_back({kind, d.Filter, d.FileName, d.CancelError, platform::StartFolder(d)});
            // A cancel returns false and leaves FileName as the caller set it, which the check of
            // the kept start name relies on.
            if (answer_.isEmpty())
                return false;
            d.FileName = answer_;
            return true;
        });
    }
    // The chooser captured this and must not outlive the object.
    ~ScriptedUser() { platform::SetCommonDialogChooser({}); }
    // Takes effect at the next dialog, as the chooser reads answer_ on each call.
    void Answer(const QString& answer) { answer_ = answer; }
    std::vector<Asked> asked;

private:
    QString answer_;
};

TEST(FileDialog, OpenAndSaveOnTheSharedDialog) {
    ScriptedUser user("/home/u/单据.csv");
    EXPECT_EQ(store::FileDialog("CSV|*.csv", true, "/home/u/起始.csv"), "/home/u/单据.csv");
    ASSERT_EQ(user.asked.size(), 1u);
    EXPECT_EQ(user.asked[0].kind, CommonDialogKind::Save);
    EXPECT_EQ(user.asked[0].filter, "CSV|*.csv");
    EXPECT_EQ(user.asked[0].startName, "/home/u/起始.csv");
    EXPECT_TRUE(user.asked[0].cancelError);

    // No initial name: it starts from what the last use left.
    EXPECT_EQ(store::FileDialog("Any|*.*", false, ""), "/home/u/单据.csv");
    EXPECT_EQ(user.asked[1].kind, CommonDialogKind::Open);
    // The first answer is still in the shared dialog's FileName, and an empty start name does not
    // clear it.
    EXPECT_EQ(user.asked[1].startName, "/home/u/单据.csv");

    user.Answer("");
    EXPECT_EQ(store::FileDialog("Any|*.*", false, "/a.txt"), "");
    EXPECT_EQ(platform::SharedCommonDialog().FileName, "/a.txt") << "the start name stays set";
}

// A bare start name is offered in the folder of the last choice; before
// any, in the documents folder.
TEST(FileDialog, BareStartNameGoesWhereTheLastChoiceWas) {
    const QString documents = testsupport::MakeDocumentsFolder();
    // The dialog is shared by the whole process, so a name left by an earlier test would count as
    // the last choice.
    platform::SharedCommonDialog().FileName.clear();
    ScriptedUser user("/home/u/出/工行.kpx");
    store::FileDialog("kpx|*.kpx", true, "工行");
    store::FileDialog("kpx|*.kpx", true, "建行");
    ASSERT_EQ(user.asked.size(), 2u);
    EXPECT_EQ(user.asked[0].startName, "工行");
    EXPECT_EQ(user.asked[0].startFolder, documents);
    // The first call chose /home/u/出/工行.kpx, so the bare 建行 is joined to that folder.
    EXPECT_EQ(user.asked[1].startName, "/home/u/出/建行");
    EXPECT_EQ(user.asked[1].startFolder, "/home/u/出");
}

TEST(FileDialog, ChooseImageFileOffersThePictureKinds) {
    ScriptedUser user("/pic/背景.JPG");
    // The capital extension comes back as chosen.
    EXPECT_EQ(store::ChooseImageFile(), "/pic/背景.JPG");
    EXPECT_EQ(user.asked.at(0).kind, CommonDialogKind::Open);
    EXPECT_EQ(user.asked.at(0).filter,
              "JPEG格式(*.jpg)|*.jpg|位图(*.bmp)|*.bmp|GIF格式(*.gif)|*.gif|WMF格式(*.wmf)|*.wmf|"
              "图标格式(*.ico)|*.ico|所有格式(*.*)|*.*");
    user.Answer("");
    EXPECT_EQ(store::ChooseImageFile(), "");
}

TEST(FileDialog, AskOpenFileNameOnTheGivenDialog) {
    ScriptedUser user("/d/表.xls");
    CommonDialog cSave;
    // An empty filter stands for the Excel and CSV default checked below; the later call with a
    // filter of its own passes it through unchanged.
    EXPECT_EQ(store::AskOpenFileName(cSave, ""), "/d/表.xls");
    EXPECT_EQ(user.asked.at(0).filter,
              "Microsoft Office Excel 工作簿(*.xls)|*.xls|CSV (逗号分隔)(*.csv)|*.csv");
    EXPECT_EQ(user.asked.at(0).kind, CommonDialogKind::Open);
    EXPECT_EQ(cSave.FileName, "/d/表.xls");
    EXPECT_NE(platform::SharedCommonDialog().FileName, "/d/表.xls") << "the shared dialog is not used";
    user.Answer("");
    EXPECT_EQ(store::AskOpenFileName(cSave, "图片|*.jpg"), "");
    EXPECT_EQ(user.asked.at(1).filter, "图片|*.jpg");
}

}  // namespace
