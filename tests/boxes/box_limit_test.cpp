// The index scheme holds 999 boxes a kind; the 1000th would take the first
// index of the next kind.
#include "boxes/box_control.h"
#include "boxes/page_geometry.h"
#include "canvas_fixture.h"

namespace {

using boxtest::CanvasBoxes;

constexpr int kFull = 999;

TEST_F(CanvasBoxes, TheThousandthBoxOfAKindIsRefused) {
    for (int k = 0; k < kFull; ++k)
        ASSERT_NE(AddBox(boxes::kCheckBox), nullptr) << k;
    EXPECT_TRUE(messages.isEmpty());

    // Added by the user: refused, told each time.
    for (int attempt = 0; attempt < 2; ++attempt) {
        qint32 row = 0;
        EXPECT_EQ(arrays.LoadNewCtl(boxes::kCheckBox, row), nullptr);
        EXPECT_EQ(row, 0) << "no row for a box that was not made";
    }
    EXPECT_EQ(messages, QStringList({"每种输入框最多999个！", "每种输入框最多999个！"}));
    EXPECT_EQ(grid.Rows(), 2 + kFull);

    // Met by a rebuild, once per row beyond the limit: told once.
    messages.clear();
    EXPECT_EQ(AddBox(boxes::kCheckBox), nullptr);
    EXPECT_EQ(AddBox(boxes::kCheckBox), nullptr);
    EXPECT_EQ(messages.size(), 1);

    EXPECT_EQ(arrays.BoxCounts(boxes::kCheckBox), kFull);
    EXPECT_EQ(arrays.LastCtlIndex(boxes::kCheckBox), 1999);
    EXPECT_EQ(arrays.GetCtlByIndex(1999), arrays.CC(1999));
    EXPECT_EQ(arrays.GetCtlByIndex(2000), nullptr);
    EXPECT_EQ(arrays.CC.size(), 1u + kFull);

    // The next kind keeps its whole range.
    QWidget* picture = AddBox(boxes::kPictureBox);
    EXPECT_EQ(boxes::AsBoxControl(picture)->Index(), 2001);
    EXPECT_EQ(arrays.GetCtlByIndex(2001), picture);
}

// Positions live in twips as doubles on the box; pixels only place the
// widget. 999 boxes placed from their rows' millimetres read back the same
// millimetres, though most of them stand between two pixels.
TEST_F(CanvasBoxes, NineHundredNinetyNineBoxesKeepTheirMillimetres) {
    constexpr double kScale = 60;  // canvas twips per mm: 0.1 mm is 6 twips, 0.4 pixel
    struct Place {
        QString x, y, w, h;
    };
    std::vector<Place> places;
    for (int k = 1; k <= kFull; ++k) {
        places.push_back({platform::NumText(k / 10.0), platform::NumText(k * 3 / 10.0),
                          platform::NumText(10 + k % 7 / 10.0), platform::NumText(4.5 + k % 3 / 10.0)});
        qint32 row = AddRow(boxes::kTextBox);
        grid.SetTextMatrix(row, boxes::kColX, places.back().x);
        grid.SetTextMatrix(row, boxes::kColY, places.back().y);
        grid.SetTextMatrix(row, boxes::kColW, places.back().w);
        grid.SetTextMatrix(row, boxes::kColH, places.back().h);
        auto* box = static_cast<boxes::TextBox*>(arrays.LoadNewCtl(boxes::kTextBox, row));
        ASSERT_NE(box, nullptr);
        const auto twips = [&](int col) { return boxes::MmToTwips(platform::Val(grid.TextMatrix(row, col)), kScale); };
        box->Move(twips(boxes::kColX), twips(boxes::kColY), twips(boxes::kColW), twips(boxes::kColH));
    }

    int offPixel = 0;
    for (int k = 1; k <= kFull; ++k) {
        const boxes::TextBox* box = arrays.TT(k);
        const Place& place = places[k - 1];
        const auto mm = [](double twips) { return platform::NumText(boxes::TwipsToMm(twips, kScale)); };
        ASSERT_EQ(mm(box->Left()), place.x) << k;
        ASSERT_EQ(mm(box->Top()), place.y) << k;
        ASSERT_EQ(mm(box->Width()), place.w) << k;
        ASSERT_EQ(mm(box->Height()), place.h) << k;
        if (box->x() * 15 != box->Left())
            ++offPixel;
    }
    EXPECT_GT(offPixel, kFull / 2) << "the check must cover positions between pixels";
}

}  // namespace
