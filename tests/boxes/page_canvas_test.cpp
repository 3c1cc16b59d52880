/*
 * Drives a real PageCanvas inside a frame with two scroll bars and checks the page rectangle in
 * twips, the widget's pixels and the bars' ranges against each other. Page prepares the frame, the
 * document's width and the bars; a test then gives the paper size, zooms and moves the bars, whose
 * value changes shift the canvas. The ruler and background tests grab the canvas as an image and
 * count or sample its pixels. The document's page width is shared state that outlives a test, so
 * Page writes it anew.
 */
#include "boxes/page_canvas.h"
#include "document/open_format.h"

#include "platform/runtime/vb_color.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QScrollBar>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace boxes {
namespace {

// The canvas in a frame 12000 x 8000 twips, as the main window holds it.
struct Page {
    // The frame is the Qt parent of canvas and bars and deletes them with itself; it is declared
    // first because the initialisers below need it constructed.
    QWidget frame;
    PageCanvas* canvas = new PageCanvas(&frame);
    QScrollBar* hs = new QScrollBar(Qt::Horizontal, &frame);
    QScrollBar* vs = new QScrollBar(Qt::Vertical, &frame);

    Page() {
        // The same frame in pixels, at 15 twips a pixel: 12000 / 15 = 800 and 8000 / 15 = 533.3.
        frame.resize(800, 533);
        canvas->SetFrameSize(12000, 8000);
        // The millimetre conversions read this width, while the canvas gets its paper size from
        // its own SetPageSize; in the 210 mm tests the document still says 180.
        document::Open().SetPageSize(QStringLiteral("180"), QString());
        canvas->AttachScrollBars(hs, vs);
    }
    const TwipsRect& Rect() const { return canvas->Geometry().Canvas(); }
    // The factor is a change against the present size, not a target: 0.1 turns 12000 into 13200,
    // and -0.4 turns 18000 into 10800.
    void Zoom(double factor) {
        canvas->SetCanvasSize(Rect().width * (1 + factor), Rect().height * (1 + factor));
        canvas->SetPageScrollBars();
    }
};

TEST(PageCanvas, A4FillsTheFrameWidthAndScrollsDown) {
    Page page;
    page.canvas->SetPageSize(210, 297);
    EXPECT_DOUBLE_EQ(page.Rect().left, 0);
    EXPECT_DOUBLE_EQ(page.Rect().top, 0);
    EXPECT_DOUBLE_EQ(page.Rect().width, 12000);
    EXPECT_NEAR(page.Rect().height, 16971.43, 0.01);
    EXPECT_EQ(page.canvas->geometry(), QRect(0, 0, 800, 1131));
    EXPECT_FALSE(page.hs->isEnabled());
    EXPECT_TRUE(page.vs->isEnabled());
    // Setting the size gives the coarse range: 8971 of 16971 twips are hidden, more than half,
    // hence 10. SetPageScrollBars below replaces it with the finer 7.
    EXPECT_EQ(page.vs->maximum(), 10);
    EXPECT_DOUBLE_EQ(page.canvas->Geometry().ZoomRatio(), 1);

    page.canvas->SetPageScrollBars();
    EXPECT_EQ(page.vs->maximum(), 7);
    EXPECT_EQ(page.vs->value(), 0);
    EXPECT_FALSE(page.hs->isEnabled());

    page.vs->setValue(3);  // a fifth of the frame's height a step
    // Three steps of 8000 / 5 = 1600 twips; in pixels 4800 / 15 = 320.
    EXPECT_DOUBLE_EQ(page.Rect().top, -4800);
    EXPECT_EQ(page.canvas->y(), -320);
}

TEST(PageCanvas, ZoomingSetsExactRanges) {
    Page page;
    page.canvas->SetPageSize(210, 297);
    page.Zoom(0.1);
    EXPECT_DOUBLE_EQ(page.Rect().width, 13200);
    EXPECT_TRUE(page.hs->isEnabled());
    // 1200 of 13200 twips are hidden, less than half, so the horizontal range is 5.
    EXPECT_EQ(page.hs->maximum(), 5);
    EXPECT_EQ(page.vs->maximum(), 8);
    EXPECT_DOUBLE_EQ(page.canvas->Geometry().ZoomRatio(), 1.1);
}

struct ScrollRow {
    const char* what;
    double zoom;
    int range;
};

// At zoom 2.5 the page is 30000 wide and 18000 are hidden, so ten steps must be 1800 each. Steps
// of a fifth of the frame, 2400, would end at 24000 and leave a gap on the right.
const ScrollRow kScrollRows[] = {
    {"zoom 1.5", 1.5, 5},
    {"zoom 2.5: a range of 10 must not push the page out of view", 2.5, 10},
    {"zoom 4", 4, 10},
};

TEST(PageCanvas, HorizontalMaximumMeetsTheFramesRightEdge) {
    for (const ScrollRow& row : kScrollRows) {
        SCOPED_TRACE(row.what);
        Page page;
        page.canvas->SetPageSize(180, 50);
        // The row holds the target ratio and Zoom takes the change, so 2.5 is passed as 1.5.
        page.Zoom(row.zoom - 1);
        ASSERT_EQ(page.hs->maximum(), row.range);
        page.hs->setValue(row.range);
        EXPECT_NEAR(page.Rect().left + page.Rect().width, 12000, 1e-6);
        EXPECT_EQ(page.canvas->x() + page.canvas->width(), 800);
        page.hs->setValue(0);
        EXPECT_DOUBLE_EQ(page.Rect().left, 0);
    }
}

TEST(PageCanvas, BackToTheFrameWidth) {
    Page page;
    page.canvas->SetPageSize(180, 50);
    page.Zoom(0.5);
    // This puts the left edge at -6000, so the later shrink to 10800 has an offset to undo.
    page.hs->setValue(page.hs->maximum());
    page.vs->setValue(0);
    // Narrower than the frame: scrolling is off and the page moves back left.
    page.Zoom(-0.4);
    EXPECT_FALSE(page.hs->isEnabled());
    EXPECT_DOUBLE_EQ(page.Rect().left, 0);
    EXPECT_EQ(page.canvas->x(), 0);
    EXPECT_FALSE(page.vs->isEnabled());
    // The fitting factor brings the zoom back to 1.
    page.Zoom(-(page.Rect().width - 12000) / page.Rect().width);
    // From 10800 the change is 1200 / 10800, which gives 12000 again; the tolerance takes up
    // rounding in the repeated products.
    EXPECT_NEAR(page.canvas->Geometry().ZoomRatio(), 1, 1e-12);
}

TEST(PageCanvas, SettingASizeStartsAtTheTopLeft) {
    Page page;
    page.canvas->SetPageSize(210, 297);
    page.Zoom(1);
    page.hs->setValue(3);
    page.vs->setValue(4);
    page.canvas->SetPageSize(210, 297);
    EXPECT_DOUBLE_EQ(page.Rect().left, 0);
    EXPECT_DOUBLE_EQ(page.Rect().top, 0);
    EXPECT_EQ(page.vs->value(), 0);
    EXPECT_FALSE(page.hs->isEnabled());

    // A refused size must leave the canvas as it was: the height checked last is still that of 210
    // x 297.
    EXPECT_THROW(page.canvas->SetPageSize(210, 0), PageGeometryError);
    EXPECT_THROW(page.canvas->SetPageSize(0, 297), PageGeometryError);
    EXPECT_NEAR(page.Rect().height, 16971.43, 0.01);
}

TEST(PageCanvas, ConversionsFollowTheOpenCanvas) {
    // Held by pointer so that the canvas can be destroyed while it is the open page; OpenPage must
    // then give null, not a dangling pointer.
    auto page = std::make_unique<Page>();
    page->canvas->MakeOpenPage();
    page->canvas->SetPageSize(180, 50);
    EXPECT_DOUBLE_EQ(TwipsToMm(1000), 15);
    EXPECT_DOUBLE_EQ(MmToTwips(15), 1000);
    page->Zoom(0.1);
    // The scale has grown from 66.67 to 73.33 twips a millimetre, so the same 15 mm now span 1100.
    EXPECT_DOUBLE_EQ(MmToTwips(15), 1100);
    EXPECT_DOUBLE_EQ(ZoomRatio(), 1.1);
    document::Open().SetPageSize(QStringLiteral("0"), QString());
    EXPECT_THROW(TwipsToMm(1000), PageGeometryError);
    page.reset();
    EXPECT_EQ(OpenPage(), nullptr);
}

// ---- The painted grid, as the canvas shows it ----------------------------

const QRgb kDark = platform::VbColorToQColor(kRulerCentimetreColor).rgb();
// rgb() has an alpha of 255, so only opaque pixels of exactly this colour match; a blended pixel
// counts as neither dark nor light.
const QRgb kLight = platform::VbColorToQColor(kRulerMillimetreColor).rgb();

struct Tally {
    int dark = 0;
    int light = 0;
};

// Along a row of the picture (or a column), between the lines of the
// other direction and clear of the numbers.
Tally TallyRow(const QImage& image, int y) {
    Tally tally;
    for (int x = 0; x < image.width(); ++x) {
        tally.dark += image.pixel(x, y) == kDark;
        tally.light += image.pixel(x, y) == kLight;
    }
    return tally;
}

Tally TallyColumn(const QImage& image, int x) {
    Tally tally;
    for (int y = 0; y < image.height(); ++y) {
        tally.dark += image.pixel(x, y) == kDark;
        tally.light += image.pixel(x, y) == kLight;
    }
    return tally;
}

// Holds for a page 180 mm wide. 25 mm is 1666.7 twips, pixel 111, and being odd it lies between
// the lines at 24 and 26 mm.
int PixelOfMm(double mm, double canvasWidth = 12000) { return CanvasPixels(mm * canvasWidth / 180); }

TEST(PageCanvas, RulerGridOfA180By50Page) {
    Page page;
    page.canvas->SetPageSize(180, 50);
    // The result tells of the background picture, not of the ruler: it is false here although the
    // ruler is on.
    EXPECT_FALSE(page.canvas->DrawPageGrid(QPixmap(), 180, true));
    const QImage shot = page.canvas->grab().toImage();
    ASSERT_EQ(shot.size(), QSize(800, 222));

    const Tally across = TallyRow(shot, PixelOfMm(25));
    // Lines stand every 2 mm from 0 to 180, which makes 91, with 19 on whole centimetres. The
    // counts need lines one pixel wide and the line at 180 mm kept inside the picture.
    EXPECT_EQ(across.dark, 19);
    EXPECT_EQ(across.light + across.dark, 91);
    const Tally down = TallyColumn(shot, PixelOfMm(25));
    EXPECT_EQ(down.dark, 6);
    EXPECT_EQ(down.light + down.dark, 26);

    // Switched off, the canvas is clear again.
    page.canvas->DrawPageGrid(QPixmap(), 180, false);
    const QImage cleared = page.canvas->grab().toImage();
    EXPECT_EQ(TallyRow(cleared, PixelOfMm(25)).dark + TallyRow(cleared, PixelOfMm(25)).light, 0);
}

TEST(PageCanvas, ZoomedRulerKeepsItsMillimetres) {
    Page page;
    page.canvas->SetPageSize(180, 50);
    page.Zoom(0.1);
    page.canvas->DrawPageGrid(QPixmap(), 180, true);
    const QImage shot = page.canvas->grab().toImage();
    ASSERT_EQ(shot.width(), 880);
    const int row = PixelOfMm(25, 13200);
    EXPECT_EQ(TallyRow(shot, row).dark, 19);
    EXPECT_EQ(shot.pixel(PixelOfMm(10, 13200), row), kDark);
    EXPECT_EQ(shot.pixel(PixelOfMm(12, 13200), row), kLight);
}

TEST(PageCanvas, BackgroundPictureCoversTheCanvas) {
    Page page;
    page.canvas->SetPageSize(180, 50);
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixelColor(0, 0, Qt::red);
    picture.setPixelColor(1, 0, Qt::blue);
    const QPixmap background = QPixmap::fromImage(picture);

    EXPECT_TRUE(page.canvas->DrawPageGrid(background, 180, false));
    QImage shot = page.canvas->grab().toImage();
    // Stretched over 800 pixels, the two picture pixels meet near x = 400; 100 and 700 are well
    // clear of blending there.
    EXPECT_EQ(shot.pixelColor(100, 111), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(700, 111), QColor(Qt::blue));
    EXPECT_EQ(TallyRow(shot, PixelOfMm(25)).dark, 0);

    // With the ruler the grid lies over the picture.
    EXPECT_TRUE(page.canvas->DrawPageGrid(background, 180, true));
    shot = page.canvas->grab().toImage();
    EXPECT_EQ(TallyRow(shot, PixelOfMm(25)).dark, 19);
    EXPECT_EQ(shot.pixelColor(PixelOfMm(25), PixelOfMm(25)), QColor(Qt::red));
}

TEST(PageCanvas, NameLabelsGiveWayToTheBackground) {
    // This parent is not shown, so isVisible() would be false for every label; isHidden() gives
    // the label's own state.
    QWidget canvas;
    std::map<int, QWidget*> labels;
    for (int index : {0, 1, 7, 1001, 2003, 3001, 4002})
        labels[index] = new QLabel(&canvas);
    labels[0]->hide();  // the template never shows

    SetNameLabelsVisible(labels, false);
    for (int index : {1, 7, 1001, 2003})
        EXPECT_TRUE(labels[index]->isHidden()) << index;
    // The switch leaves these numbers alone in both directions; hiding must not reach them.
    for (int index : {3001, 4002})
        EXPECT_FALSE(labels[index]->isHidden()) << index;

    SetNameLabelsVisible(labels, true);
    for (int index : {1, 7, 1001, 2003})
        EXPECT_FALSE(labels[index]->isHidden()) << index;
    EXPECT_TRUE(labels[0]->isHidden());
}

}  // namespace
}  // namespace boxes
