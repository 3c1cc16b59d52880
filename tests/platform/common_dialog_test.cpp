// The shared common dialog `CMD`: its filters in Qt's form, and what a
// choice or a cancel leaves on it. A chooser plays the user throughout.
#include "platform/printing/font_families.h"
#include "platform/tell/common_dialog.h"
#include "platform/windows/common_dialog_windows.h"
#include "support/fresh_dirs.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>

#include <QFont>
#include <QFontDatabase>
#include <QFontDialog>
#include <gtest/gtest.h>

#include <memory>

namespace {

using platform::CommonDialog;
using platform::CommonDialogKind;

// Installs a chooser for the test's lifetime and logs what it was asked.
class ScriptedUser {
public:
    explicit ScriptedUser(platform::CommonDialogChooser answer) : answer_(std::move(answer)) {
        platform::SetCommonDialogChooser([this](CommonDialog& d, CommonDialogKind kind) {
            asked.push_back(kind);
            return answer_(d, kind);
        });
    }
    ~ScriptedUser() { platform::SetCommonDialogChooser({}); }
    std::vector<CommonDialogKind> asked;

private:
    platform::CommonDialogChooser answer_;
};

TEST(CommonDialog, FiltersInQtForm) {
    struct Case {
        QString filter;
        QStringList qt;
    };
    const Case cases[] = {
        {"", {}},
        {"JPEG格式(*.jpg)|*.jpg|所有格式(*.*)|*.*", {"JPEG格式(*.jpg)", "所有格式(*.*)"}},
        {"CSV (逗号分隔)(*.csv)|*.csv", {"CSV (逗号分隔)(*.csv)"}},
        {"文本文件|*.txt", {"文本文件 (*.txt)"}},
        {"图片|*.jpg;*.jpeg", {"图片 (*.jpg *.jpeg)"}},
        {"图片(*.jpg;*.jpeg)|*.jpg;*.jpeg", {"图片(*.jpg *.jpeg)"}},
        {"格式文件(*.fmt)|*.fmt|多余", {"格式文件(*.fmt)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::QtNameFilters(c.filter), c.qt) << c.filter.toStdString();
}

TEST(CommonDialog, ChoiceStaysForTheNextUse) {
    ScriptedUser user([](CommonDialog& d, CommonDialogKind) {
        d.FileName = "/data/单据.csv";
        d.FilterIndex = 2;
        return true;
    });
    CommonDialog dialog;
    dialog.Filter = "A|*.a|B|*.b";
    EXPECT_TRUE(dialog.ShowSave());
    EXPECT_EQ(dialog.FileName, "/data/单据.csv");
    EXPECT_EQ(dialog.FilterIndex, 2);
    EXPECT_EQ(user.asked, std::vector{CommonDialogKind::Save});
}

// A file dialog opens where the user keeps files: the folder asked for,
// else the one of the last choice, else the documents folder, else the
// home folder; never the working folder.
TEST(CommonDialog, StartsInTheFolderUsedLastOrTheDocuments) {
    const QString documents = testsupport::MakeDocumentsFolder();
    QTemporaryDir working;
    const QString before = QDir::currentPath();
    ASSERT_TRUE(QDir::setCurrent(working.path()));
    const struct {
        QString initDir, fileName, folder;
    } cases[] = {
        {"", "", documents},
        {"", "单据.csv", documents},  // a bare name has no folder of its own
        {"", "/data/单据.csv", "/data"},
        {"/init", "/data/单据.csv", "/init"},
    };
    for (const auto& c : cases) {
        CommonDialog d;
        d.InitDir = c.initDir;
        d.FileName = c.fileName;
        EXPECT_EQ(platform::StartFolder(d), c.folder) << c.fileName.toStdString();
    }
    // The dialog itself opens there.
    CommonDialog fresh;
    EXPECT_EQ(platform::MakeFileDialog(fresh, false, nullptr)->directory().absolutePath(), documents);
    ASSERT_TRUE(QDir(documents).removeRecursively());
    EXPECT_EQ(platform::StartFolder(fresh), QDir::homePath());
    QDir::setCurrent(before);
}

// The shared dialog's last file is offered again only where the filter
// shown lists it: the picture a background choice left is no workbook.
TEST(CommonDialog, OffersTheLastFileOnlyUnderAFilterThatListsIt) {
    QTemporaryDir dir;
    const struct {
        const char* file;
        const char* filter;
        int filterIndex;
        bool offered;
    } cases[] = {
        {"底图.jpg", "Microsoft Office Excel 工作簿(*.xls)|*.xls|CSV (逗号分隔)(*.csv)|*.csv", 1, false},
        {"数据.CSV", "Microsoft Office Excel 工作簿(*.xls)|*.xls|CSV (逗号分隔)(*.csv)|*.csv", 2, true},
        {"数据.xls", "Microsoft Office Excel 工作簿(*.xls)|*.xls|CSV (逗号分隔)(*.csv)|*.csv", 1, true},
        {"底图.jpg", "图片|*.bmp;*.jpg", 1, true},
    };
    for (const auto& c : cases) {
        CommonDialog d;
        d.Filter = QString::fromUtf8(c.filter);
        d.FilterIndex = c.filterIndex;
        d.FileName = dir.filePath(QString::fromUtf8(c.file));
        const auto dialog = platform::MakeFileDialog(d, false, nullptr);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(name->text() == QString::fromUtf8(c.file), c.offered) << c.file << " " << c.filterIndex;
        EXPECT_EQ(dialog->directory().absolutePath(), dir.path());
    }
}

TEST(CommonDialog, CancelLeavesEverythingAndReportsByCancelError) {
    ScriptedUser user([](CommonDialog& d, CommonDialogKind) {
        d.FileName = "/typed/but/cancelled";
        return false;
    });
    CommonDialog dialog;
    dialog.FileName = "/before.jpg";
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_EQ(dialog.FileName, "/before.jpg");
    dialog.CancelError = true;
    EXPECT_THROW(dialog.ShowOpen(), platform::DialogCancelled);
    EXPECT_EQ(dialog.FileName, "/before.jpg");
}

TEST(CommonDialog, FontWithEffectsAsksTheColourToo) {
    struct Case {
        int flags;
        bool fontAnswer, colorAnswer;
        bool chosen;
        std::vector<CommonDialogKind> asked;
    };
    const Case cases[] = {
        {259, true, true, true, {CommonDialogKind::Font, CommonDialogKind::Color}},
        {259, true, false, false, {CommonDialogKind::Font, CommonDialogKind::Color}},
        {259, false, true, false, {CommonDialogKind::Font}},
        {3, true, true, true, {CommonDialogKind::Font}},
    };
    for (const Case& c : cases) {
        ScriptedUser user([&c](CommonDialog& d, CommonDialogKind kind) {
            if (kind == CommonDialogKind::Color) {
                d.Color = 0x0000FF;
                return c.colorAnswer;
            }
            d.FontName = "黑体";
            d.FontSize = 12;
            d.FontBold = true;
            d.FontUnderline = true;
            return c.fontAnswer;
        });
        CommonDialog dialog;
        dialog.Flags = c.flags;
        dialog.FontName = "宋体";
        dialog.FontSize = 9;
        dialog.Color = 0xFF0000;
        EXPECT_EQ(dialog.ShowFont(), c.chosen) << c.flags;
        EXPECT_EQ(user.asked, c.asked) << c.flags;
        const bool colourTaken = c.chosen && (c.flags & platform::cdl::kEffects);
        EXPECT_EQ(dialog.FontName, c.chosen ? "黑体" : "宋体");
        EXPECT_EQ(dialog.FontSize, c.chosen ? 12 : 9);
        EXPECT_EQ(dialog.FontBold, c.chosen);
        EXPECT_EQ(dialog.Color, colourTaken ? 0x0000FF : 0xFF0000);
    }
}

TEST(CommonDialog, ColourDialogOnItsOwn) {
    ScriptedUser user([](CommonDialog& d, CommonDialogKind) {
        d.Color = 0x00FF00;
        return true;
    });
    CommonDialog dialog;
    EXPECT_TRUE(dialog.ShowColor());
    EXPECT_EQ(dialog.Color, 0x00FF00);
    EXPECT_EQ(user.asked, std::vector{CommonDialogKind::Color});
}

TEST(CommonDialog, WithoutScreenOrChooserEveryDialogIsCancelled) {
    CommonDialog dialog;
    dialog.FileName = "/kept";
    EXPECT_FALSE(dialog.ShowOpen());
    EXPECT_FALSE(dialog.ShowFont());
    dialog.CancelError = true;
    EXPECT_THROW(dialog.ShowSave(), platform::DialogCancelled);
    EXPECT_EQ(dialog.FileName, "/kept");
}

TEST(CommonDialog, SharedInstanceIsOne) {
    platform::SharedCommonDialog().FileName = "/x.jpg";
    EXPECT_EQ(&platform::SharedCommonDialog(), &platform::SharedCommonDialog());
    EXPECT_EQ(platform::SharedCommonDialog().FileName, "/x.jpg");
}

}  // namespace

// The font dialog opens on the family the page draws the stored name with,
// and a family left as it opened keeps the stored name: a box stored as
// "宋体" must not take the substitute's name (or the dialog's fallback) on
// an unchanged OK, or it would print in another face on other machines.
TEST(CommonDialog, FontDialogOpensOnTheDrawnFamilyAndKeepsTheStoredName) {
    const QString installedSong = platform::InstalledFontFamily(QStringLiteral("宋体"));
    ASSERT_NE(installedSong, QStringLiteral("宋体")) << "no Song substitute installed";
    const QString other = QStringLiteral("DejaVu Sans");
    ASSERT_TRUE(QFontDatabase::hasFamily(other));
    struct Case {
        const char* what;
        QString stored;
        QString pick;  // empty: OK without touching the family
        QString expected;
    };
    const Case cases[] = {
        {"Song unchanged", QStringLiteral("宋体"), {}, QStringLiteral("宋体")},
        {"Latin name unchanged", QStringLiteral("Arial"), {}, QStringLiteral("Arial")},
        {"name with no family here, unchanged", QStringLiteral("华文彩云"), {}, QStringLiteral("华文彩云")},
        {"another family chosen", QStringLiteral("宋体"), other, other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CommonDialog dialog;
        dialog.FontName = c.stored;
        dialog.FontSize = 12;
        const std::unique_ptr<QFontDialog> shownDialog = platform::MakeFontDialog(dialog, nullptr);
        const QFont shown = shownDialog->currentFont();
        // The dialog names a family found with several foundries as
        // "Family [foundry]".
        const QString drawn = platform::InstalledFontFamily(c.stored);
        if (drawn != c.stored) {
            EXPECT_TRUE(shown.family() == drawn || shown.family().startsWith(drawn + QStringLiteral(" [")))
                << shown.family().toStdString();
        }
        QFont chosen = shown;
        if (!c.pick.isEmpty())
            shownDialog->setCurrentFont(QFont(c.pick));
        chosen = shownDialog->currentFont();
        chosen.setPointSize(14);
        chosen.setBold(true);
        platform::TakeFontChoice(dialog, shown, chosen);
        EXPECT_EQ(dialog.FontName, c.expected);
        EXPECT_EQ(dialog.FontSize, 14);  // the rest of the choice is taken as ever
        EXPECT_TRUE(dialog.FontBold);
    }
}
