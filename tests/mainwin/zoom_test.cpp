// `ZoomPage` on the main window: the page grows and shrinks by the factor
// within its bounds, the scroll bars follow, and every box is built again
// at the new scale from rows that stay as they were, holding what it held.
#include "document/open_format.h"
#include "mainwin/mf.h"

#include "box_row_fixture.h"
#include "main_window_fixture.h"
#include "boxes/box_param_columns.h"
#include "boxes/pic_box_content.h"
#include "mainwin/designer/popup_menu_form.h"
#include "platform/tell/message_box.h"
#include "platform/geometry/screen_metrics.h"
#include "store/db_operate.h"
#include "store/schema.h"
#include "symbols/barcode_standard.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QScrollBar>
#include <QStandardPaths>
#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace {

using mainwin::MF;

using mainwintest::kFrameWidth;

// What zbarimg reads in the picture; nullopt when it is not installed.
std::optional<QString> ZbarRead(const QImage& image, const QString& name) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty())
        return std::nullopt;
    const QString path = QDir(QDir::tempPath()).filePath(name + QStringLiteral(".png"));
    EXPECT_TRUE(image.save(path, "PNG"));
    QProcess zbar;
    zbar.start(QStringLiteral("zbarimg"), {"--raw", "-q", "-Sbinary", path});
    EXPECT_TRUE(zbar.waitForFinished(60000));
    return QString::fromUtf8(zbar.readAllStandardOutput()).trimmed();
}

class ZoomOnMF : public mainwintest::MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        MakeWindow();
        SetPage(210, 297);  // A4 portrait in a frame 12000 x 8000 twips
    }
    void TearDown() override {
        MainWindowTest::TearDown();
        document::Open().SetBarcodeStandard(0);
    }

    // A box row as a loaded format has it: kind, name, place and font.
    void AddRow(int kind, const QString& name, double x, double y, double w, double h) {
        boxrows::AddBoxRow(mf->BoxParamGrid, kind, name, x, y, w, h);
    }

    // A text box, a check box and a QR picture box, filled in.
    void FillBill() {
        AddRow(0, "收款人", 20, 20, 60, 8);
        AddRow(1, "加急", 20, 40, 10, 5);
        AddRow(2, "二维码", 100, 60, 40, 40);
        mf->ReloadFormatCtls();
        document::Open().SetBarcodeStandard(symbols::kQrCode);
        mf->TT.at(1)->SetText("张三");
        mf->CC.at(1001)->SetValue(1);
        boxes::SetPicBoxContent(*mf->II.at(2001), kQrText);
    }

    std::vector<QString> GridTexts() const {
        std::vector<QString> texts;
        const boxes::BoxParamGrid& grid = mf->BoxParamGrid;
        for (int row = 0; row < grid.Rows(); ++row)
            for (int col = 0; col < grid.Cols(); ++col)
                texts.push_back(grid.TextMatrix(row, col));
        return texts;
    }

    double CanvasWidth() const { return mf->PG->Geometry().Canvas().width; }
    double CanvasHeight() const { return mf->PG->Geometry().Canvas().height; }

    const QString kQrText = QStringLiteral("https://example.com/单据.jpg?id=42");
};

TEST_F(ZoomOnMF, FactorsMultiplyTheCanvasWithinBounds) {
    struct Case {
        const char* what;
        std::vector<double> factors;
        double ratio;  // of the frame's width afterwards
    };
    const Case cases[] = {
        {"in twice", {0.1, 0.1}, 1.21},
        {"in, then out", {0.1, -0.1}, 0.99},
        {"in, then back to the frame", {0.1, -0.1 / 1.1}, 1.0},
        {"no factor", {0}, 1.0},
        {"far in stops at the upper bound", {20}, MF::kMaxZoomRatio},
        {"step by step in stops there too", std::vector<double>(40, 0.1), MF::kMaxZoomRatio},
        {"a factor of -1 stops at the lower bound", {-1}, MF::kMinZoomRatio},
        {"below -1 as well", {-5}, MF::kMinZoomRatio},
        {"out from the bound, then in", {-1, 0.1}, MF::kMinZoomRatio * 1.1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        mf->SetPageSize(210, 297);
        for (double factor : c.factors)
            mf->ZoomPage(factor);
        EXPECT_NEAR(CanvasWidth() / kFrameWidth, c.ratio, 1e-9);
        EXPECT_NEAR(CanvasHeight() / CanvasWidth(), 297.0 / 210.0, 1e-9);  // the page keeps its shape
        EXPECT_NEAR(mf->PG->Geometry().ZoomRatio(), c.ratio, 1e-9);
        EXPECT_TRUE(mf->PG->isVisibleTo(mf->PFrm));
    }
}

TEST_F(ZoomOnMF, FitFactorGivesTheFrameWidthAgain) {
    mf->ZoomPage(0.1);
    mf->ZoomPage(0.1);
    const double w = CanvasWidth();
    mf->ZoomPage(-(w - kFrameWidth) / w);
    EXPECT_NEAR(mf->PG->Geometry().ZoomRatio(), 1.0, 1e-12);
    mf->ZoomPage(-(CanvasWidth() - kFrameWidth) / CanvasWidth());  // already fitting: factor 0
    EXPECT_NEAR(CanvasWidth(), kFrameWidth, 1e-9);
}

TEST_F(ZoomOnMF, ScrollBarsFollowTheZoom) {
    mf->ZoomPage(0.1);
    EXPECT_DOUBLE_EQ(CanvasWidth(), 13200);
    EXPECT_TRUE(mf->PHS->isEnabled());
    EXPECT_EQ(mf->PHS->maximum(), 5);
    EXPECT_EQ(mf->VS->maximum(), 8);

    // Scrolled right, then zoomed out below the frame's width: the page
    // stands at the frame's left edge and cannot be scrolled sideways.
    mf->PHS->setValue(mf->PHS->maximum());
    ASSERT_LT(mf->PG->Geometry().Canvas().left, 0);
    mf->ZoomPage(-0.2);
    EXPECT_FALSE(mf->PHS->isEnabled());
    EXPECT_EQ(mf->PG->Geometry().Canvas().left, 0);
}

TEST_F(ZoomOnMF, RowsStayAndBoxesKeepTheirContentsAtTheNewScale) {
    FillBill();
    const std::vector<QString> rowsBefore = GridTexts();
    const double leftBefore = mf->TT.at(1)->Left();
    const double fontBefore = mf->TT.at(1)->FontSize();
    const double sideBefore = mf->II.at(2001)->Width();

    mf->ZoomPage(0.1);
    EXPECT_EQ(GridTexts(), rowsBefore);
    EXPECT_NEAR(mf->TT.at(1)->Left(), leftBefore * 1.1, 1.0);  // whole twips
    EXPECT_NEAR(mf->TT.at(1)->FontSize(), fontBefore * 1.1, 1e-6);
    EXPECT_EQ(mf->TT.at(1)->Text(), "张三");
    EXPECT_EQ(mf->CC.at(1001)->Value(), 1);
    boxes::PictureBox* qr = mf->II.at(2001);
    EXPECT_EQ(qr->LinkItem(), kQrText);
    EXPECT_NEAR(qr->Width(), sideBefore * 1.1, 1.0);
    EXPECT_EQ(qr->Surface().size(), qr->size());  // drawn at the new size

    mf->ZoomPage(-0.1);
    EXPECT_EQ(GridTexts(), rowsBefore);
    EXPECT_EQ(mf->TT.at(1)->Text(), "张三");
    EXPECT_EQ(mf->CC.at(1001)->Value(), 1);
    EXPECT_EQ(mf->II.at(2001)->LinkItem(), kQrText);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

// The judge of what the user sees: a reader finds the QR code in a grab of
// the canvas after the zoom.
TEST_F(ZoomOnMF, QrBoxDecodesFromTheCanvasAfterZooming) {
    FillBill();
    mf->ZoomPage(0.1);
    const QImage canvas = mf->PG->grab().toImage();
    const auto read = ZbarRead(canvas, "zoomed_canvas");
    if (!read)
        GTEST_SKIP() << "zbarimg is not installed";
    EXPECT_EQ(*read, kQrText);
}

// A text the standard cannot draw whole is told when it is set, not again
// at each zoom that draws it anew.
TEST_F(ZoomOnMF, ZoomTellsNothingAgain) {
    AddRow(2, "条码", 100, 60, 60, 20);
    mf->ReloadFormatCtls();
    document::Open().SetBarcodeStandard(symbols::kCode39);
    boxes::SetPicBoxContent(*mf->II.at(2001), "A_B");
    ASSERT_EQ(messages.size(), 1);
    mf->ZoomPage(0.1);
    mf->ZoomPage(-0.1);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(mf->II.at(2001)->LinkItem(), "A_B");
}

// After the barcode-standard dialog: every picture box draws its own
// content by the new standard, without telling again about the text.
TEST_F(ZoomOnMF, StandardChangeRedrawsEveryPictureBox) {
    FillBill();
    const QImage asQr = mf->II.at(2001)->Surface();
    document::Open().SetBarcodeStandard(symbols::kEan13);
    mf->RedrawPictureBoxContents();
    EXPECT_NE(mf->II.at(2001)->Surface(), asQr);
    EXPECT_EQ(mf->II.at(2001)->LinkItem(), kQrText);
    EXPECT_TRUE(messages.isEmpty()) << messages.join("|").toStdString();
}

}  // namespace
