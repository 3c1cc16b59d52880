// "输入条形码" and "添加  图片" on a picture box: what the box then shows,
// read back by a barcode reader from a grab of the box.
#include "box_menu_fixture.h"

#include "boxes/box_kind.h"
#include "platform/tell/common_dialog.h"
#include "platform/tell/input_box.h"

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>

namespace {

using namespace boxmenu;

// What zbarimg reads in a grab of the box; nullopt when it is not installed.
std::optional<QString> ZbarReadBox(QWidget* box) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        return std::nullopt;
    const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("box.png"));
    EXPECT_TRUE(box->grab().toImage().save(path, "PNG"));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {"--raw", "-q", path});
    EXPECT_TRUE(zbar.waitForFinished(60000));
    // With --raw zbarimg prints the bare data without the code type, and trimmed() drops the line
    // end. A box without a barcode gives an empty text, which is not the same as nullopt.
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

class PicBoxMenuTest : public BoxMenuTest {
protected:
    void SetUp() override {
        BoxMenuTest::SetUp();
        Open({{boxes::kPictureBox, QStringLiteral("条码"), 0, 10, 20, 90, 25}});
        box = mf->II.at(2001);
        // Stops the set-up here, so that the tests can use box without a null check.
        ASSERT_NE(box, nullptr);
    }
    void TearDown() override {
        // The installed handlers capture the fixture or locals of the test, so they are taken out
        // before those go.
        platform::SetInputBoxHandler({});
        platform::SetCommonDialogChooser({});
        BoxMenuTest::TearDown();
    }
    // The user answers the barcode question (a null text cancels).
    void Answer(const QString& answer) {
        // Each call replaces the handler with one that gives the new answer, and records the
        // question and the text offered in its field.
        platform::SetInputBoxHandler([this, answer](const QString& prompt, const QString&, const QString& prefill) {
            prompts << prompt;
            prefills << prefill;
            return answer;
        });
    }

    QPointer<boxes::PictureBox> box;
    QStringList prompts, prefills;
};

TEST_F(PicBoxMenuTest, TheBarcodeTypedIsWhatTheBoxShows) {
    struct Step {
        QString answer;
        const char* content;  // afterwards
    };
    // The steps run on one box, each starting from the content the last one left. Cancel is a null
    // QString and keeps "123456", while QStringLiteral("") is empty but not null and clears the
    // box, as blanks do after trimming.
    const Step steps[] = {
        {QStringLiteral("  123456 "), "123456"},
        {QString(), "123456"},             // Cancel keeps it
        {QStringLiteral("9876"), "9876"},
        {QStringLiteral("   "), ""},       // blanks clear it
        {QStringLiteral("42"), "42"},
        {QStringLiteral(""), ""},          // so does an empty answer
    };
    QString before;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.answer.toStdString());
        Answer(step.answer);
        Choose("mInputBarCode", box);
        // An assertion, because the next lines read element 0; it also shows that the question is
        // asked once per choice.
        ASSERT_EQ(prompts.size(), 1);
        EXPECT_EQ(prompts[0], QStringLiteral("请输入条形码（数字串）："));
        // The question offers the current content: nothing at first, then "123456" after the first
        // step and again after the cancelled one.
        EXPECT_EQ(prefills[0], before);
        EXPECT_EQ(box->LinkItem(), QString::fromUtf8(step.content));
        const std::optional<QString> read = ZbarReadBox(box);
        if (read) {
            EXPECT_EQ(*read, QString::fromUtf8(step.content));
        }
        prompts.clear();
        prefills.clear();
        before = box->LinkItem();
    }
}

TEST_F(PicBoxMenuTest, OnlyAJpegFileThatExistsBecomesThePicture) {
    const QString jpeg = QDir(QDir::tempPath()).filePath(QStringLiteral("印章.jpg"));
    const QString png = QDir(QDir::tempPath()).filePath(QStringLiteral("印章.png"));
    QImage red(40, 40, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(jpeg, "JPG"));
    // The PNG is a real picture that exists, so it can be refused only for its format; the missing
    // file has the right ending and fails only for not being there.
    ASSERT_TRUE(red.save(png, "PNG"));
    const QString missing = QDir(QDir::tempPath()).filePath(QStringLiteral("没有.jpg"));
    struct Case {
        QString chosen;  // "" cancels
        QString content;
        QString message;
    };
    // The JPEG comes last: the refused cases are checked against a box that is still empty, and
    // the picture is left in place for the grab below.
    const Case cases[] = {
        {QString(), QString(), QString()},
        {missing, QString(), QStringLiteral("图片文件“%1”不存在！").arg(missing)},
        {png, QString(), QStringLiteral("只能添加JPG格式的图片文件！")},
        {jpeg, jpeg, QString()},
    };
    QStringList filters;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        // Returning false stands for Cancel. The filter is noted before that, so a cancelled
        // dialog is checked as well.
        platform::SetCommonDialogChooser([&](platform::CommonDialog& dialog, platform::CommonDialogKind) {
            filters << dialog.Filter;
            if (c.chosen.isEmpty())
                return false;
            dialog.FileName = c.chosen;
            return true;
        });
        messages.clear();
        Choose("mAddPic", box);
        EXPECT_EQ(box->LinkItem(), c.content);
        EXPECT_EQ(messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    }
    for (const QString& filter : filters)
        EXPECT_EQ(filter, QStringLiteral("JPEG格式(*.jpg)|*.jpg")) << "only JPEG files are offered";
    // The box shows the picture: its middle is the file's red.
    const QImage shown = box->grab().toImage();
    // JPEG is lossy, so the colour is tested against limits and not for an exact 255, 0, 0.
    const QColor middle = shown.pixelColor(shown.width() / 2, shown.height() / 2);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
}

}  // namespace
