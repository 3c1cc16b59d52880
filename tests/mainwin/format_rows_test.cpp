// A format written to `Fmt`, loaded into the box parameter grid and built on
// the main window's canvas: every kind of box with its fonts, borders,
// alignments and picture contents. With VELMORA_SHOT set to a file name the
// window is saved there as a picture, to be looked at (under Xvfb with
// QT_QPA_PLATFORM=xcb it shows the real fonts).
#include "document/open_format.h"
#include "mainwin/mf.h"

#include "main_window_fixture.h"

#include "automation/remembered_contents.h"
#include "boxes/box_param_columns.h"
#include "boxes/label_side.h"
#include "boxes/page_geometry.h"
#include "boxes/save_ctl_to_row.h"
#include "mainwin/designer/popup_menu_form.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/printing/font_families.h"
#include "platform/runtime/vb_runtime.h"
#include "platform/tell/message_box.h"
#include "store/db_operate.h"
#include "store/format_params.h"
#include "store/schema.h"
#include "store/table_grid.h"
#include "symbols/barcode_standard.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

using mainwin::MF;
using namespace boxes;

const QString kFormat = QStringLiteral("进账单样张");
const QString kQrText = QStringLiteral("https://velmora.example/单据?id=42");

// One box of the format as `Fmt` stores it.
struct FmtBox {
    int clas;
    const char* lbl;
    int dir;
    // Millimetres on the page. For a line (kind 3) `w` and `h` are not sizes but the second end
    // point: {10, 110, 200, 110} runs from X 10 to X 200 at Y 110.
    double x, y, w, h;
    double l;
    qint32 color;
    const char* fName;
    // Points for text; for a line it is the thickness, so the first line's 2 is read back as
    // BorderWidth 2.
    double fSize;
    bool bold, italic, underline, strikethru;
    // Depends on the kind: for a text box the data type, which decides border and alignment (305
    // is expected with a border, 114.08 without), for a line its BorderStyle.
    double cash;
    // Fixed text of the box, shown without any remembered content.
    const char* mem;
};

// Kinds in the order they are loaded (by kind, then ID).
const FmtBox kBoxes[] = {
    {0, "收款人", 1, 40, 24, 60, 7, 0, 0xFF0000, "宋体", 12, true, false, false, false, 0, ""},
    {0, "金额", 0, 40, 44, 50, 8, 0, 0x0000FF, "Arial", 14, false, false, false, false, 305, ""},
    {0, "", 1, 120, 24, 70, 7, 2000, 0x000000, "楷体_GB2312", 11, false, true, false, false, 0,
     "北京市海淀区中关村大街1号"},
    {0, "日期", 2, 120, 44, 35, 7, 0, 0x008000, "黑体", 10.5, false, false, true, false, 114.08, ""},
    {1, "加急", 1, 40, 64, 5, 5, 0, 0x000000, "仿宋_GB2312", 10, false, false, false, false, 0, ""},
    {2, "二维码", 0, 160, 70, 28, 28, 0, 0x000000, "宋体", 9, false, false, false, false, 0, ""},
    {2, "印章", 0, 120, 70, 28, 28, 0, 0x000000, "宋体", 9, false, false, false, false, 0, ""},
    {3, "线条", 0, 10, 110, 200, 110, 0, 0x000000, "宋体", 2, false, false, false, false, 1, ""},
    {3, "线条", 0, 10, 118, 200, 118, 0, 0x008000, "宋体", 1, false, false, false, false, 2, ""},
    {4, "中国某某银行 进账单", 0, 55, 6, 100, 10, 2000, 0x000000, "黑体", 18, true, false, false, false, 0, ""},
    {4, "作废", 0, 12, 122, 30, 8, 0, 0x0000FF, "新宋体", 12, false, false, false, true, 0, ""},
};

// Each test calls WriteFormat first and OpenFormat second: the rows and remembered contents must
// be in the database before the grid and the canvas are filled from them.
class FormatRows : public mainwintest::MainWindowTest {
protected:
    FormatRows() : MainWindowTest(kFormat) {}

    void SetUp() override {
        MainWindowTest::SetUp();
        platform::InstallFontSubstitutions();
        // Set before any format is loaded, because the content of the first picture box is
        // expected to be drawn as a QR code.
        document::Open().SetBarcodeStandard(symbols::kQrCode);
        MakeWindow();
        mf->resize(1100, 760);
        // Large enough for every box of the table: the furthest right is a line ending at 200, the
        // lowest a label ending at 122 + 8 = 130.
        SetPage(210, 140);
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        // The open document is reached through a global function and outlives the fixture, so the
        // standard is put back for the tests that follow.
        document::Open().SetBarcodeStandard(0);
    }

    // The format's rows into `Fmt`, and the pictures' contents into its
    // remembered contents. Returns the IDs in the order of kBoxes.
    std::vector<qint64> WriteFormat(const QString& seal) {
        std::vector<qint64> ids;
        for (const FmtBox& b : kBoxes) {
            // The 18 bound values fill the 23 columns together with five literal zeros, for S,
            // RCtl, SumID, SumID1 and RCtl1: no box here is linked to or summed into another. A
            // column added to the list needs its value at the same position.
            store::ExecuteSQL(QStringLiteral("INSERT INTO Fmt(Fmt,LBL,Dir,X,Y,W,H,S,L,Color,fName,fSize,fBold,fItalic,"
                                             "fUnderline,fStrikethru,Clas,Cash,RCtl,SumID,SumID1,RCtl1,Mem) "
                                             "VALUES(?,?,?,?,?,?,?,0,?,?,?,?,?,?,?,?,?,?,0,0,0,0,?)"),
                              {kFormat, QString::fromUtf8(b.lbl), b.dir, b.x, b.y, b.w, b.h, b.l, b.color,
                               QString::fromUtf8(b.fName), b.fSize, b.bold, b.italic, b.underline, b.strikethru,
                               b.clas, b.cash, QString::fromUtf8(b.mem)});
            // The database hands out the ID, so it is read back straight after each insert, while
            // the new row is still the one with the highest ID.
            store::Recordset rs = store::OpenRs(QStringLiteral("SELECT MAX(ID) FROM Fmt"));
            ids.push_back(rs.Field(0).toLongLong());
        }
        const auto remember = [&](qint64 id, const QString& content) {
            store::ExecuteSQL(QStringLiteral("INSERT INTO 默认(Fmt,ID,Con) VALUES(?,?,?)"), {kFormat, id, content});
        };
        // Positions in kBoxes: 5 is the QR code, 6 the seal and 0 the payee. Reordering the table
        // means changing these indexes and the canvas indexes in the tests.
        remember(ids[5], kQrText);
        remember(ids[6], seal);
        remember(ids[0], QStringLiteral("张三"));
        return ids;
    }

    // As opening does it: the rows into the grid, their sides as text, then
    // the canvas, then the remembered contents.
    void OpenFormat() {
        BoxParamGrid& grid = mf->BoxParamGrid;
        grid.LayOut();
        // The row labelled as the whole format is no box and stays out. The sort order matters:
        // boxes are numbered within their kind in row order, which is what lets the tests address
        // them by fixed indexes.
        store::LoadGridFromTable(grid, QStringLiteral("Fmt=? AND LBL<>?"), QStringLiteral("Clas,ID"),
                                 {kFormat, store::kWholeFormatLabel});
        // Converts in place from code to text, so it may run only once per load, and before the
        // canvas is built from the grid.
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            grid.SetTextMatrix(row, kColDir, DirCodeToText(platform::CInt(grid.TextMatrix(row, kColDir))));
        mf->ReloadFormatCtls();
        // Last, since the contents go into boxes that ReloadFormatCtls has just built.
        automation::LoadDefaults(kFormat);
    }

    // Uses the page's current screen scale and the same conversion as the canvas, so places can be
    // compared exactly.
    double Twips(double mm) const { return boxes::MmToTwips(mm, mf->PG->Geometry().ScreenScale()); }

    static QString SealPicture() {
        QImage seal(240, 240, QImage::Format_RGB32);
        seal.fill(Qt::white);
        QPainter painter(&seal);
        painter.setPen(QPen(Qt::red, 12));
        painter.drawEllipse(12, 12, 216, 216);
        // The painter must let go of the image before it is saved.
        painter.end();
        const QString path = QDir(QDir::tempPath()).filePath(QStringLiteral("seal.JPG"));
        seal.save(path, "JPG");
        return path;
    }

};

TEST_F(FormatRows, EveryKindOfBoxAppearsAsItsRowSays) {
    const QString seal = SealPicture();
    const std::vector<qint64> ids = WriteFormat(seal);
    OpenFormat();

    EXPECT_EQ(mf->Boxes.BoxCounts(kTextBox), 4);
    EXPECT_EQ(mf->Boxes.BoxCounts(kCheckBox), 1);
    EXPECT_EQ(mf->Boxes.BoxCounts(kPictureBox), 2);
    EXPECT_EQ(mf->Boxes.BoxCounts(kLineBox), 2);
    EXPECT_EQ(mf->Boxes.BoxCounts(kLabelBox), 2);

    // Places, sizes, fonts, colours.
    TextBox* payee = mf->TT.at(1);
    EXPECT_EQ(payee->Left(), Twips(40));
    EXPECT_EQ(payee->Top(), Twips(24));
    EXPECT_EQ(payee->Width(), Twips(60));
    EXPECT_EQ(payee->Height(), Twips(7));
    // The name stays the one stored in the row even where another family is substituted for
    // drawing; the drawn family is checked further down.
    EXPECT_EQ(payee->FontName(), "宋体");
    EXPECT_DOUBLE_EQ(payee->FontSize(), 12);
    EXPECT_TRUE(payee->FontBold());
    EXPECT_EQ(payee->ForeColor(), 0xFF0000);
    // The row's own text is empty, so this can only come from the remembered contents.
    EXPECT_EQ(payee->Text(), "张三") << "remembered";
    const NameLabel* payeeLabel = mf->LL.at(1);
    EXPECT_EQ(payeeLabel->Caption(), "收款人");
    // Side code 1: the label's right edge meets the box's left edge.
    EXPECT_DOUBLE_EQ(payeeLabel->Left() + payeeLabel->Width(), payee->Left()) << "on the left";

    // Borders and alignments by data type and row.
    TextBox* amount = mf->TT.at(2);
    EXPECT_EQ(amount->BorderStyle(), 1);
    EXPECT_EQ(amount->Alignment(), 1);
    EXPECT_DOUBLE_EQ(mf->LL.at(2)->Top() + mf->LL.at(2)->Height(), amount->Top()) << "above";
    TextBox* address = mf->TT.at(3);
    EXPECT_EQ(address->Text(), "北京市海淀区中关村大街1号") << "fixed text";
    EXPECT_EQ(address->Alignment(), 2);
    EXPECT_TRUE(address->FontItalic());
    EXPECT_EQ(address->BorderStyle(), 0);
    TextBox* date = mf->TT.at(4);
    EXPECT_EQ(date->Alignment(), 1);
    EXPECT_EQ(date->BorderStyle(), 0);
    EXPECT_TRUE(date->FontUnderline());
    EXPECT_EQ(mf->CC.at(1001)->FontName(), "仿宋_GB2312");

    // Pictures: a QR code drawn, a picture file shown.
    PictureBox* qr = mf->II.at(2001);
    PictureBox* stamp = mf->II.at(2002);
    EXPECT_EQ(qr->LinkItem(), kQrText);
    EXPECT_EQ(stamp->LinkItem(), seal);
    EXPECT_FALSE(stamp->Picture().isNull());
    EXPECT_EQ(qr->Width(), Twips(28));
    const QImage surface = qr->Surface();
    int dark = 0;
    for (int y = 0; y < surface.height(); ++y)
        for (int x = 0; x < surface.width(); ++x)
            dark += qGray(surface.pixel(x, y)) < 128;
    // More than a fifth of the pixels must be dark: on a 100 by 100 surface, over 2000. An empty
    // surface or a thin frame does not reach that.
    EXPECT_GT(dark, surface.width() * surface.height() / 5) << "a QR code is drawn";

    // Lines and labels.
    LineBox* rule = mf->LN.at(3001);
    EXPECT_EQ(rule->X1(), Twips(10));
    EXPECT_EQ(rule->X2(), Twips(200));
    EXPECT_EQ(rule->BorderWidth(), 2);
    EXPECT_EQ(mf->LN.at(3002)->BorderStyle(), 2);
    EXPECT_EQ(mf->LN.at(3002)->BorderColor(), 0x008000);
    LabelBox* title = mf->LB.at(4001);
    EXPECT_EQ(title->Caption(), "中国某某银行 进账单");
    EXPECT_EQ(title->Alignment(), 2);
    EXPECT_DOUBLE_EQ(title->FontSize(), 18);
    EXPECT_TRUE(mf->LB.at(4002)->FontStrikethru());
    EXPECT_TRUE(messages.isEmpty()) << messages.join("; ").toStdString();

    // The Windows families are drawn with installed Chinese ones.
    if (QFontDatabase::hasFamily(QStringLiteral("Noto Serif CJK SC"))) {
        // QFontInfo reports the family actually matched, not the one asked for. Checked only where
        // the font is installed, as machines differ.
        EXPECT_EQ(QFontInfo(payee->font()).family(), "Noto Serif CJK SC");
    }
    if (QFontDatabase::hasFamily(QStringLiteral("AR PL UKai CN"))) {
        EXPECT_EQ(QFontInfo(address->font()).family(), "AR PL UKai CN");
    }

    if (const char* shot = std::getenv("VELMORA_SHOT")) {
        mf->O2.at(0)->setChecked(true);  // with the millimetre ruler grid
        mf->DrawPageGrid();
        mf->show();
        // Lets the shown window lay itself out and paint before it is grabbed.
        QApplication::processEvents();
        EXPECT_TRUE(mf->grab().save(QString::fromLocal8Bit(shot)));
    }
}

// Captured boxes are converted from screen units back to millimetres, so rounding at some zoom
// could creep into the stored rows. This test demands that not one cell changes.
TEST_F(FormatRows, ZoomingInAndOutWithBoxesCapturedLeavesTheRows) {
    WriteFormat(SealPicture());
    OpenFormat();
    const auto rows = [this] {
        QStringList texts;
        const BoxParamGrid& grid = mf->BoxParamGrid;
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row) {
            for (int col = 0; col < grid.Cols(); ++col)
                texts << grid.TextMatrix(row, col);
            // The cell's background colour is not part of its text, so it is added to the
            // comparison separately.
            texts << platform::NumText(grid.CellBackColor(row, kColColor));
        }
        return texts;
    };
    // Every box captured, as the designer's tools do after touching it.
    const auto captureAll = [this] {
        for (int row = mf->BoxParamGrid.FixedRows(); row < mf->BoxParamGrid.Rows(); ++row)
            SaveCtlToRow(mf->Boxes, mf->Boxes.GetCtlByRow(row));
    };
    const QStringList before = rows();
    // Two steps in, the same two back out, then an uneven one. The boxes are captured after each
    // step and compared with the rows from before the first, so small errors that add up show as
    // well.
    for (double factor : {0.1, 0.1, -0.1, -0.1, 0.37}) {
        SCOPED_TRACE(factor);
        mf->ZoomPage(factor);
        captureAll();
        EXPECT_EQ(rows(), before);
    }
    // The remembered contents come from their own table, so the row comparison does not cover
    // them; the boxes must still hold them after zooming.
    EXPECT_EQ(mf->TT.at(1)->Text(), "张三");
    EXPECT_EQ(mf->TT.at(3)->Text(), "北京市海淀区中关村大街1号");
    EXPECT_EQ(mf->II.at(2001)->LinkItem(), kQrText);
}

}  // namespace
