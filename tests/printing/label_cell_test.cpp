// One label drawn into a sheet cell, on paper (the PDF printer) and in the
// preview (the same drawing in twips, here onto a PDF page so that the
// words can be read back): where each box lands in a stretched cell, what
// each box shows for a record, line breaks, wrapping, pictures and symbols.
#include "pdf_judge.h"

#include "boxes/box_param_columns.h"
#include "platform/grid/grid_model.h"
#include "platform/printing/print_job.h"
#include "platform/printing/printer_list.h"
#include "platform/runtime/vb_runtime.h"
#include "printing/label_box_text.h"
#include "printing/label_cell.h"
#include "printing/label_text.h"
#include "store/program_globals.h"
#include "symbols/barcode_standard.h"
#include "support/case_name.h"

#include <QImage>
#include <QPageSize>
#include <QPdfWriter>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

using printing::LabelBox;
using printing::LabelTemplate;
using printing_test::PdfWord;

constexpr double kTpm = platform::kTwipsPerMm;
constexpr double kTolerance = 0.1 * kTpm;  // 0.1 mm
const QString kFont = QStringLiteral("Noto Sans CJK SC");

// A format laid out for 180 × 50 mm, stretched into a 102.5 × 72.5 mm cell
// whose corner is at (20, 30) mm on the page.
constexpr double kBillW = 180, kBillH = 50;
const QRectF kCellMm(20, 30, 102.5, 72.5);
constexpr double kSx = 102.5 / 180, kSy = 72.5 / 50;
// The preview's reduction in these tests: font sizes are halved.
constexpr double kReduction = 2;

enum Surface : unsigned { kPaper = 1, kPreview = 2, kBoth = 3 };

struct BoxDraft {
    int kind = 0;
    qint32 index = 1;  // `BoxIndex`
    double x = 0, y = 0, w = 60, h = 10;
    QString own;       // text, `LinkItem` or a label's caption
    double size = 12;  // column 12
};

struct ColumnDraft {
    qint32 index;
    double width;  // twips; 50 or less: no record fills it
    QStringList cells;
};

// A word expected at the cell corner + (sx, sy) × (x, y) mm, line rows
// further down.
struct WordDraft {
    QString text;
    double x, y;
    int line = 0;
};

LabelBox MakeBox(const BoxDraft& d) {
    LabelBox box;
    box.bill.kind = d.kind;
    for (int col = 0; col < boxes::kBoxParamCols; ++col) box.bill.cells << QString();
    QStringList& cells = box.bill.cells;
    cells[boxes::kColX] = platform::NumText(d.x);
    cells[boxes::kColY] = platform::NumText(d.y);
    cells[boxes::kColW] = platform::NumText(d.w);
    cells[boxes::kColH] = platform::NumText(d.h);
    cells[boxes::kColFName] = kFont;
    cells[boxes::kColFSize] = platform::NumText(d.size);
    cells[boxes::kColCash] = QStringLiteral("1");  // a line's style 0, a text box's type 1
    cells[boxes::kColLBL] = d.kind == 4 ? d.own : QStringLiteral("名称");
    box.bill.content = d.own;
    box.boxIndex = d.index;
    return box;
}

LabelTemplate MakeTemplate(const std::vector<BoxDraft>& drafts, int standard) {
    LabelTemplate format;
    format.widthMm = kBillW;
    format.heightMm = kBillH;
    format.barcodeStandard = standard;
    for (const BoxDraft& d : drafts) format.boxes.push_back(MakeBox(d));
    return format;
}

// The batch as the readers lay it out: row 0 the `BoxIndex`, row 1 the
// captions, records from row 2.
void FillBatch(platform::GridModel& grid, const std::vector<ColumnDraft>& columns, int records) {
    grid.SetCols(int(columns.size()) + 1);
    grid.SetRows(2 + records);
    grid.SetFixedRows(2);
    grid.SetFixedCols(1);
    for (int c = 0; c < int(columns.size()); ++c) {
        grid.SetTextMatrix(0, c + 1, QString::number(columns[c].index));
        grid.SetColWidth(c + 1, columns[c].width);
        for (int r = 0; r < records; ++r) grid.SetTextMatrix(2 + r, c + 1, columns[c].cells.value(r));
    }
}

const PdfWord* WordAt(const std::vector<PdfWord>& words, double left, double top) {
    for (const PdfWord& w : words)
        if (std::abs(w.left - left) < kTolerance && std::abs(w.top - top) < kTolerance) return &w;
    return nullptr;
}

// The text printed on one row from (left, top): the extractor splits a row
// into words where the glyph runs change (letters, digits), so the words
// that follow each other without a gap are joined again. None when no
// word starts there.
std::optional<PdfWord> RowAt(const std::vector<PdfWord>& words, double left, double top) {
    const PdfWord* first = WordAt(words, left, top);
    if (first == nullptr) return std::nullopt;
    PdfWord row = *first;
    for (bool grown = true; grown;) {
        grown = false;
        for (const PdfWord& w : words)
            if (std::abs(w.top - top) < kTolerance && std::abs(w.left - row.right) < 0.5 * kTpm) {
                row.text += w.text;
                row.right = w.right;
                grown = true;
            }
    }
    return row;
}

// All rows of the page, top to bottom.
std::vector<PdfWord> Rows(const std::vector<PdfWord>& words) {
    std::vector<PdfWord> rows;
    for (const PdfWord& w : words) {
        bool continues = false;
        for (const PdfWord& other : words)
            if (&other != &w && std::abs(other.top - w.top) < kTolerance &&
                std::abs(other.right - w.left) < 0.5 * kTpm)
                continues = true;
        if (!continues) rows.push_back(*RowAt(words, w.left, w.top));
    }
    std::sort(rows.begin(), rows.end(), [](const PdfWord& a, const PdfWord& b) { return a.top < b.top; });
    return rows;
}

bool HasWord(const std::vector<PdfWord>& words, const QString& text) {
    for (const PdfWord& w : words)
        if (w.text.contains(text)) return true;
    return false;
}

// The height of one text row at size points: the line height the label's
// rows keep.
double LineHeightTwips(double size) {
    QImage image(10, 10, QImage::Format_RGB32);
    platform::DrawingSurface surface(image);
    surface.SetFontName(kFont);
    surface.SetFontSize(size);
    return printing::LabelLineHeight(surface);
}

// The text objects a PDF's pages hold, off the page too (the extractor
// reads only what lies on it): Qt writes one per row of characters.
int PdfTextObjects(const QString& pdf) {
    static const char* script = R"py(
import re, sys, zlib
data = open(sys.argv[1], 'rb').read()
count = 0
for m in re.finditer(rb'stream\r?\n', data):
    end = data.find(b'endstream', m.end())
    try:
        text = zlib.decompress(data[m.end():end])
    except Exception:
        continue
    count += len(re.findall(rb'(?<![A-Za-z])BT(?![A-Za-z])', text))
print(count)
)py";
    const QString out = printing_test::RunTool(QStringLiteral("python3"),
                                               {QStringLiteral("-c"), QString::fromLatin1(script), pdf});
    return out.trimmed().isEmpty() ? -1 : out.trimmed().toInt();
}

class LabelCellDraw : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* tool : {"pdftotext", "pdftoppm", "zbarimg"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(tool)).isEmpty())
                GTEST_SKIP() << tool << " is not installed";
        ASSERT_TRUE(dir_.isValid());
        platform::SetPdfFolder(dir_.path());
        store::CrlfChr = QStringLiteral("//");
    }
    void TearDown() override { platform::SetPdfFolder(QString()); }

    // One label of grid row row, on paper through the PDF printer.
    QString Print(const LabelTemplate& format, const printing::LabelOptions& options,
                  const platform::GridModel& batch, int row, QRectF cell = kCellMm,
                  double sheetWidthMm = 210) {
        platform::PrintJob job(platform::PdfPrinterName());
        platform::DrawingSurface* surface = job.Surface();
        EXPECT_NE(surface, nullptr) << job.LastError().toStdString();
        if (surface == nullptr) return QString();
        const double f = (sheetWidthMm / 2) / format.widthMm;
        printing::PrintLabelCell(*surface, job.DeviceName(), format, options, batch, cell, row,
                                 sheetWidthMm, f);
        surface->SetScaleMode(platform::kScaleTwips);
        printableHeight_ = surface->ScaleHeight();
        dpi_ = surface->DpiY();
        EXPECT_TRUE(job.EndDoc()) << job.LastError().toStdString();
        return job.OutputFile();
    }

    // The same label as the preview draws it, in twips, onto an A4 PDF.
    QString Preview(const LabelTemplate& format, const printing::LabelOptions& options,
                    const platform::GridModel& batch, int row) {
        const QString file = dir_.filePath(QStringLiteral("preview%1.pdf").arg(++previews_));
        QPdfWriter writer(file);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(0, 0, 0, 0));
        writer.setResolution(600);
        platform::DrawingSurface surface(writer);
        const QRectF cell(kCellMm.x() * kTpm, kCellMm.y() * kTpm, kCellMm.width() * kTpm,
                          kCellMm.height() * kTpm);
        printing::DrawLabelCell(surface, format, options, batch, cell, row, kReduction);
        dpi_ = surface.DpiY();
        EXPECT_TRUE(surface.End());
        return file;
    }

    QString Draw(Surface surface, const LabelTemplate& format, const platform::GridModel& batch,
                 int row) {
        return surface == kPaper ? Print(format, {}, batch, row) : Preview(format, {}, batch, row);
    }

    // The page at dpi, as pixels.
    // With a crop (pixels), only that part, its corner at (0, 0).
    QImage Render(const QString& pdf, int dpi, QRect crop = QRect()) {
        const QString stem = dir_.filePath(QStringLiteral("render%1").arg(++renders_));
        QStringList args{QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-f"), QStringLiteral("1"),
                         QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-png"),
                         QStringLiteral("-singlefile")};
        if (!crop.isNull())
            args << QStringLiteral("-x") << QString::number(crop.x()) << QStringLiteral("-y")
                 << QString::number(crop.y()) << QStringLiteral("-W") << QString::number(crop.width())
                 << QStringLiteral("-H") << QString::number(crop.height());
        printing_test::RunTool(QStringLiteral("pdftoppm"), args << pdf << stem);
        return QImage(stem + QStringLiteral(".png"));
    }

    QTemporaryDir dir_;
    double printableHeight_ = 0;  // of the last job, twips
    double dpi_ = 0;              // of the last surface drawn on
    int previews_ = 0;
    int renders_ = 0;
};

struct TextCase {
    const char* name;
    unsigned surfaces;
    std::vector<BoxDraft> boxes;
    std::vector<ColumnDraft> columns;
    int records;
    std::vector<WordDraft> present;
    std::vector<QString> absent;
};

TEST_F(LabelCellDraw, TextOfEachBoxLandsStretchedIntoTheCell) {
    const QStringList twoRecords{QStringLiteral("REC1"), QStringLiteral("REC2")};
    const TextCase cases[] = {
        {"the format stretched to the cell: 102.5/180 across, 72.5/50 down", kBoth,
         {{0, 1, 90, 20, 60, 10, QStringLiteral("OWN1")}, {4, 4001, 10, 40, 60, 8, QStringLiteral("LBL9")}},
         {{1, 900, twoRecords}}, 2,
         {{QStringLiteral("REC1"), 90, 20}, {QStringLiteral("LBL9"), 10, 40}}, {QStringLiteral("OWN1")}},
        {"a column no record fills: the box's own text; a column some fill: nothing", kBoth,
         {{0, 1, 10, 5, 60, 10, QStringLiteral("OWN5")}, {0, 2, 10, 25, 60, 10, QStringLiteral("OWN6")}},
         {{1, 50, {}}, {2, 900, {QString(), QStringLiteral("REC2")}}}, 2,
         {{QStringLiteral("OWN5"), 10, 5}}, {QStringLiteral("OWN6"), QStringLiteral("REC2")}},
        {"no records: the own texts, but not of a box without a column", kBoth,
         {{0, 1, 10, 5, 60, 10, QStringLiteral("OWN7")}, {0, 2, 10, 25, 60, 10, QStringLiteral("NOCOL")}},
         {{1, 900, {}}}, 0,
         {{QStringLiteral("OWN7"), 10, 5}}, {QStringLiteral("NOCOL")}},
        {"the line-break marker in a record breaks on both surfaces", kBoth,
         {{0, 1, 10, 5, 100, 10, QString()}},
         {{1, 900, {QStringLiteral("AB12//CD34")}}}, 1,
         {{QStringLiteral("AB12"), 10, 5}, {QStringLiteral("CD34"), 10, 5, 1}}, {QStringLiteral("//")}},
        {"a label's marker breaks in the preview", kPreview,
         {{4, 4001, 10, 5, 100, 10, QStringLiteral("LA12//LB34")}}, {}, 0,
         {{QStringLiteral("LA12"), 10, 5}, {QStringLiteral("LB34"), 10, 5, 1}}, {QStringLiteral("//")}},
        {"a label's marker stays on paper", kPaper,
         {{4, 4001, 10, 5, 100, 10, QStringLiteral("LA12//LB34")}}, {}, 0,
         {{QStringLiteral("LA12//LB34"), 10, 5}}, {}},
        {"a check box ticked by \"0\", left blank by blanks", kBoth,
         {{1, 1001, 10, 5, 10, 10, QString()}, {1, 1002, 10, 30, 10, 10, QString()}},
         {{1001, 900, {QStringLiteral("0")}}, {1002, 900, {QStringLiteral("   ")}}}, 1,
         {{QStringLiteral("√"), 10, 5}}, {}},
    };
    for (const TextCase& c : cases) {
        for (Surface surface : {kPaper, kPreview}) {
            if (!(c.surfaces & surface)) continue;
            SCOPED_TRACE(std::string(c.name) + (surface == kPaper ? " (paper)" : " (preview)"));
            const double size = surface == kPaper ? 12 : 12 / kReduction;
            platform::GridModel batch;
            FillBatch(batch, c.columns, c.records);
            const auto words = printing_test::ReadPdfWords(
                Draw(surface, MakeTemplate(c.boxes, symbols::kQrCode), batch, 2));
            for (const WordDraft& w : c.present) {
                const double left = (kCellMm.x() + kSx * w.x) * kTpm;
                const double top = (kCellMm.y() + kSy * w.y) * kTpm + w.line * LineHeightTwips(size);
                const std::optional<PdfWord> found = RowAt(words, left, top);
                ASSERT_TRUE(found) << w.text.toStdString() << " at " << left << ", " << top;
                EXPECT_EQ(found->text, w.text);
            }
            for (const QString& text : c.absent) EXPECT_FALSE(HasWord(Rows(words), text)) << text.toStdString();
            // Nothing else on the page: the blank check box printed nothing.
            EXPECT_EQ(Rows(words).size(), c.present.size());
        }
    }
}

// The cell sits low on the page so that the text runs off the paper.
TEST_F(LabelCellDraw, LongTextWrapsByCharacterAndStopsAtThePrintableHeight) {
    const QString text = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789").repeated(4);
    platform::GridModel batch;
    FillBatch(batch, {{1, 900, {text}}}, 1);
    const LabelTemplate format = MakeTemplate({{0, 1, 10, 5, 40, 10, QString()}}, symbols::kQrCode);
    const QRectF cell(20, 270, kCellMm.width(), kCellMm.height());
    const QString pdf = Print(format, {}, batch, 2, cell);
    const std::vector<PdfWord> words = Rows(printing_test::ReadPdfWords(pdf));
    const double left = (cell.x() + kSx * 10) * kTpm;
    const double top = (cell.y() + kSy * 5) * kTpm;
    const double maxW = kSx * 40 * kTpm;
    const double lineHeight = LineHeightTwips(12);
    ASSERT_EQ(printing_test::PdfPages(pdf), 1);
    ASSERT_GT(printableHeight_, 0);
    const double pageHeight = printableHeight_;  // twips
    QString printed;
    int rows = 0;
    for (const PdfWord& w : words) {
        SCOPED_TRACE(w.text.toStdString());
        EXPECT_NEAR(w.left, left, kTolerance);
        EXPECT_NEAR(w.top, top + rows * lineHeight, kTolerance);
        EXPECT_LE(w.right - w.left, maxW + kTolerance);
        EXPECT_GT(w.right - w.left, maxW - 3 * kTpm) << "a row takes all that fits";
        printed += w.text;
        ++rows;
    }
    // Rows whose top lies on the paper are printed, the last one only in
    // part (the extractor sees the whole ones); the rest are left out.
    const int onPaper = int(std::ceil((pageHeight - top) / lineHeight));
    EXPECT_EQ(PdfTextObjects(pdf), onPaper);
    EXPECT_EQ(rows, onPaper - 1);
    EXPECT_TRUE(text.startsWith(printed)) << printed.toStdString();
    EXPECT_LT(printed.size(), text.size());
}

TEST_F(LabelCellDraw, CentredFeedMovesTheSheetToTheMiddleOfThePaperPath) {
    const struct {
        const char* name;
        bool centred, landscape;
        double sheetWidth, shiftMm;
    } cases[] = {
        {"centred, 190 mm sheet: 10 mm to the right", true, false, 190, 10},
        {"centred, full width: nothing", true, false, 210, 0},
        {"centred but sideways: nothing", true, true, 190, 0},
        {"not centred: nothing", false, false, 190, 0},
    };
    platform::GridModel batch;
    FillBatch(batch, {{1, 900, {QStringLiteral("REC1")}}}, 1);
    const LabelTemplate format = MakeTemplate({{0, 1, 30, 10, 60, 10, QString()}}, symbols::kQrCode);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        printing::LabelOptions options;
        options.centredFeed = c.centred;
        options.landscape = c.landscape;
        const auto words =
            printing_test::ReadPdfWords(Print(format, options, batch, 2, kCellMm, c.sheetWidth));
        const double left = (kCellMm.x() + c.shiftMm + kSx * 30) * kTpm;
        EXPECT_NE(WordAt(words, left, (kCellMm.y() + kSy * 10) * kTpm), nullptr);
    }
}

// Picture boxes: a file, a missing file, the record's symbol, the box's own.
// The surfaces every label is drawn on, named for a row's name.
const char* SurfaceName(Surface surface) { return surface == kPaper ? "Paper" : "Preview"; }

// A picture box's contents: its own and its record's cell. "red.jpg" and
// "missing.JPG" stand for files of the test's folder, the first a red
// picture, the second none.
struct PictureContents {
    const char* name;
    const char* own;
    const char* cell;
    std::optional<QString> symbol;  // what zbarimg reads; none: no symbol
    bool inked;                     // anything drawn in the box
};

const PictureContents kPictureContents[] = {
    {"TheRecordsFile", "", "red.jpg", std::nullopt, true},
    {"AMissingFileDrawsNothing", "red.jpg", "missing.JPG", std::nullopt, false},
    {"TheRecordsTextAsASymbol", "OWNQR1", "RECQR2", QStringLiteral("QR-Code:RECQR2"), true},
    {"AnEmptyCellTheBoxsOwnSymbol", "OWNQR3", "", QStringLiteral("QR-Code:OWNQR3"), true},
    {"AnEmptyCellTheBoxsOwnFile", "red.jpg", "", std::nullopt, true},
};

class PictureBoxDraw : public LabelCellDraw,
                       public testing::WithParamInterface<std::tuple<Surface, PictureContents>> {};

TEST_P(PictureBoxDraw, DrawsFileOrSymbol) {
    const auto& [surface, c] = GetParam();
    const QString red = dir_.filePath(QStringLiteral("red.jpg"));
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(red, "JPG"));
    const auto contents = [this](const char* text) {
        const QString t = QString::fromUtf8(text);
        return t.endsWith(QStringLiteral(".jpg"), Qt::CaseInsensitive) ? dir_.filePath(t) : t;
    };
    // A square of 36 × 36 mm on paper: 63.2 × 24.8 mm of the bill.
    const BoxDraft box{2, 2001, 40, 10, 36 / kSx, 36 / kSy, QString()};
    BoxDraft draft = box;
    draft.own = contents(c.own);
    platform::GridModel batch;
    FillBatch(batch, {{2001, 900, {contents(c.cell)}}}, 1);
    const QString pdf = Draw(surface, MakeTemplate({draft}, symbols::kQrCode), batch, 2);
    const QImage page = Render(pdf, 100);
    ASSERT_FALSE(page.isNull());
    const double px = 100 / 25.4;  // pixels per mm
    const QRect inside(int((kCellMm.x() + kSx * box.x + 2) * px),
                       int((kCellMm.y() + kSy * box.y + 2) * px), int(32 * px), int(32 * px));
    int dark = 0, redPixels = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor p = page.pixelColor(x, y);
            if (p.lightness() < 200) ++dark;
            if (p.red() > 200 && p.green() < 80 && p.blue() < 80) ++redPixels;
        }
    EXPECT_EQ(dark > 0, c.inked);
    if (c.symbol) {
        const QStringList read = printing_test::DecodeSymbols(pdf, dir_.path());
        EXPECT_EQ(read, QStringList{*c.symbol});
    } else if (c.inked) {
        EXPECT_GT(redPixels, inside.width() * inside.height() * 9 / 10) << "the picture fills the box";
    }
}

INSTANTIATE_TEST_SUITE_P(Contents, PictureBoxDraw,
                         testing::Combine(testing::Values(kPaper, kPreview), testing::ValuesIn(kPictureContents)),
                         [](const testing::TestParamInfo<std::tuple<Surface, PictureContents>>& info) {
                             return std::string(std::get<1>(info.param).name) + "_" +
                                    SurfaceName(std::get<0>(info.param));
                         });

// "连同背景图打印": the format's background picture fills the whole cell,
// under the boxes.
TEST_F(LabelCellDraw, BackgroundFillsTheCellWhenAskedFor) {
    platform::GridModel batch;
    FillBatch(batch, {}, 0);
    LabelTemplate format = MakeTemplate({}, symbols::kQrCode);
    format.background = QImage(30, 20, QImage::Format_RGB32);
    format.background.fill(Qt::blue);
    for (Surface surface : {kPaper, kPreview}) {
        for (bool on : {false, true}) {
            SCOPED_TRACE(std::string(on ? "on" : "off") + (surface == kPaper ? " (paper)" : " (preview)"));
            printing::LabelOptions options;
            options.background = on;
            const QString pdf = surface == kPaper ? Print(format, options, batch, 2)
                                                  : Preview(format, options, batch, 2);
            const QImage page = Render(pdf, 50);
            ASSERT_FALSE(page.isNull());
            const double px = 50 / 25.4;
            const auto blueAt = [&](double xMm, double yMm) {
                const QColor p = page.pixelColor(int(xMm * px), int(yMm * px));
                return p.blue() > 200 && p.red() < 80;
            };
            const QRectF inner = kCellMm.adjusted(1, 1, -1, -1);
            const QRectF outer = kCellMm.adjusted(-1, -1, 1, 1);
            EXPECT_EQ(blueAt(inner.left(), inner.top()), on);
            EXPECT_EQ(blueAt(inner.right(), inner.bottom()), on);
            EXPECT_FALSE(blueAt(outer.left(), outer.top()));
            EXPECT_FALSE(blueAt(outer.right(), outer.bottom()));
        }
    }
}

// A line's ends stretch with the cell and its width is column 12 scaled to
// the cell: pixels of the preview, eight printer pixels to a screen pixel on
// paper; the colour is column 10's.
TEST_F(LabelCellDraw, LinesScaleTheirWidthToTheCell) {
    const double ratio = 102.5 / 180;
    const struct {
        Surface surface;
        double size;
        int devicePixels;
    } cases[] = {
        {kPaper, 10, platform::CInt(10 * ratio * 8)},   // 45.6: 46
        {kPaper, 4, platform::CInt(4 * ratio * 8)},     // 18.2: 18
        {kPreview, 10, platform::CInt(10 * ratio)},     // 5.7: 6
        {kPreview, 0.5, 1},                             // 0.28: never thinner than a pixel
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.size) + (c.surface == kPaper ? " (paper)" : " (preview)"));
        platform::GridModel batch;
        FillBatch(batch, {}, 0);
        LabelTemplate format = MakeTemplate({{3, 3001, 20, 25, 160, 25, QString(), c.size}}, symbols::kQrCode);
        format.boxes[0].bill.color = 0x0000FF;  // &HBBGGRR: red
        const QString pdf = Draw(c.surface, format, batch, 2);
        const int renderDpi = 1200;
        const double px = renderDpi / 25.4;
        // The band of the cell the line runs in, 10 mm high.
        const QPoint corner(int(kCellMm.x() * px), int((kCellMm.y() + kSy * 25 - 5) * px));
        const QImage page = Render(pdf, renderDpi, QRect(corner, QSize(int(kCellMm.width() * px), int(10 * px))));
        ASSERT_FALSE(page.isNull());
        const auto redAt = [&](double xMm, double yMm) {
            const QColor p = page.pixelColor(int(xMm * px) - corner.x(), int(yMm * px) - corner.y());
            return p.red() > 200 && p.green() < 100 && p.blue() < 100;
        };
        const double y = kCellMm.y() + kSy * 25;
        // The ends: 20 and 160 mm of the bill across.
        EXPECT_TRUE(redAt(kCellMm.x() + kSx * 21, y));
        EXPECT_TRUE(redAt(kCellMm.x() + kSx * 159, y));
        EXPECT_FALSE(redAt(kCellMm.x() + kSx * 19, y));
        EXPECT_FALSE(redAt(kCellMm.x() + kSx * 161, y));
        int thickness = 0;
        for (int row = 0; row < page.height(); ++row)
            thickness += redAt(kCellMm.x() + kSx * 100, corner.y() / px + row / px) ? 1 : 0;
        const double expected = c.devicePixels / dpi_ * renderDpi;
        EXPECT_NEAR(thickness, expected, 1.5) << "device " << dpi_ << " dpi";
    }
}

// Code 39 shows its text under the bars from 2.5 pt on; at 2 pt or less
// the bars take the whole height and no text prints.
// Column 12 of a symbol box: its caption's font size, 2 for none.
struct CaptionSize {
    double size;
    bool caption;
};

class SymbolCaption : public LabelCellDraw, public testing::WithParamInterface<std::tuple<Surface, CaptionSize>> {};

TEST_P(SymbolCaption, FollowsColumnTwelve) {
    const auto& [surface, c] = GetParam();
    platform::GridModel batch;
    FillBatch(batch, {{2001, 900, {QStringLiteral("ABCXYZ")}}}, 1);
    BoxDraft draft{2, 2001, 10, 10, 160, 30, QString(), c.size};
    const QString pdf = Draw(surface, MakeTemplate({draft}, symbols::kCode39), batch, 2);
    // The caption goes character by character under the bars.
    const auto words = printing_test::ReadPdfWords(pdf);
    EXPECT_EQ(HasWord(words, QStringLiteral("X")), c.caption);
    if (!c.caption) {
        EXPECT_TRUE(words.empty());
    }
    EXPECT_EQ(printing_test::DecodeSymbols(pdf, dir_.path()),
              QStringList{QStringLiteral("CODE-39:ABCXYZ")});
}

INSTANTIATE_TEST_SUITE_P(Sizes, SymbolCaption,
                         testing::Combine(testing::Values(kPaper, kPreview),
                                          testing::Values(CaptionSize{2, false}, CaptionSize{12, true})),
                         [](const testing::TestParamInfo<std::tuple<Surface, CaptionSize>>& info) {
                             return testsupport::CaseName("size", std::get<1>(info.param).size) + "_" +
                                    SurfaceName(std::get<0>(info.param));
                         });

// The content table on its own, for what the drawing cannot tell apart.
TEST(LabelBoxText, ResolvesEachKindFromTheRecordOrTheBox) {
    platform::GridModel batch;
    // Column 1 feeds text box 1, column 2 again box 1 (only the first counts),
    // column 3 check box 1001, column 4 picture box 2001, column 5 "1.5".
    batch.SetCols(6);
    batch.SetRows(3);
    batch.SetFixedRows(2);
    batch.SetFixedCols(1);
    const QStringList index{QString(), QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1001"),
                            QStringLiteral("2001"), QStringLiteral("1.5")};
    const QStringList record{QString(), QStringLiteral("甲//乙"), QStringLiteral("second"),
                             QStringLiteral(" x "), QString(), QStringLiteral("never")};
    for (int c = 1; c < 6; ++c) {
        batch.SetTextMatrix(0, c, index[c]);
        batch.SetTextMatrix(2, c, record[c]);
        batch.SetColWidth(c, 900);
    }
    store::CrlfChr = QStringLiteral("//");
    const printing::LabelColumns columns(batch);
    EXPECT_EQ(columns.ColumnOf(1), 1);
    EXPECT_EQ(columns.ColumnOf(1001), 3);
    EXPECT_EQ(columns.ColumnOf(3), -1);
    const struct {
        const char* name;
        int kind;
        qint32 boxIndex;
        QString own;
        int row;
        QString expected;
    } cases[] = {
        {"text: the record, marker as CR LF", 0, 1, QStringLiteral("own"), 2, QStringLiteral("甲\r\n乙")},
        {"text: past the records (a filled column)", 0, 1, QStringLiteral("own"), 3, QString()},
        {"text: no column", 0, 7, QStringLiteral("own"), 2, QString()},
        {"check: any text ticks", 1, 1001, QString(), 2, QStringLiteral("√")},
        {"check: no column", 1, 1002, QStringLiteral("√"), 2, QString()},
        {"picture: empty cell, own link", 2, 2001, QStringLiteral("LINK"), 2, QStringLiteral("LINK")},
        {"picture: no column, own link", 2, 2002, QStringLiteral("LINK"), 2, QStringLiteral("LINK")},
        {"label: column 2 whatever the grid", 4, 1, QStringLiteral("题//目"), 2, QStringLiteral("题//目")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        LabelBox box = MakeBox({c.kind, c.boxIndex, 0, 0, 10, 10, c.own});
        EXPECT_EQ(printing::LabelBoxText(box, box.bill.content, batch, c.row, columns.ColumnOf(c.boxIndex)),
                  c.expected);
    }
}

}  // namespace
