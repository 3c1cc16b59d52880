// `PrintCellText` and `PrintDigitCells`: one character centred in each
// cell of a pre-printed grid, amounts normalised first.
#include "document/open_format.h"
#include "layout_surface.h"

#include "automation/normalize_amount.h"
#include "printing/cell_text.h"
#include "printing/spacing_align.h"
#include "store/num_cut_method.h"
#include "store/program_globals.h"

#include <gtest/gtest.h>

namespace {

using printing_test::LayoutSurface;

constexpr double kCell = 400;  // twips per cell in every case below

// What was printed, as the cell each character is centred in ("_" for a
// blank, "." for an empty cell), from cell firstCell on.
QString CellsOf(const LayoutSurface& layout, double x, int firstCell, int count) {
    QString cells(count, QLatin1Char('.'));
    for (const auto& t : layout.Texts()) {
        const double centre = t.left + layout.Metrics().horizontalAdvance(t.text) / 2.0;
        // With x = 2000, a character whose middle is at 2600 gives 600 / 400 - 0.5 = 1, the second
        // cell; a middle at 1800 gives -1, the cell just left of the box.
        const double at = (centre - x) / kCell - 0.5;  // whole when centred in a cell
        const int cell = int(std::lround(at));
        EXPECT_NEAR(at, cell, 1e-6) << t.text.toStdString() << " is not centred in a cell";
        const int i = cell - firstCell;
        // A character outside the window fails the test and is skipped, since its index would lie
        // outside the string; the rest are still placed.
        if (i < 0 || i >= count) {
            ADD_FAILURE() << t.text.toStdString() << " in cell " << cell;
            continue;
        }
        cells[i] = t.text == QLatin1String(" ") ? QLatin1Char('_') : t.text.at(0);
    }
    return cells;
}

TEST(CellText, OneCharacterCentredInEachCell) {
    // cells is the count of the box; the expected string runs from cell
    // first (negative: left of the box) over count cells.
    struct Row { const char* name; QString text; int cells; qint16 alignment; int first; QString printed; };
    // Padding goes in front only, so cells after the text stay "." while padded ones show "_".
    // Centring a text that is too long halves the excess towards zero: 9 characters in 6 cells
    // give -3 / 2 = -1.5, and the text starts in cell -1, not in -2 as rounding down would have
    // it. The window then covers cells -1 to 7.
    const Row rows[] = {
        {"right pads with blanks", QStringLiteral("12345"), 6, printing::kAlignRight, 0,
         QStringLiteral("_12345")},
        {"centre pads Int(1 / 2) = 0 blanks", QStringLiteral("12345"), 6, printing::kAlignCentre, 0,
         QStringLiteral("12345.")},
        {"left starts in the first cell", QStringLiteral("12345"), 6, printing::kAlignLeft, 0,
         QStringLiteral("12345.")},
        {"centre pads Int(3 / 2) = 1 blank", QStringLiteral("123"), 6, printing::kAlignCentre, 0,
         QStringLiteral("_123..")},
        {"right, too long: starts left of the box", QStringLiteral("1234567"), 6,
         printing::kAlignRight, -1, QStringLiteral("1234567")},
        {"centre, too long by 3: one cell to the left", QStringLiteral("123456789"), 6,
         printing::kAlignCentre, -1, QStringLiteral("123456789")},
        {"left, too long: runs on past the box", QStringLiteral("1234567"), 6, printing::kAlignLeft,
         0, QStringLiteral("1234567")},
        {"postcode in six cells", QStringLiteral("100080"), 6, printing::kAlignRight, 0,
         QStringLiteral("100080")},
        {"full-width characters too", QStringLiteral("贰零贰陆"), 4, printing::kAlignLeft, 0,
         QStringLiteral("贰零贰陆")},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        LayoutSurface layout;
        const double x = 2000, y = 777;
        ASSERT_TRUE(printing::PrintCellText(*layout.surface, r.text, x, y, kCell * r.cells, r.cells,
                                            r.alignment));
        EXPECT_EQ(CellsOf(layout, x, r.first, int(r.printed.size())), r.printed);
        for (const auto& t : layout.Texts()) EXPECT_NEAR(t.top, y, 0.01);
    }
}

TEST(CellText, NoCellsPrintNothing) {
    LayoutSurface layout;
    // A count of zero leaves no cell width to work out, as 1000 / 0 has no usable result; printing
    // nothing still counts as success.
    EXPECT_TRUE(printing::PrintCellText(*layout.surface, QStringLiteral("12"), 0, 0, 1000, 0, 0));
    EXPECT_TRUE(layout.Texts().empty());
}

class DigitCells : public ::testing::Test {
protected:
    void SetUp() override {
        document::Open().SetCurrencyChr(QStringLiteral("￥"));
        store::NumCutMethod = 0;
    }
    // The results depend on two program-wide settings, the currency sign and the cut method.
    // Running SetUp again returns both to the values above, not to what they were before the test,
    // so that a sign or method set by one test does not reach the next.
    void TearDown() override { SetUp(); }
};

TEST_F(DigitCells, AmountsGoRightAlignedIntoTheirCells) {
    struct Row { QString text; qint32 code; QString cells; };
    // Codes above 300 leave out the sign: 311 fills 11 cells, 305 fills 5. The amount is taken to
    // two decimals and loses its point, so 1234.5 becomes 123450; with the sign that is 7
    // characters, and 4 spaces make up the 11. Too few cells cut from the left: 3 cells keep 456,
    // and 9 digits in 9 cells leave no room for the sign. Unreadable text counts as zero, while
    // empty text stays empty and is not padded.
    const Row rows[] = {
        {QStringLiteral("1234.5"), 11, QStringLiteral("    ￥123450")},
        {QStringLiteral("1234.5"), 311, QStringLiteral("     123450")},
        {QStringLiteral("12"), 305, QStringLiteral(" 1200")},
        {QStringLiteral("1234.56"), 3, QStringLiteral("456")},
        {QStringLiteral("0.5"), 6, QStringLiteral("  ￥050")},
        {QStringLiteral("1234567.891"), 9, QStringLiteral("123456789")},
        {QStringLiteral("￥9,876.5"), 8, QStringLiteral(" ￥987650")},
        {QStringLiteral("abc"), 5, QStringLiteral(" ￥000")},
        {QString(), 11, QString()},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.text.toStdString() + " / " + std::to_string(r.code));
        EXPECT_EQ(printing::DigitCellsText(r.text, r.code), r.cells);
    }
}

TEST_F(DigitCells, RoundedByTheProgramsCutMethodAndSymbol) {
    store::NumCutMethod = 1;
    document::Open().SetCurrencyChr(QStringLiteral("$"));
    EXPECT_EQ(printing::DigitCellsText(QStringLiteral("2.345"), 6), QStringLiteral("  $235"));
    EXPECT_EQ(printing::DigitCellsText(QStringLiteral("2.345"), 306), QStringLiteral("   235"));
}

TEST_F(DigitCells, SymbolFallsIntoItsCellAndFenIntoTheLast) {
    LayoutSurface layout;
    const double x = 1500;
    ASSERT_TRUE(printing::PrintDigitCells(*layout.surface, QStringLiteral("1234.5"), x, 300,
                                          kCell * 11, 11));
    EXPECT_EQ(CellsOf(layout, x, 0, 11), QStringLiteral("____￥123450"));

    LayoutSurface plain;
    // The width covers 5 cells, so the 300 in the code has to come off before the width is
    // divided; steps of 2000 / 305 would miss the middles of the cells.
    ASSERT_TRUE(printing::PrintDigitCells(*plain.surface, QStringLiteral("12"), x, 300, kCell * 5, 305));
    EXPECT_EQ(CellsOf(plain, x, 0, 5), QStringLiteral("_1200"));

    LayoutSurface empty;
    ASSERT_TRUE(printing::PrintDigitCells(*empty.surface, QString(), x, 300, kCell * 5, 5));
    EXPECT_TRUE(empty.Texts().empty());
}

}  // namespace
