// What the label sheet gathers from the main window once per drawing: the
// open format as template (boxes in kind and `BoxIndex` order, each with
// its own contents, index and colour), the options and the tab's numbers;
// and a label of the opened format printed with a record of the batch.
#include "pdf_printer_fixture.h"

#include "../printing/pdf_judge.h"
#include "boxes/box_param_columns.h"
#include "boxes/text_box.h"
#include "document/open_format.h"
#include "mainwin/printing/mf_label_data.h"
#include "platform/grid/flex_grid.h"
#include "platform/grid/grid_model.h"
#include "platform/printing/print_job.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>

#include <cmath>

namespace {

using namespace openfmt;

// Sheet geometry here is in mm and PDF word positions are in twips, so expected places are
// multiplied by this before comparing.
constexpr double kTpm = platform::kTwipsPerMm;
const QString kFormat = QStringLiteral("标签");

class LabelDataTest : public PdfPrinterTest {
protected:
    // A skip or fatal failure in the base SetUp only leaves that function, so it is checked again
    // before the format is written and opened.
    void SetUp() override {
        PdfPrinterTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        // Stored out of kind order: the template puts them in order.
        WriteFormat(kFormat, {{4, QStringLiteral("标题"), 1, 10, 2, 40, 8, 12},
                              {0, QStringLiteral("品名"), 1, 20, 10, 60, 8, 12},
                              {2, QStringLiteral("码"), 1, 120, 10, 30, 30, 9},
                              {3, QStringLiteral("线条"), 1, 5, 45, 175, 45, 1},
                              {1, QStringLiteral("勾"), 1, 100, 10, 5, 5, 12},
                              {0, QStringLiteral("规格"), 1, 20, 25, 60, 8, 12}},
                    {180, 50, kScreenWidth, QString()});
        // There is no WHERE clause, so each box row gets this font. It runs before the format is
        // opened because the template test expects the name in every box's cells.
        store::ExecuteSQL(QStringLiteral("UPDATE Fmt SET fName=?"), {QStringLiteral("Noto Sans CJK SC")});
        Start();
        mainwin::OpenFmt(QString(kFormat), true);
        ASSERT_EQ(OpenFormat(), kFormat);
    }
};

// The text and colour are changed on the opened boxes and never stored, so the template has to
// read the live controls.
TEST_F(LabelDataTest, TemplateHoldsTheBoxesKindByKindWithTheirOwnContents) {
    mf->TT.at(1)->SetText(QStringLiteral("苹果"));
    mf->TT.at(2)->SetForeColor(0x0000FF);
    const printing::LabelTemplate format = mainwin::LabelTemplateOfMF(*mf);
    EXPECT_EQ(format.widthMm, 180);
    EXPECT_EQ(format.heightMm, 50);
    // Rows follow kind, then index. Indexes count from 1 for kind 0 and from kind × 1000 + 1 for
    // the others, so the single kind 4 box, stored first, comes last as 4001.
    const struct {
        int kind;
        qint32 index;
        QString content;
        qint32 foreColor;
    } expected[] = {
        {0, 1, QStringLiteral("苹果"), 0},
        {0, 2, QString(), 0x0000FF},
        {1, 1001, QString(), 0},
        {2, 2001, QString(), 0},
        {3, 3001, QString(), 0},
        {4, 4001, QStringLiteral("标题"), 0},
    };
    // This must be fatal, because the loop indexes `format.boxes` by the length of the expected
    // table.
    ASSERT_EQ(format.boxes.size(), std::size(expected));
    for (std::size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        const printing::LabelBox& box = format.boxes[i];
        EXPECT_EQ(box.bill.kind, expected[i].kind);
        EXPECT_EQ(box.boxIndex, expected[i].index);
        EXPECT_EQ(box.foreColor, expected[i].foreColor);
        // Content is not compared for kind 3, so the empty string in its row states nothing.
        if (expected[i].kind != 3) {
            EXPECT_EQ(box.bill.content, expected[i].content);
        }
        EXPECT_EQ(box.bill.cells.value(boxes::kColFName), QStringLiteral("Noto Sans CJK SC"));
    }
    EXPECT_EQ(format.screen.billWidthMm, 180);
    EXPECT_GT(format.screen.canvasWidthTwips, 0);
}

TEST_F(LabelDataTest, OptionsAndSheetNumbersAreReadFromTheTab) {
    // Signals are blocked so that only the widget's state changes and no connected handler runs;
    // the blocker lifts on return.
    const auto tick = [](QCheckBox* box, bool on) {
        const QSignalBlocker quiet(box);
        box->setChecked(on);
    };
    const auto type = [](QLineEdit* box, const QString& text) {
        const QSignalBlocker quiet(box);
        box->setText(text);
    };
    // Both values are run so that a constant result fails. Separators and centred feed take the
    // opposite value to the other two, which exposes a mix-up between the pairs.
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        tick(mf->CK.at(1), on);
        // Option 3 is inverse to `on`: 1 gives a centred feed and 0 does not.
        document::Open().SetOptionBox(3, on ? 0 : 1);  // the box shows the document's value
        tick(mf->TagDir, on);
        tick(mf->CK.at(6), !on);
        const printing::LabelOptions options = mainwin::LabelOptionsOfMF(*mf);
        EXPECT_EQ(options.background, on);
        EXPECT_EQ(options.centredFeed, !on);
        EXPECT_EQ(options.landscape, on);
        EXPECT_EQ(mainwin::LabelSheetSettingsOfMF(*mf).separators, !on);
    }
    type(mf->TNum.at(0), QStringLiteral("3"));
    // The counts are handed over as typed, blank and stray letter included, while the sizes below
    // arrive as numbers: "190.5mm" gives 190.5 and "abc" gives 0.
    type(mf->TNum.at(1), QStringLiteral(" 8x"));
    type(mf->TNum.at(3), QStringLiteral("190.5mm"));
    type(mf->TNum.at(4), QStringLiteral("abc"));
    document::Open().SetOffsets(QStringLiteral("12"), QString());
    const mainwin::LabelSheetSettings settings = mainwin::LabelSheetSettingsOfMF(*mf);
    EXPECT_EQ(settings.acrossText, QStringLiteral("3"));
    EXPECT_EQ(settings.downText, QStringLiteral(" 8x"));
    EXPECT_EQ(settings.widthMm, 190.5);
    EXPECT_EQ(settings.heightMm, 0);
    EXPECT_EQ(settings.offsetXMm, 12);
    EXPECT_EQ(settings.offsetYMm, 10) << "a blank caption is the neutral offset";
}

// The opened format, a record of the batch in a 102.5 × 72.5 mm cell.
TEST_F(LabelDataTest, OpenedFormatPrintsARecordStretchedIntoTheCell) {
    platform::GridModel& grid = mf->MSF.at(1)->Model();
    grid.SetCols(3);
    grid.SetRows(3);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    // Row 0 names the box index a column feeds, so "ITEM12" in row 2, column 1 belongs to text box
    // 1.
    grid.SetTextMatrix(0, 1, QStringLiteral("1"));
    grid.SetTextMatrix(0, 2, QStringLiteral("2"));
    grid.SetTextMatrix(2, 1, QStringLiteral("ITEM12"));
    grid.SetColWidth(1, 900);
    grid.SetColWidth(2, 50);  // no record fills it: the box's own text
    // Set before the template is taken, since the template carries the box's text as it stands at
    // that moment.
    mf->TT.at(2)->SetText(QStringLiteral("SIZE"));
    const printing::LabelTemplate format = mainwin::LabelTemplateOfMF(*mf);
    platform::PrintJob job(platform::PdfPrinterName());
    platform::DrawingSurface* surface = job.Surface();
    ASSERT_NE(surface, nullptr);
    const QRectF cell(20, 30, 102.5, 72.5);
    printing::PrintLabelCell(*surface, job.DeviceName(), format, mainwin::LabelOptionsOfMF(*mf), grid,
                             cell, 2, 205, 102.5 / 180);
    // The job has to be ended before its output file is read back.
    ASSERT_TRUE(job.EndDoc());
    const auto words = printing_test::ReadPdfWords(job.OutputFile());
    // The axes stretch independently, about 0.569 across and 1.45 down. The box at (20, 10)
    // therefore starts at 20 + 11.39 = 31.39 mm and 30 + 14.5 = 44.5 mm.
    const double sx = 102.5 / 180, sy = 72.5 / 50;
    const struct {
        QString text;
        double x, y;
    } expected[] = {{QStringLiteral("ITEM12"), 20, 10}, {QStringLiteral("SIZE"), 20, 25}};
    for (const auto& e : expected) {
        SCOPED_TRACE(e.text.toStdString());
        const double left = (cell.x() + sx * e.x) * kTpm;
        const double top = (cell.y() + sy * e.y) * kTpm;
        // A text may come back as several words, so those on its line, from its left edge to 30 mm
        // beyond, are joined before comparing.
        QString row;
        for (const printing_test::PdfWord& w : words)
            if (std::abs(w.top - top) < 0.1 * kTpm && w.left > left - 0.1 * kTpm && w.left < left + 30 * kTpm)
                row += w.text;
        EXPECT_EQ(row, e.text);
        // The joined text would still match if it were shifted right within the 30 mm, so one word
        // must also start within 0.1 mm of the corner on both axes.
        bool atCorner = false;
        for (const printing_test::PdfWord& w : words)
            atCorner |= std::abs(w.top - top) < 0.1 * kTpm && std::abs(w.left - left) < 0.1 * kTpm;
        EXPECT_TRUE(atCorner);
    }
}

}  // namespace
