// The check-box ("修改可选框属性") and picture-box ("添加/修改图像框")
// property dialogs, driven through Qt's events on an opened format: only
// the marked columns of the edited and the selected boxes of the kind
// change, every other cell stays byte-identical.
#include "open_format_fixture.h"

#include "document/open_format.h"
#include "boxes/box_kind.h"
#include "boxes/box_param_columns.h"
#include "boxes/box_param_grid.h"
#include "boxes/label_side.h"
#include "boxes/pic_box_content.h"
#include "boxes/picture_box.h"
#include "mainwin/designer/property_sample_box.h"
#include "mainwin/designer/mf_designer_calls.h"
#include "mainwin/designer/pro_chk_dialog.h"
#include "mainwin/designer/pro_pic_dialog.h"
#include "platform/tell/common_dialog.h"
#include "store/grid_colors.h"
#include "symbols/barcode_standard.h"

#include <QDir>
#include <QInputMethodEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>

namespace {

using namespace openfmt;
using boxes::BoxParamGrid;

const QString kFormat = QStringLiteral("属性单");
const QString kBarcode = QStringLiteral("123456789012");

// Every cell of every row, with column 10's back colour, as one text per row.
using GridShot = std::vector<QStringList>;

GridShot Shoot(BoxParamGrid& grid) {
    GridShot shot;
    for (int r = 0; r < grid.Rows(); ++r) {
        QStringList cells;
        for (int c = 0; c < grid.Cols(); ++c)
            cells << grid.TextMatrix(r, c);
        cells << QString::number(store::GetGridCellColor(grid, r, boxes::kColColor, false));
        shot.push_back(cells);
    }
    return shot;
}

// What zbarimg reads in the picture; nullopt when it is not installed.
std::optional<QString> ZbarRead(const QImage& image, const QString& name) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        return std::nullopt;
    const QString path = QDir(QDir::tempPath()).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(image.save(path, "PNG"));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {"--raw", "-q", path});
    EXPECT_TRUE(zbar.waitForFinished(60000));
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

class ChkPicDialogTest : public OpenFormatTest {
protected:
    void SetUp() override {
        OpenFormatTest::SetUp();
        // Three check boxes, three picture boxes, one text box, one label.
        std::vector<BoxRecord> records = {
            {boxes::kCheckBox, QStringLiteral("甲"), 1, 10, 10, 5, 5},
            {boxes::kCheckBox, QStringLiteral("乙"), 1, 30, 10, 5, 5},
            {boxes::kCheckBox, QStringLiteral("丙"), 2, 50, 10, 5, 5},
            {boxes::kPictureBox, QStringLiteral("图甲"), 1, 10, 40, 40, 20},
            {boxes::kPictureBox, QStringLiteral("图乙"), 1, 60, 40, 40, 20},
            {boxes::kPictureBox, QStringLiteral("图丙"), 1, 110, 40, 40, 20},
            {boxes::kTextBox, QStringLiteral("文本"), 1, 10, 80, 40, 8},
            {4, QStringLiteral("标注"), 1, 60, 80, 40, 8},
        };
        WriteFormat(kFormat, records, {210, 148, kScreenWidth, OptionsWithBoxes({0, 0, 0, 0, 0})});
        store::WriteProgramState(kFormat, QString());
        Start();
        ASSERT_EQ(OpenFormat(), kFormat);
        ASSERT_EQ(mf->Boxes.BoxCounts(boxes::kCheckBox), 3);
        ASSERT_EQ(mf->Boxes.BoxCounts(boxes::kPictureBox), 3);
        messages.clear();
    }
    void TearDown() override {
        platform::SetCommonDialogChooser({});
        document::Open().SetBarcodeStandard(0);
        OpenFormatTest::TearDown();
    }

    int RowOf(int index) const { return BoxParamGrid::RowOfBox(mf->Boxes.GetCtlByIndex(index)); }
    void Select(int index) { mainwin::calls::SetCtlLook(mf->Boxes.GetCtlByIndex(index), false); }

    // The user replaces a field's text by typing; Chinese text arrives as
    // an input method's commit, as it does from a real input method.
    static void Type(QLineEdit* field, const QString& text) {
        field->selectAll();
        QTest::keyClick(field, Qt::Key_Delete);
        QInputMethodEvent commit;
        commit.setCommitString(text);
        QApplication::sendEvent(field, &commit);
    }
    static void Click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

    // The cells that differ between two shots, as (row, column).
    static std::vector<std::pair<int, int>> Changes(const GridShot& before, const GridShot& after) {
        std::vector<std::pair<int, int>> changed;
        EXPECT_EQ(before.size(), after.size());
        for (size_t r = 0; r < std::min(before.size(), after.size()); ++r)
            for (int c = 0; c < before[r].size(); ++c)
                if (before[r][c] != after[r][c])
                    changed.push_back({int(r), c == before[r].size() - 1 ? int(boxes::kColColor) : c});
        return changed;
    }
};

// Loading shows the row and leaves the dialog clean: OK then writes nothing.
TEST_F(ChkPicDialogTest, LoadingShowsTheRowAndMarksNothing) {
    const GridShot before = Shoot(mf->BoxParamGrid);
    mainwin::ProChk* dialog = mainwin::OpenProChk(mf->Boxes, RowOf(1003));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("修改可选框属性"));
    EXPECT_EQ(dialog->TT[0]->text(), QStringLiteral("丙"));
    EXPECT_TRUE(dialog->POS[boxes::kSideRight]->isChecked());
    EXPECT_EQ(dialog->TT[1]->text(), QStringLiteral("50"));
    EXPECT_EQ(dialog->TT[2]->text(), QStringLiteral("10"));
    EXPECT_EQ(dialog->TT[3], nullptr);
    EXPECT_EQ(dialog->Sample->FontName(), QStringLiteral("宋体"));
    EXPECT_FALSE(dialog->AnyChanged);
    QPointer<QWidget> open(dialog);
    Click(dialog->COM[0]);
    QApplication::processEvents();
    EXPECT_TRUE(open.isNull());
    EXPECT_EQ(Shoot(mf->BoxParamGrid), before);
}

// Only "纵向坐标：" changed: the edited box and the selected check boxes
// take that top; the selected picture box and the unselected check box
// keep everything.
TEST_F(ChkPicDialogTest, OneFieldGoesToEditedAndSelectedOfTheKind) {
    Select(1002);
    Select(2001);
    const GridShot before = Shoot(mf->BoxParamGrid);
    mainwin::ProChk* dialog = mainwin::OpenProChk(mf->Boxes, RowOf(1001));
    Type(dialog->TT[2], QStringLiteral("25.5"));
    Click(dialog->COM[0]);
    const GridShot after = Shoot(mf->BoxParamGrid);
    const std::vector<std::pair<int, int>> expected = {{RowOf(1001), boxes::kColY}, {RowOf(1002), boxes::kColY}};
    EXPECT_EQ(Changes(before, after), expected);
    EXPECT_EQ(after[RowOf(1002)][boxes::kColY], QStringLiteral("25.5"));
    EXPECT_TRUE(messages.isEmpty());
}

// "控件下边" writes "下方" into column 3 of every target, and each check
// box's label then stands below it.
TEST_F(ChkPicDialogTest, LabelBelowMovesTheLabels) {
    Select(1003);
    const GridShot before = Shoot(mf->BoxParamGrid);
    mainwin::ProChk* dialog = mainwin::OpenProChk(mf->Boxes, RowOf(1001));
    Click(dialog->POS[boxes::kSideBelow]);
    Click(dialog->COM[0]);
    const GridShot after = Shoot(mf->BoxParamGrid);
    const std::vector<std::pair<int, int>> expected = {{RowOf(1001), boxes::kColDir},
                                                       {RowOf(1003), boxes::kColDir}};
    EXPECT_EQ(Changes(before, after), expected);
    for (int index : {1001, 1003}) {
        EXPECT_EQ(after[RowOf(index)][boxes::kColDir], QStringLiteral("下方"));
        QWidget* box = mf->Boxes.GetCtlByIndex(index);
        QWidget* label = mf->Boxes.NameLabelOf(box);
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->y(), box->y() + box->height() - 1) << index;
    }
}

// The preview's label follows a typed label text and keeps the chosen side.
TEST_F(ChkPicDialogTest, PreviewLabelFollowsTheText) {
    mainwin::ProChk* dialog = mainwin::OpenProChk(mf->Boxes, RowOf(1003));  // "右边"
    Type(dialog->TT[0], QStringLiteral("很长的标签文字"));
    EXPECT_EQ(dialog->LBL->text(), QStringLiteral("很长的标签文字"));
    EXPECT_EQ(dialog->LBL->x(), dialog->TXT->x() + dialog->TXT->width());
    Click(dialog->POS[boxes::kSideAbove]);
    EXPECT_EQ(dialog->LBL->x(), dialog->TXT->x());
    EXPECT_EQ(dialog->LBL->y() + dialog->LBL->height(), dialog->TXT->y());
}

// A marked number field that is no number, or out of its range, is named
// in a message; the dialog stays open and no row changes.
TEST_F(ChkPicDialogTest, BadNumbersWriteNothing) {
    struct Case {
        int field;  // TT(k) of the picture dialog
        QString text;
    };
    const Case cases[] = {{1, ""}, {1, "abc"}, {2, "12abc"}, {1, "-3"}, {3, "0"}, {4, "-1"}, {3, "x"}};
    Select(2002);
    const GridShot before = Shoot(mf->BoxParamGrid);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString());
        messages.clear();
        mainwin::ProPic* dialog = mainwin::OpenProPic(mf->Boxes, RowOf(2001));
        QPointer<QWidget> open(dialog);
        Type(dialog->TT[c.field], c.text);
        Click(dialog->COM[0]);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_FALSE(open.isNull());
        EXPECT_EQ(Shoot(mf->BoxParamGrid), before);
        Click(dialog->COM[1]);
        QApplication::processEvents();
        EXPECT_TRUE(open.isNull());
    }
}

// A cancelled font dialog marks nothing; a confirmed one writes the whole
// font into the edited and the selected boxes of the kind.
TEST_F(ChkPicDialogTest, OnlyAConfirmedFontIsWritten) {
    Select(1002);
    const GridShot before = Shoot(mf->BoxParamGrid);
    platform::SetCommonDialogChooser([](platform::CommonDialog&, platform::CommonDialogKind) { return false; });
    mainwin::ProChk* dialog = mainwin::OpenProChk(mf->Boxes, RowOf(1001));
    Click(dialog->COM[2]);
    EXPECT_FALSE(dialog->AnyChanged);
    Click(dialog->COM[0]);
    EXPECT_EQ(Shoot(mf->BoxParamGrid), before);

    platform::SetCommonDialogChooser([](platform::CommonDialog& cmd, platform::CommonDialogKind) {
        cmd.FontName = QStringLiteral("黑体");
        cmd.FontSize = 14;
        cmd.FontBold = true;
        return true;
    });
    dialog = mainwin::OpenProChk(mf->Boxes, RowOf(1001));
    Click(dialog->COM[2]);
    Click(dialog->COM[0]);
    const GridShot after = Shoot(mf->BoxParamGrid);
    for (int index : {1001, 1002}) {
        EXPECT_EQ(after[RowOf(index)][boxes::kColFName], QStringLiteral("黑体"));
        EXPECT_EQ(after[RowOf(index)][boxes::kColFSize], QStringLiteral("14"));
        EXPECT_EQ(after[RowOf(index)][boxes::kColFBold], QStringLiteral("√"));
    }
    EXPECT_EQ(after[RowOf(1003)], before[RowOf(1003)]);
}

// Cancel after edits leaves rows and boxes as they were.
TEST_F(ChkPicDialogTest, CancelWritesNothing) {
    const GridShot before = Shoot(mf->BoxParamGrid);
    const QRect place = mf->Boxes.GetCtlByIndex(2001)->geometry();
    mainwin::ProPic* dialog = mainwin::OpenProPic(mf->Boxes, RowOf(2001));
    Type(dialog->TT[3], QStringLiteral("80"));
    Click(dialog->POS[boxes::kSideRight]);
    Click(dialog->COM[1]);
    EXPECT_EQ(Shoot(mf->BoxParamGrid), before);
    EXPECT_EQ(mf->Boxes.GetCtlByIndex(2001)->geometry(), place);
}

// "控件右边" on a picture box writes "右边" and nothing else.
TEST_F(ChkPicDialogTest, PictureSideChangesOnlyColumn3) {
    const GridShot before = Shoot(mf->BoxParamGrid);
    mainwin::ProPic* dialog = mainwin::OpenProPic(mf->Boxes, RowOf(2003));
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("添加/修改图像框"));
    Click(dialog->POS[boxes::kSideRight]);
    Click(dialog->COM[0]);
    const GridShot after = Shoot(mf->BoxParamGrid);
    const std::vector<std::pair<int, int>> expected = {{RowOf(2003), boxes::kColDir}};
    EXPECT_EQ(Changes(before, after), expected);
    EXPECT_EQ(after[RowOf(2003)][boxes::kColDir], QStringLiteral("右边"));
}

// Widening a barcode's box draws the barcode again at the new width: each
// selected box keeps its own content, and the symbol still decodes.
TEST_F(ChkPicDialogTest, WidenedBarcodeIsDrawnAgain) {
    document::Open().SetBarcodeStandard(symbols::kCode39);
    auto* first = qobject_cast<boxes::PictureBox*>(mf->Boxes.GetCtlByIndex(2001));
    auto* second = qobject_cast<boxes::PictureBox*>(mf->Boxes.GetCtlByIndex(2002));
    boxes::SetPicBoxContent(*first, kBarcode, boxes::PicContentNotice::Never);
    boxes::SetPicBoxContent(*second, QStringLiteral("ABC"), boxes::PicContentNotice::Never);
    Select(2002);
    const int narrow = first->width();
    const GridShot before = Shoot(mf->BoxParamGrid);
    mainwin::ProPic* dialog = mainwin::OpenProPic(mf->Boxes, RowOf(2001));
    Type(dialog->TT[3], QStringLiteral("90"));
    Click(dialog->COM[0]);
    const std::vector<std::pair<int, int>> expected = {{RowOf(2001), boxes::kColW}, {RowOf(2002), boxes::kColW}};
    EXPECT_EQ(Changes(before, Shoot(mf->BoxParamGrid)), expected);
    EXPECT_GT(first->width(), narrow * 2);
    EXPECT_EQ(first->LinkItem(), kBarcode);
    EXPECT_EQ(second->LinkItem(), QStringLiteral("ABC"));
    const auto read = ZbarRead(first->grab().toImage(), QStringLiteral("widened_barcode"));
    if (!read)
        GTEST_SKIP() << "zbarimg is not installed";
    EXPECT_EQ(*read, kBarcode);
}

// Reopening on the same box keeps the unsaved edit; on another box loads it.
TEST_F(ChkPicDialogTest, ReopeningKeepsOrLoads) {
    mainwin::ProChk* dialog = mainwin::OpenProChk(mf->Boxes, RowOf(1001));
    Type(dialog->TT[1], QStringLiteral("77"));
    EXPECT_EQ(mainwin::OpenProChk(mf->Boxes, RowOf(1001)), dialog);
    EXPECT_EQ(dialog->TT[1]->text(), QStringLiteral("77"));
    EXPECT_TRUE(dialog->AnyChanged);
    EXPECT_EQ(mainwin::OpenProChk(mf->Boxes, RowOf(1002)), dialog);
    EXPECT_EQ(dialog->TT[1]->text(), QStringLiteral("30"));
    EXPECT_FALSE(dialog->AnyChanged);
    Click(dialog->COM[1]);
}

}  // namespace
