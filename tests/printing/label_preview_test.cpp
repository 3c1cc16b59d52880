// The label sheet's preview picture: cleared to white, dotted light grey
// separators between the cells at running sums of the cell size, never the
// sheet's outer edges, and nothing of the labels for a batch without rows.
// Judged by the picture's pixels.
#include "printing/label_preview.h"

#include "platform/grid/grid_model.h"

#include <QColor>
#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace {

using printing::LabelCounts;
using printing::LabelPreviewPage;

const QRgb kGrey = qRgb(0xAA, 0xAA, 0xAA);
const QRgb kWhite = qRgb(0xFF, 0xFF, 0xFF);
constexpr double kTwipsPerPixel = 15;  // the preview's 96 pixels an inch

// A picture as the main window makes it: 96 dpi, so a twip is 1/15 pixel.
QImage PreviewImage(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    image.setDotsPerMeterX(qRound(96 / 0.0254));
    image.setDotsPerMeterY(qRound(96 / 0.0254));
    image.fill(Qt::black);  // whatever was shown before must go
    return image;
}

QImage DrawSheet(int width, int height, LabelCounts counts, bool separators) {
    QImage image = PreviewImage(width, height);
    platform::GridModel batch;  // headers only: no label is drawn
    batch.SetRows(1);
    batch.SetFixedRows(1);
    LabelPreviewPage sheet;
    sheet.size = QSizeF(width * kTwipsPerPixel, height * kTwipsPerPixel);
    sheet.counts = counts;
    sheet.separators = separators;
    {
        platform::DrawingSurface surface(image);
        printing::DrawLabelSheet(surface, sheet, {}, {}, batch);
    }
    return image;
}

// The columns (or rows) where at least a quarter of the pixels are the grey.
std::set<int> GreyColumns(const QImage& image) {
    std::set<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        int grey = 0;
        for (int y = 0; y < image.height(); ++y)
            grey += image.pixel(x, y) == kGrey;
        if (grey * 4 >= image.height())
            columns.insert(x);
    }
    return columns;
}
std::set<int> GreyRows(const QImage& image) {
    std::set<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        int grey = 0;
        for (int x = 0; x < image.width(); ++x)
            grey += image.pixel(x, y) == kGrey;
        if (grey * 4 >= image.width())
            rows.insert(y);
    }
    return rows;
}

// Each expected line position (pixels) finds one drawn line within a pixel,
// and no line is drawn elsewhere.
void ExpectLinesAt(const std::set<int>& drawn, const std::vector<double>& expected) {
    EXPECT_EQ(drawn.size(), expected.size());
    for (double at : expected) {
        const bool found = drawn.count(int(std::floor(at))) || drawn.count(int(std::ceil(at)));
        EXPECT_TRUE(found) << "no line near pixel " << at;
    }
}

TEST(LabelPreview, SeparatorsLieBetweenTheCellsOnly) {
    const struct {
        const char* name;
        int width, height;
        LabelCounts counts;
        bool separators;
        std::vector<double> columns, rows;  // in pixels
    } cases[] = {
        {"2 x 4", 400, 600, {2, 4}, true, {200}, {150, 300, 450}},
        {"3 x 3, cells of a third pixel", 301, 301, {3, 3}, true, {301 / 3.0, 602 / 3.0}, {301 / 3.0, 602 / 3.0}},
        {"1 x 1 draws no line", 300, 300, {1, 1}, true, {}, {}},
        {"2 across 1 down", 300, 200, {2, 1}, true, {150}, {}},
        {"separators off", 400, 600, {2, 4}, false, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QImage image = DrawSheet(c.width, c.height, c.counts, c.separators);
        ExpectLinesAt(GreyColumns(image), c.columns);
        ExpectLinesAt(GreyRows(image), c.rows);
        // Everything else is the cleared white: no outer edge, nothing left over.
        int other = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                other += image.pixel(x, y) != kWhite && image.pixel(x, y) != kGrey;
        EXPECT_EQ(other, 0);
        for (int edge : {0, image.width() - 1})
            EXPECT_EQ(GreyColumns(image).count(edge), 0u) << "outer edge at x " << edge;
        for (int edge : {0, image.height() - 1})
            EXPECT_EQ(GreyRows(image).count(edge), 0u) << "outer edge at y " << edge;
    }
}

// The lines are dotted: along a line the grey and white alternate.
TEST(LabelPreview, SeparatorsAreDotted) {
    const QImage image = DrawSheet(400, 600, {2, 1}, true);
    const std::set<int> columns = GreyColumns(image);
    ASSERT_EQ(columns.size(), 1u);
    const int x = *columns.begin();
    int grey = 0, white = 0;
    for (int y = 0; y < image.height(); ++y)
        (image.pixel(x, y) == kGrey ? grey : white) += 1;
    EXPECT_GT(grey, 0);
    EXPECT_GT(white, image.height() / 4);
}

}  // namespace
