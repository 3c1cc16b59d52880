// The selection over the real box controls: their own geometry in twips
// decides the band, and a selected line is drawn grey while keeping its
// own colour.
#include "boxes/box_arrays.h"
#include "boxes/box_kind.h"
#include "canvas_fixture.h"
#include "designer/box_selection.h"
#include "designer/line_hit_test.h"
#include "designer/selected_look.h"

#include <QImage>
#include <QPixmap>

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace boxes;
using boxtest::CanvasBoxes;

// Puts a text box, a label and a horizontal line on the canvas at fixed places in twips. The
// expected selections in the tests list the three in the order of the member all.
class SelectionOnBoxes : public CanvasBoxes {
protected:
    void SetUp() override {
        CanvasBoxes::SetUp();
        canvas.resize(600, 400);
        auto* text = static_cast<TextBox*>(AddBox(kTextBox));
        // Covers 300 to 1800 across and 300 to 600 down; the bands in the tests are measured
        // against these edges.
        text->SetLeft(300), text->SetTop(300), text->SetWidth(1500), text->SetHeight(300);
        auto* label = static_cast<LabelBox*>(AddBox(kLabelBox));
        label->SetLeft(3000), label->SetTop(300), label->SetWidth(900), label->SetHeight(300);
        line = static_cast<LineBox*>(AddBox(kLineBox));
        line->SetEnds(300, 3000, 6000, 3000);
        line->SetBorderWidth(3);
        line->SetBorderColor(0x0000FF);  // red
        all = {text, label, line};
    }

    std::vector<bool> Selected() const {
        std::vector<bool> looks;
        for (const QObject* box : all) looks.push_back(designer::IsCtlSelected(box));
        return looks;
    }

    // The colour drawn on the canvas in the middle of the line.
    QColor LineColourOnScreen() {
        canvas.show();
        const QImage image = canvas.grab().toImage();
        // 15 twips make a pixel. The middle of the line, (300 + 6000) / 2 = 3150 across and 3000
        // down, is pixel (210, 200).
        return image.pixelColor(3150 / 15, 3000 / 15);
    }

    LineBox* line = nullptr;
    std::vector<QObject*> all;
};

TEST_F(SelectionOnBoxes, TheBandReadsTheBoxesOwnTwips) {
    struct Case {
        const char* what;
        bool lineSelectedBefore;
        designer::RubberBand band;
        int mode;
        std::vector<bool> after;
    };
    // Edges count as touching: the text box ends at 1800, so a band from 1800 takes it and one
    // from 1801 doesn't. The line is taken by an end point, not by its middle. Mode 0 replaces the
    // selection, mode 2 adds to it.
    const Case cases[] = {
        {"touching the text box's right edge", true, {1800, 0, 2500, 400}, 0, {1, 0, 0}},
        {"one twip beyond it", false, {1801, 0, 2500, 400}, 0, {0, 0, 0}},
        {"the line's start point", false, {200, 2900, 400, 3100}, 0, {0, 0, 1}},
        {"the line's middle only", true, {2000, 2000, 4000, 4000}, 0, {0, 0, 0}},
        {"label added with Ctrl", true, {3500, 400, 3600, 500}, 2, {0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // An empty band off the canvas touches no box, which clears what the previous case
        // selected.
        designer::SelectOnlyCtlsInRect(all, {-100, -100, -100, -100}, {});
        if (c.lineSelectedBefore) designer::SetCtlLook(line, false, {});
        designer::SelectCtlsInRect(all, c.band, c.mode, {});
        EXPECT_EQ(Selected(), c.after);
    }
}

TEST_F(SelectionOnBoxes, ASelectedLineIsDrawnGreyAndKeepsItsColour) {
    EXPECT_EQ(LineColourOnScreen(), QColor(255, 0, 0));
    // False gives the selected look and true takes it away.
    designer::SetCtlLook(line, false, {});
    EXPECT_TRUE(line->Selected());
    EXPECT_EQ(line->BorderColor(), 0x0000FF);
    EXPECT_EQ(LineColourOnScreen(), QColor(0xD0, 0xD0, 0xD0));
    designer::SetCtlLook(line, true, {});
    EXPECT_EQ(LineColourOnScreen(), QColor(255, 0, 0));
}

TEST_F(SelectionOnBoxes, ALineColouredTheSelectionGreyIsNotSelected) {
    line->SetBorderColor(designer::kSelectedLookColor);
    EXPECT_FALSE(designer::IsCtlSelected(line));
    // The band holds the text box but ends at 2000, short of the label at 3000.
    designer::SelectOnlyCtlsInRect(all, {0, 0, 2000, 700}, {});
    EXPECT_EQ(Selected(), (std::vector<bool>{1, 0, 0})) << "it joins no selection it is not in";
}

TEST_F(SelectionOnBoxes, WhileLockedALineCannotBeSelected) {
    designer::SetCtlLook(line, false, {true, {}});
    EXPECT_FALSE(line->Selected());
    // The band covers all three boxes, yet with the lock set only the text box is taken; the label
    // stays out along with the line.
    designer::SelectCtlsInRect(all, {0, 0, 9000, 9000}, 0, {true, {}});
    EXPECT_EQ(Selected(), (std::vector<bool>{1, 0, 0}));
}

TEST_F(SelectionOnBoxes, TheHitTestReadsTheLineControl) {
    const std::vector<QObject*> lines = {line};
    designer::LineHoverState state;
    // Half of 45 twips is less than 30, so the reach is what decides: 30 below the line hits, 31
    // misses.
    int part = -1;
    // 3 pixels wide: 45 twips, still the 30-twip reach.
    EXPECT_EQ(designer::HitTestLines(lines, 0, 3000, 3030, part, false, state), line);
    EXPECT_EQ(part, designer::kLineBody);
    EXPECT_EQ(designer::HitTestLines(lines, 0, 3000, 3031, part, false, state), nullptr);
    // 20 twips past the end and 20 below it still hits, and is reported as the end, not the body.
    EXPECT_EQ(designer::HitTestLines(lines, 0, 6020, 3020, part, false, state), line);
    EXPECT_EQ(part, designer::kLineEnd);
}

}  // namespace
