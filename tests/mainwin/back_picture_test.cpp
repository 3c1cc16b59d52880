// The open format's background picture on the main window: importing it
// from the canvas menu, loading it into `TP`, clearing it, with the user's
// answers scripted; the canvas shows what `TP` holds.
#include "document/open_format.h"
#include "mainwin/mf.h"

#include "main_window_fixture.h"

#include "boxes/back_picture.h"
#include "mainwin/designer/popup_menu_form.h"
#include "mainwin/format/mf_back_picture.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/tell/common_dialog.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/schema.h"

#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

using mainwin::CheckValue;
using mainwin::MF;
using platform::CommonDialog;
using platform::CommonDialogKind;

// The name holds ':' and '/', which cannot both stand in a file name everywhere; the import test
// expects them as 6 and 4 in `target`, so this format's picture ends in 工行6存款4单.jpg.
const QString kFormat = QStringLiteral("工行:存款/单");
const QString kReplaceQuestion = QStringLiteral("当前格式已有底图，是否要替换？");
const QString kClearQuestion = QStringLiteral("您确定要清除背景图？");

// The format is given as "JPG", so the bytes are JPEG whatever extension `path` has. Returning the
// path lets a test write a file and choose it in one expression.
QString WriteJpeg(const QString& path, const QColor& colour) {
    QImage picture(60, 80, QImage::Format_RGB32);
    picture.fill(colour);
    EXPECT_TRUE(picture.save(path, "JPG"));
    return path;
}

QString TempPath(const QString& name) { return QDir(QDir::tempPath()).filePath(name); }

// A file that cannot be opened reads as empty, just like an empty one, so two missing files
// compare equal; a comparison needs one side known to have bytes.
QByteArray ReadAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Plays the user for the two dialogs: the handlers read `answerYes` and `chosen` when a dialog
// comes up, so a test sets them before each menu choice and may change them between choices.
// `questions` and `filters` pile up over the whole test.
class BackPictureOnMF : public mainwintest::MainWindowTest {
protected:
    BackPictureOnMF() : MainWindowTest(kFormat) {}

    void SetUp() override {
        MainWindowTest::SetUp();
        platform::SetAskYesNoHandler([this](const QString& text) {
            questions << text;
            return answerYes;
        });
        // The filter is noted before the decision, so a cancelled dialog is recorded too. On a
        // cancel `FileName` stays as the caller left it.
        platform::SetCommonDialogChooser([this](CommonDialog& dialog, CommonDialogKind kind) {
            filters << dialog.Filter;
            if (kind != CommonDialogKind::Open || chosen.isEmpty())
                return false;
            dialog.FileName = chosen;
            return true;
        });
        MakeWindow();
        target = boxes::GetBackPicPath(kFormat);
    }
    // Both handlers capture `this`, and each test has its own fixture object, so they must be gone
    // before it is destroyed. The base goes first, while a question would still get its scripted
    // answer.
    void TearDown() override {
        MainWindowTest::TearDown();
        platform::SetCommonDialogChooser({});
        platform::SetAskYesNoHandler({});
    }

    // The menu item as the user chooses it.
    void ChooseImport() { designer::MenuForm().mModiBackgroundPic->trigger(); }
    void ChooseClear() { designer::MenuForm().mClearBackPic->trigger(); }

    bool TPHoldsPicture() const { return !mf->TP->pixmap().isNull(); }
    // Apart from `TPHoldsPicture`, because a loaded picture and a shown one are separate states:
    // showing also depends on the option `O2`(4).
    bool CanvasShowsBackground() const { return mf->PG->Backdrop().ShowsBackground(); }
    // JPEG is lossy, so a pure red may come back slightly off 255; tests compare with "above 200".
    // With an empty `TP` the colour is invalid and its channels read 0, which fails such a check.
    QColor TPCentre() const {
        const QImage image = mf->TP->pixmap().toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    }

    QString target;
    QString chosen;  // what the user picks in the file dialog; empty cancels
    bool answerYes = true;
    QStringList questions, filters;
};

TEST_F(BackPictureOnMF, ImportCopiesShowsAndTicksTheOption) {
    // The option must start unticked, or the 1 expected below would not prove that the import
    // ticked it.
    ASSERT_EQ(CheckValue(mf->O2.at(4)), 0);
    chosen = WriteJpeg(TempPath("scan.JPG"), Qt::red);  // upper-case extension
    ChooseImport();
    EXPECT_EQ(filters, QStringList{"JPEG格式(*.jpg)|*.jpg"});
    EXPECT_TRUE(target.endsWith("工行6存款4单.jpg"));
    EXPECT_EQ(ReadAll(target), ReadAll(chosen));  // a byte copy
    EXPECT_TRUE(TPHoldsPicture());
    EXPECT_EQ(CheckValue(mf->O2.at(4)), 1);
    EXPECT_TRUE(CanvasShowsBackground());
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BackPictureOnMF, ChoicesThatImportNothing) {
    struct Case {
        const char* what;
        QString file;
    };
    // scan.jpeg is a real, readable JPEG, so only its extension can be the reason it is refused.
    const Case cases[] = {
        {"cancelled", ""},
        {"a four-letter JPEG extension", WriteJpeg(TempPath("scan.jpeg"), Qt::red)},
        {"a bitmap", TempPath("scan.bmp")},
        {"a .jpg that is not there", TempPath("gone.jpg")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        chosen = c.file;
        ChooseImport();
        EXPECT_FALSE(QFile::exists(target));
        EXPECT_FALSE(TPHoldsPicture());
        EXPECT_EQ(CheckValue(mf->O2.at(4)), 0);
    }
    // Checked after the loop, so it covers all the cases: each is refused silently.
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BackPictureOnMF, ReplacingAsksFirst) {
    chosen = WriteJpeg(TempPath("old.jpg"), Qt::red);
    ChooseImport();
    // Kept in memory because the file itself is overwritten later in the test.
    const QByteArray old = ReadAll(target);
    chosen = WriteJpeg(TempPath("new.jpg"), Qt::blue);

    answerYes = false;
    ChooseImport();
    // Exactly one entry: the first import found no background and asked nothing.
    EXPECT_EQ(questions, QStringList{kReplaceQuestion});
    EXPECT_EQ(ReadAll(target), old);
    EXPECT_GT(TPCentre().red(), 200);

    answerYes = true;
    ChooseImport();
    EXPECT_EQ(ReadAll(target), ReadAll(chosen));
    EXPECT_GT(TPCentre().blue(), 200);
    EXPECT_TRUE(CanvasShowsBackground());
}

// The format's own background chosen as its new one survives unasked.
TEST_F(BackPictureOnMF, ChoosingTheOwnBackgroundKeepsIt) {
    WriteJpeg(target, Qt::red);
    const QByteArray old = ReadAll(target);
    // Source and target are now one file: removing the old background before copying would destroy
    // both. `TP` is still empty here, so the picture expected below must come from this import.
    chosen = target;
    ChooseImport();
    EXPECT_EQ(ReadAll(target), old);
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_TRUE(TPHoldsPicture());
    EXPECT_TRUE(CanvasShowsBackground());
}

TEST_F(BackPictureOnMF, LoadingFillsOrEmptiesTP) {
    WriteJpeg(target, Qt::red);
    mainwin::LoadBackPicture(kFormat, mf->TP);
    EXPECT_TRUE(TPHoldsPicture());
    // This name has no picture file, so `TP` must be emptied; otherwise the previous format's
    // picture would stay on the canvas.
    mainwin::LoadBackPicture("没有底图的格式", mf->TP);
    EXPECT_FALSE(TPHoldsPicture());
    // A format without background shows none even with `O2`(4) ticked.
    mainwin::SetCheckValue(mf->O2.at(4), 1);
    EXPECT_FALSE(CanvasShowsBackground());
}

TEST_F(BackPictureOnMF, ClearingAsksThenRemovesFileAndPicture) {
    // No background: the question is asked, nothing changes.
    ChooseClear();
    EXPECT_EQ(questions, QStringList{kClearQuestion});

    chosen = WriteJpeg(TempPath("scan.jpg"), Qt::red);
    ChooseImport();
    answerYes = false;
    ChooseClear();
    EXPECT_TRUE(QFile::exists(target));
    EXPECT_TRUE(TPHoldsPicture());

    // The refusal above left file and picture alone; the same choice with Yes removes both.
    answerYes = true;
    ChooseClear();
    EXPECT_FALSE(QFile::exists(target));
    EXPECT_FALSE(TPHoldsPicture());
    EXPECT_FALSE(CanvasShowsBackground());
    // Also covers the first clearing, answered Yes with no file to delete: that is no error.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(BackPictureOnMF, FailedDeletionIsReported) {
    ASSERT_TRUE(QDir().mkpath(target + "/inside"));  // no file can be removed there
    ChooseClear();
    // An assertion that stops the test, since `messages[0]` is read next.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages[0].contains(target)) << messages[0].toStdString();
    EXPECT_FALSE(TPHoldsPicture());
}

// The background is read once into `TP`; redraws and zooms use that one
// picture, and the canvas's painted backdrop is not made again for a redraw
// that changes nothing.
TEST_F(BackPictureOnMF, TheLoadedPictureIsKeptOnce) {
    chosen = WriteJpeg(TempPath("scan.jpg"), Qt::red);
    ChooseImport();
    // A cache key stays the same across shared copies and differs for a newly loaded pixmap, so an
    // equal key later means no reload, even of identical pixels.
    const qint64 key = mf->TP->pixmap().cacheKey();
    const QImage painted = mf->PG->Backdrop().Background();
    mf->O2_Click(4);
    mf->O2_Click(0);
    // Compared before the zoom; after it only the key of `TP` is checked, as a new page size may
    // need a newly painted backdrop.
    EXPECT_EQ(mf->PG->Backdrop().Background().cacheKey(), painted.cacheKey());
    mf->ZoomPage(0.1);
    EXPECT_EQ(mf->TP->pixmap().cacheKey(), key);
    EXPECT_TRUE(CanvasShowsBackground());
}

}  // namespace
