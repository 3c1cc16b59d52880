// A bill printed on the PDF printer and read back: where every box lands
// for the offsets and the paper feed, which layout each data type takes,
// copies as pages, symbols a reader decodes, and a job that cannot start.
#include "pdf_judge.h"

#include "boxes/box_param_columns.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "platform/runtime/vb_runtime.h"
#include "printing/bill_box_draw.h"
#include "printing/bill_page.h"
#include "store/num_cut_method.h"
#include "store/program_globals.h"
#include "symbols/barcode_standard.h"
#include "support/case_name.h"

#include <QFile>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>

namespace {

using printing::BillBox;
using printing::BillPage;
using printing_test::PdfWord;

// Positions and sizes of words read back from a PDF are in twips while the drafts are in
// millimetres, so expected places are multiplied by this.
constexpr double kTpm = platform::kTwipsPerMm;
constexpr double kTolerance = 0.1 * kTpm;  // 0.1 mm
// 12 pt × 20 twips = 240. It holds for boxes that keep the draft's default size of 12, so expected
// places built on it shift if a row sets another size.
constexpr double kEm = 240.0;              // a full-width character at 12 pt, twips
const QString kFont = QStringLiteral("Noto Sans CJK SC");

// Filled by position in the tests, so the order of the fields matters: {0, 20, 30, w, 8, text, 3}
// sets the type, and the size and l keep their defaults. Places and sizes are in millimetres.
struct BoxDraft {
    int kind = 0;
    double x = 0, y = 0, w = 40, h = 8;
    QString content;
    int type = 0;       // column 18
    double size = 12;   // column 12
    double l = 0;       // column 9, `SpacingAlign`
};

BillBox MakeBox(const BoxDraft& draft) {
    BillBox box;
    box.kind = draft.kind;
    // Every column gets an empty cell first, because the assignments below index into the list and
    // need the cells to be there.
    for (int col = 0; col < boxes::kBoxParamCols; ++col) box.cells << QString();
    box.cells[boxes::kColX] = platform::NumText(draft.x);
    box.cells[boxes::kColY] = platform::NumText(draft.y);
    box.cells[boxes::kColW] = platform::NumText(draft.w);
    box.cells[boxes::kColH] = platform::NumText(draft.h);
    box.cells[boxes::kColS] = QStringLiteral("0");
    box.cells[boxes::kColL] = platform::NumText(draft.l);
    box.cells[boxes::kColFName] = kFont;
    box.cells[boxes::kColFSize] = platform::NumText(draft.size);
    box.cells[boxes::kColCash] = platform::NumText(draft.type);
    box.cells[boxes::kColLBL] = draft.content;
    // The text goes both into its column and into the box's own field, so the two agree as they do
    // in the other fields set from one draft.
    box.content = draft.content;
    return box;
}

// The bill on A4 paper, the size the PDF printer starts with.
BillPage MakePage(const std::vector<BoxDraft>& specs, double offX = 10, double offY = 10) {
    // The bill is 200 mm wide on paper of 210 mm and 148 mm high. The spare 10 mm across, and 62
    // mm down when A4 lies lengthwise, are what the feed cases below count with. Offsets of 10/10
    // leave a box at its stored place.
    BillPage page;
    page.widthMm = 200;
    page.heightMm = 148;
    page.offsetXMm = offX;
    page.offsetYMm = offY;
    for (const BoxDraft& draft : specs) page.boxes.push_back(MakeBox(draft));
    return page;
}

// Finds a word by its top left corner, both distances strictly within the tolerance, and gives the
// first match or null. The pointer goes into the caller's vector, so that vector must be a named
// one that outlives it, not a temporary.
const PdfWord* WordAt(const std::vector<PdfWord>& words, double left, double top) {
    for (const PdfWord& w : words)
        if (std::abs(w.left - left) < kTolerance && std::abs(w.top - top) < kTolerance) return &w;
    return nullptr;
}

class BillPagePrint : public ::testing::Test {
protected:
    void SetUp() override {
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "poppler-utils is not installed";
        ASSERT_TRUE(dir_.isValid());
        platform::SetPdfFolder(dir_.path());
        // Program-wide settings that amounts are printed with. They are set before each test so
        // that no result hangs on what an earlier test left there.
        store::CurrencyChr = QStringLiteral("￥");
        store::NumCutMethod = 0;
    }
    // GoogleTest runs this after a skipped or failed test too, so the folder setting does not
    // outlive the temporary folder it names.
    void TearDown() override { platform::SetPdfFolder(QString()); }

    // Prints page with copies in one job; the PDF written.
    QString Print(const BillPage& page, int copies = 1) {
        // The true passed below ends the job within the call, so the file can be read as soon as
        // this returns. The check is an EXPECT because GoogleTest's ASSERT macros cannot be used
        // in a function that returns a value.
        platform::PrintJob job(platform::PdfPrinterName());
        QString error;
        EXPECT_TRUE(printing::PrintBillCopies(job, page, copies, true, &error)) << error.toStdString();
        return job.OutputFile();
    }

    // GoogleTest builds a new fixture for each test, so each has an empty folder of its own,
    // removed with its files at the end.
    QTemporaryDir dir_;
};

// Where a box stored at (30, 20) mm lands, in mm from the paper corner.
struct PlaceCase {
    const char* name;
    double offX, offY;
    bool lengthwise, centred;
    double x, y;
};

// Offsets count against 10 and are subtracted: 12/8 puts (30, 20) at 30 − 2 = 28 and 20 + 2 = 22.
// Centring takes (210 − 200) / 2 = 5 off x. Lengthwise adds 210 − 148 = 62 to y, giving 82, or
// half of it, 31, when centred too, giving 51, and x then stays at 30.
TEST_F(BillPagePrint, BoxesLandAtStoredPlaceMovedByOffsetsAndFeed) {
    // A4 is 210 × 297; lengthwise it lies 297 × 210, the bill 200 × 148.
    const PlaceCase cases[] = {
        {"neutral", 10, 10, false, false, 30, 20},
        {"offsets 12/8", 12, 8, false, false, 28, 22},
        {"centred across: half of 210 − 200 subtracted", 10, 10, false, true, 25, 20},
        {"lengthwise: down by 210 − 148", 10, 10, true, false, 30, 82},
        {"lengthwise and centred: down by half", 10, 10, true, true, 30, 51},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Two boxes of different kinds, 20 mm apart, show that the shift is the same for both
        // kinds and does not change their distance.
        BillPage page = MakePage({{0, 30, 20, 40, 8, QStringLiteral("收款单位")},
                                  {4, 30, 40, 40, 8, QStringLiteral("付款人")}},
                                 c.offX, c.offY);
        // Filled by position: lengthwise first, centred second.
        page.options.feed = {c.lengthwise, c.centred};
        const auto words = printing_test::ReadPdfWords(Print(page));
        const PdfWord* box = WordAt(words, c.x * kTpm, c.y * kTpm);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->text, QStringLiteral("收款单位"));
        const PdfWord* label = WordAt(words, c.x * kTpm, (c.y + 20) * kTpm);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text, QStringLiteral("付款人"));
    }
}

// One data type per row; every box at x 20 mm, 10 mm below the one before.
struct RouteCase {
    int type;
    QString content;
    int cells;           // > 0: one character centred per cell of 500 twips
    bool printed;
    bool rightAligned;   // a 4000-twip box, text at its right
};

TEST_F(BillPagePrint, DataTypeChoosesTheLayout) {
    const RouteCase cases[] = {
        {300, QStringLiteral("不打印"), 0, false, false},
        {150, QStringLiteral("不打印"), 0, false, false},
        {412, QStringLiteral("不打印"), 0, false, false},
        {109, QStringLiteral("贰零贰陆"), 6, true, false},
        {215, QStringLiteral("贰零贰陆"), 15, true, false},
        {114, QStringLiteral("壹佰元整"), 0, true, true},
        {121, QStringLiteral("壹佰元整"), 0, true, true},
        {0, QStringLiteral("壹佰元整"), 0, true, false},
    };
    std::vector<BoxDraft> specs;
    const double x = 20 * kTpm;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const RouteCase& c = cases[i];
        // Cell boxes are made exactly 500 twips per cell, so type 109 with 6 cells gets 3000 twips
        // and the cell pitch used in the checks below comes out even.
        const double w = c.cells > 0 ? c.cells * 500.0 : 4000.0;
        // Widths are reckoned in twips but a draft holds millimetres, hence the division. The
        // row's index sets its height on the page, and the reading loop finds the row again by the
        // same sum.
        specs.push_back({0, 20, 10.0 + 10 * i, w / kTpm, 8, c.content, c.type});
    }
    const auto words = printing_test::ReadPdfWords(Print(MakePage(specs)));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const RouteCase& c = cases[i];
        SCOPED_TRACE(c.type);
        const double top = (10.0 + 10 * i) * kTpm;
        QString line;
        // Characters set in separate cells come back as separate words, so a row's text is put
        // together from all words with its top, in the order they were read.
        for (const PdfWord& w : words)
            if (std::abs(w.top - top) < kTolerance) line += w.text;
        if (!c.printed) {
            EXPECT_TRUE(line.isEmpty()) << line.toStdString();
            continue;
        }
        EXPECT_EQ(line, c.content);
        // Right-aligned: four characters take 4 × 240 = 960 twips, so the text starts at 4000 −
        // 960 − 1 = 3039 from the box's left. In a cell, a character of 240 in 500 leaves 130 on
        // either side.
        const double left = c.rightAligned ? x + 4000 - 4 * kEm - 1
                                           : c.cells > 0 ? x + (500 - kEm) / 2 : x;
        EXPECT_NE(WordAt(words, left, top), nullptr) << "nothing at " << left;
        if (c.cells > 0) {
            // The fourth character must start 3 × 500 = 1500 twips after the first, which fails if
            // the characters were set at their natural width.
            EXPECT_NE(WordAt(words, left + 3 * 500, top), nullptr) << "fourth cell";
        }
    }
}

// An amount is written to the fen without its point, so 1234.5 becomes 123450. Type 11 puts the
// currency sign before it, 311 does not. The expected sign is the half-width one, though SetUp
// sets the full-width one, so do not swap the two.
TEST_F(BillPagePrint, AmountsGoIntoDigitCellsWithOrWithoutTheSymbol) {
    const struct {
        int type;
        QString expected;
    } cases[] = {{11, QStringLiteral("¥123450")}, {311, QStringLiteral("123450")}};
    std::vector<BoxDraft> specs;
    for (std::size_t i = 0; i < std::size(cases); ++i)
        specs.push_back({0, 20, 10.0 + 10 * i, 11 * 500 / kTpm, 8, QStringLiteral("1234.5"), cases[i].type});
    specs.push_back({0, 20, 30, 3 * 500 / kTpm, 8, QStringLiteral("1234.5"), 3});
    const auto words = printing_test::ReadPdfWords(Print(MakePage(specs)));
    // Runs one past the table to reach the three-cell box, added last at 30 = 10 + 10 × 2 mm. The
    // table is not indexed on that pass.
    for (std::size_t i = 0; i <= std::size(cases); ++i) {
        QString line;
        for (const PdfWord& w : words)
            if (std::abs(w.top - (10.0 + 10 * i) * kTpm) < kTolerance) line += w.text;
        if (i < std::size(cases))
            EXPECT_EQ(line, cases[i].expected) << cases[i].type;
        else  // three cells keep the last three: yuan, jiao, fen
            EXPECT_EQ(line, QStringLiteral("450"));
    }
}

TEST_F(BillPagePrint, CheckBoxTickKeepsItsStoredSizeWhereTextIsMatched) {
    // On screen the bill is half its paper width: matched text doubles,
    // the tick stays at the stored 12 points; a greyed box prints nothing.
    BillPage page = MakePage({{1, 20, 20, 8, 8, QStringLiteral("√"), 0, 12},
                              {0, 20, 40, 80, 8, QStringLiteral("中"), 0, 12}});
    BillBox greyed = MakeBox({1, 20, 60, 8, 8, QString(), 0, 12});
    page.boxes.push_back(greyed);
    // The 200 mm bill is given half its width in twips on screen, so the ratio of paper to screen
    // is 2 and matched text goes from 12 to 24 points.
    page.screen = {200, 200 * kTpm / 2};
    const auto words = printing_test::ReadPdfWords(Print(page));
    const PdfWord* tick = WordAt(words, 20 * kTpm, 20 * kTpm);
    const PdfWord* text = WordAt(words, 20 * kTpm, 40 * kTpm);
    ASSERT_NE(tick, nullptr);
    ASSERT_NE(text, nullptr);
    // 12 × 20 × 1.448 is about 348 twips, so the margin of 30 is far too small to let a doubled
    // tick of about 695 pass.
    EXPECT_NEAR(tick->bottom - tick->top, 12 * 20 * 1.448, 30);  // Noto CJK: 1.448 em a line
    EXPECT_NEAR((text->bottom - text->top) / (tick->bottom - tick->top), 2.0, 0.15);
    // Tick and text are the two words, so the greyed box left nothing on the page.
    EXPECT_EQ(words.size(), 2u);
}

TEST_F(BillPagePrint, CopiesArePagesOfOneJob) {
    const QString pdf = Print(MakePage({{0, 30, 20, 40, 8, QStringLiteral("收款单位")}}), 3);
    EXPECT_EQ(printing_test::PdfPages(pdf), 3);
    int found = 0;
    // The words of all pages come in one list, and each exact match adds one.
    for (const PdfWord& w : printing_test::ReadPdfWords(pdf)) found += w.text == QStringLiteral("收款单位");
    EXPECT_EQ(found, 3);
}

// Passing false leaves the job open after each bill, so the next one goes on with the same
// document. EndDoc must come before the file is read, since nothing else here closes it.
TEST_F(BillPagePrint, BillsWithoutEndGoOnPagesOfTheirOwnUntilTheJobEnds) {
    platform::PrintJob job(platform::PdfPrinterName());
    const BillPage page = MakePage({{0, 30, 20, 40, 8, QStringLiteral("收款单位")}});
    QString error;
    for (int bill = 0; bill < 3; ++bill) ASSERT_TRUE(printing::PrintBillCopies(job, page, 1, false, &error));
    ASSERT_TRUE(job.EndDoc());
    EXPECT_EQ(printing_test::PdfPages(job.OutputFile()), 3);
}

TEST_F(BillPagePrint, AJobThatCannotStartSaysWhy) {
    platform::SetPdfFolder(dir_.filePath(QStringLiteral("file")));
    QFile blocker(dir_.filePath(QStringLiteral("file")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));  // a file where the folder should be
    blocker.close();
    // The job is made here and not through Print(), which expects success. The blocking file must
    // exist before printing starts, or there would be nothing to stop the job.
    platform::PrintJob job(platform::PdfPrinterName());
    QString error;
    EXPECT_FALSE(printing::PrintBillCopies(job, MakePage({{0, 30, 20, 40, 8, QStringLiteral("收款")}}), 1,
                                           true, &error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_FALSE(job.IsJobOpen());
}

// The decoded text carries the reader's name for the symbology and a colon before the content, so
// a symbol of the wrong standard fails even if its text is right.
struct PrintedSymbol {
    const char* name;
    int standard;
    QString text;
    QString decoded;
};

class PictureBoxSymbol : public BillPagePrint, public testing::WithParamInterface<PrintedSymbol> {};

TEST_P(PictureBoxSymbol, PrintsWhatAReaderDecodes) {
    if (QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty()) GTEST_SKIP() << "no zbarimg";
    const PrintedSymbol& c = GetParam();
    // The linear codes get a box 90 mm wide, the square QR code one of 40 mm.
    BillPage page = MakePage({{2, 20, 20, c.standard == symbols::kQrCode ? 40.0 : 90.0, 30, c.text, 0, 10}});
    page.options.barcodeStandard = c.standard;
    const QStringList decoded = printing_test::DecodeSymbols(Print(page), dir_.path());
    EXPECT_TRUE(decoded.contains(c.decoded)) << decoded.join(QLatin1Char('|')).toStdString();
}

// The EAN-13 text is given with its check digit: 26 + 3 × 34 = 128, and 2 more make 130, so the
// last digit is 2.
INSTANTIATE_TEST_SUITE_P(
    Standards, PictureBoxSymbol,
    testing::Values(PrintedSymbol{"QrCode", symbols::kQrCode, QStringLiteral("收款单位 Velmora 2026"),
                                  QStringLiteral("QR-Code:收款单位 Velmora 2026")},
                    PrintedSymbol{"Code39", symbols::kCode39, QStringLiteral("AB-1234"), QStringLiteral("CODE-39:AB-1234")},
                    PrintedSymbol{"Ean13", symbols::kEan13, QStringLiteral("6901234567892"),
                                  QStringLiteral("EAN-13:6901234567892")}),
    testsupport::RowName());

TEST_F(BillPagePrint, AJpgContentPrintsThePictureStretchedOverItsBox) {
    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::black);
    // The mixed-case ending shows that the case of the extension does not matter. No such file is
    // written here: the picture is handed over in memory.
    BillPage page = MakePage({{2, 20, 20, 40, 30, QStringLiteral("scan.JpG")}});
    page.boxes[0].picture = picture;
    const QString pdf = Print(page);
    const QString stem = dir_.filePath(QStringLiteral("pic"));
    printing_test::RunTool(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("72"), QStringLiteral("-png"),
                                                         QStringLiteral("-singlefile"), pdf, stem});
    const QImage page1(stem + QStringLiteral(".png"));
    ASSERT_FALSE(page1.isNull());
    // At 72 dpi a millimetre is about 2.8 pixels, so points 1 mm inside or outside the box, which
    // spans 20 to 60 by 20 to 50 mm, stay clear of blurred edges. The square picture would not
    // reach (59, 49) if it kept its proportions.
    const double dotsPerMm = 72 / 25.4;
    const auto dark = [&](double xMm, double yMm) {
        return qGray(page1.pixel(int(xMm * dotsPerMm), int(yMm * dotsPerMm))) < 64;
    };
    EXPECT_TRUE(dark(21, 21));
    EXPECT_TRUE(dark(59, 49));
    EXPECT_FALSE(dark(61, 51));
    EXPECT_FALSE(dark(19, 19));
}

// Auto-shrink, measured on the page itself.
TEST(ShrinkFontToFit, StepsDownUntilTheWidestLineFitsNeverBelowTwoPoints) {
    QImage image(2000, 2000, QImage::Format_RGB32);
    platform::DrawingSurface surface(image);
    surface.SetScaleMode(platform::kScaleTwips);
    surface.SetFontName(kFont);
    // The second line is the widest: nine characters, about 9 × 240 = 2160 twips at 12 points.
    // That is just over 2000, so the second case must shrink, and at 2 points it is still about
    // 360, so a width of 1 ends at the lower limit.
    const QString text = QStringLiteral("短\r\n一行很长很长的文字");
    const struct {
        double width;
        bool shrinks;
    } cases[] = {{100000, false}, {2000, true}, {1, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        // Set anew for each case, as the call leaves the surface at the size it shrank to.
        surface.SetFontSize(12);
        printing::ShrinkFontToFit(surface, text, c.width, 0);
        const double size = surface.FontSize();
        const double widest = surface.TextWidth(QStringLiteral("一行很长很长的文字"));
        if (!c.shrinks) {
            EXPECT_EQ(size, 12);
        } else if (size > 2) {
            EXPECT_LE(widest, c.width);
            // A size one step of 0.1 larger must be too wide, which proves that shrinking stopped
            // at the first size that fits. The size and width were read above because this changes
            // the font.
            surface.SetFontSize(size + 0.1);
            EXPECT_GT(surface.TextWidth(QStringLiteral("一行很长很长的文字")), c.width);
        } else {
            EXPECT_DOUBLE_EQ(size, 2.0);
        }
    }
}

// The rows sit on the edges of the ranges: 99 against 100, 133 against 134, 200 against 201, 299
// against 300. The cell count is the code itself for digit cells, 301 staying 301, but the code
// less 200 from 201 to 299, so 299 gives 99.
TEST(RouteOfDataType, CodesAndTheirLayouts) {
    using printing::BoxRoute;
    const struct {
        qint32 f;
        BoxRoute route;
        qint32 cells;
    } cases[] = {
        {-5, BoxRoute::kWrapped, 0},   {0, BoxRoute::kWrapped, 0},     {1, BoxRoute::kDigitCells, 1},
        {99, BoxRoute::kDigitCells, 99}, {100, BoxRoute::kWrapped, 0}, {109, BoxRoute::kCellText, 6},
        {133, BoxRoute::kWrapped, 0},  {134, BoxRoute::kNothing, 0},   {200, BoxRoute::kNothing, 0},
        {201, BoxRoute::kCellText, 1}, {299, BoxRoute::kCellText, 99}, {300, BoxRoute::kNothing, 0},
        {301, BoxRoute::kDigitCells, 301}, {399, BoxRoute::kDigitCells, 399}, {400, BoxRoute::kNothing, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.f);
        const printing::BoxRouting r = printing::RouteOfDataType(c.f);
        EXPECT_EQ(r.route, c.route);
        EXPECT_EQ(r.cells, c.cells);
    }
}

}  // namespace
