/*
 * Checks how a rubber band turns into selected boxes, first over plain BoxRect values and then
 * over QObjects that carry the boxes' properties. A band is tested against each box, the mode
 * decides whether a miss clears the box or leaves it, and SetCtlLook writes the result into the
 * box. There is no separate selection list: IsCtlSelected reads the state back from the look,
 * through a different property for different kinds. The SelectionContext passed along holds the
 * lock and a redraw callback for picture boxes.
 */
#include "designer/box_selection.h"
#include "designer/selected_look.h"

#include <QObject>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace designer {
namespace {

// These values go into the BoxKind property and into BoxRect::kind, and they pick the property
// that shows the selection.
constexpr int kText = 0, kCheck = 1, kPicture = 2, kLine = 3, kLabel = 4;

// Leaves kind at its default, which the hit test treats as a box with an area and not as a line.
BoxRect Rect(double left, double top, double width, double height) {
    BoxRect box;
    box.left = left, box.top = top, box.width = width, box.height = height;
    return box;
}

// Fills the end points and leaves left, top, width and height alone; the kind has to be set for
// the hit test to look at the ends.
BoxRect Line(double x1, double y1, double x2, double y2) {
    BoxRect box;
    box.kind = kLine;
    box.x1 = x1, box.y1 = y1, box.x2 = x2, box.y2 = y2;
    return box;
}

// Edges belong to the box: the square spans 100 to 200, so a band starting at x = 200 hits and one
// starting at 201 misses. A line is hit when one of its ends lies in the band, so a band across
// its middle misses.
TEST(BoxSelection, CtlIntersectsRectCountsEdgesAndALineOnlyByItsEnds) {
    struct Case {
        const char* what;
        BoxRect box;
        // The corners are in drag order, x1, y1, x2, y2, so x2 may be smaller than x1 and the hit
        // test has to sort them.
        RubberBand band;
        bool hit;
    };
    const BoxRect square = Rect(100, 100, 100, 100);
    const BoxRect line = Line(100, 1000, 2000, 1000);
    const Case cases[] = {
        {"band over the middle", square, {120, 120, 180, 180}, true},
        {"band touching the right edge", square, {200, 150, 300, 160}, true},
        {"band one twip right of it", square, {201, 150, 300, 160}, false},
        {"band touching the top edge from above", square, {0, 0, 300, 100}, true},
        {"band one twip above it", square, {0, 0, 300, 99}, false},
        {"band one twip left of it", square, {0, 0, 99, 300}, false},
        {"band one twip below it", square, {0, 201, 300, 300}, false},
        {"band dragged up and left", square, {300, 300, 150, 150}, true},
        {"band around the box", square, {0, 0, 1000, 1000}, true},
        {"one-point band inside", square, {150, 150, 150, 150}, true},
        {"one-point band on a corner", square, {200, 200, 200, 200}, true},
        {"one-point band just outside", square, {99, 150, 99, 150}, false},
        {"a box without size at the point", Rect(50, 50, 0, 0), {50, 50, 50, 50}, true},
        {"band over the line's middle only", line, {500, 0, 1500, 2000}, false},
        {"band around the start point", line, {0, 900, 150, 1100}, true},
        {"band around the end point, dragged backwards", line, {2100, 1100, 1900, 900}, true},
        {"band edge on the end point", line, {2000, 1000, 2500, 1500}, true},
        {"band one twip short of the end point", line, {2001, 900, 2500, 1500}, false},
        {"one-point band exactly on the start point", line, {100, 1000, 100, 1000}, true},
        {"one-point band on the body", line, {1000, 1000, 1000, 1000}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CtlIntersectsRect(c.box, c.band.x1, c.band.y1, c.band.x2, c.band.y2), c.hit);
    }
}

TEST(BoxSelection, OnlyCtrlAloneAddsEveryOtherModeReplaces) {
    struct Case {
        int mode;
        bool hit;
        // An empty value means that the box keeps the look it has, which differs from false, where
        // it is cleared.
        std::optional<bool> selected;
    };
    // Shift counts 1, Ctrl 2 and Alt 4. Adding needs the mode to be exactly 2; testing only the
    // Ctrl bit would make 3 and 6 add as well and fail here.
    const Case cases[] = {
        {0, true, true},  {0, false, false},  // a plain band
        {1, true, true},  {1, false, false},  // Shift
        {2, true, true},  {2, false, std::nullopt},  // Ctrl alone: others keep their look
        {3, true, true},  {3, false, false},  // Ctrl+Shift
        {4, true, true},  {4, false, false},  // Alt
        {6, true, true},  {6, false, false},  // Ctrl+Alt
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " hit " << c.hit);
        EXPECT_EQ(SelectedAfterBand(c.hit, c.mode), c.selected);
    }
    // The band runs backwards from (50, 50) to (-10, -10). It covers a corner of the first box and
    // the line's start at (0, 0), and misses the second box, so only the middle entry differs
    // between the two modes.
    const std::vector<BoxRect> boxes = {Rect(0, 0, 100, 100), Rect(500, 500, 100, 100), Line(0, 0, 1000, 1000)};
    const std::vector<std::optional<bool>> added = {true, std::nullopt, true};
    EXPECT_EQ(BandSelection(boxes, {50, 50, -10, -10}, 2), added);
    const std::vector<std::optional<bool>> replaced = {true, false, true};
    EXPECT_EQ(BandSelection(boxes, {50, 50, -10, -10}, 1), replaced);
}

// ---- Over controls: QObjects with the boxes' properties -------------------------

std::unique_ptr<QObject> MakeBox(int kind, BoxRect at = Rect(0, 0, 100, 100)) {
    // A plain QObject is enough, because setProperty with an undeclared name creates a dynamic
    // property that the code under test can read by name.
    auto box = std::make_unique<QObject>();
    box->setProperty("BoxKind", kind);
    // Each kind starts in its normal look, so a fresh box reads as not selected. A kind gets just
    // the look properties it needs here.
    switch (kind) {
    case kText: box->setProperty("BackColor", 0xFFFFFF); break;
    case kCheck: box->setProperty("Appearance", 1); break;
    case kPicture: box->setProperty("BorderStyle", 0), box->setProperty("BackColor", 0xFFFFFF); break;
    case kLine: box->setProperty("Selected", false), box->setProperty("BorderColor", 0x010101); break;
    default: box->setProperty("BorderStyle", 0); break;
    }
    // Lines get end points in place of Left, Top, Width and Height, matching the two forms of
    // BoxRect.
    if (kind == kLine) {
        box->setProperty("X1", at.x1), box->setProperty("Y1", at.y1);
        box->setProperty("X2", at.x2), box->setProperty("Y2", at.y2);
    } else {
        box->setProperty("Left", at.left), box->setProperty("Top", at.top);
        box->setProperty("Width", at.width), box->setProperty("Height", at.height);
    }
    return box;
}

// The second argument of SetCtlLook asks for the normal look when true and for the selected look
// when false. Under the lock, lines and labels stay normal even when selecting is asked for; the
// other three kinds still change.
TEST(BoxSelection, SetCtlLookFollowsTheLockForLinesAndLabelsOnly) {
    struct Case {
        int kind;
        bool locked;
        bool selectedAfterSelecting;
    };
    const Case cases[] = {
        {kText, false, true},  {kCheck, false, true},  {kPicture, false, true}, {kLine, false, true},
        {kLabel, false, true}, {kText, true, true},    {kCheck, true, true},    {kPicture, true, true},
        {kLine, true, false},  {kLabel, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << " locked " << c.locked);
        const auto box = MakeBox(c.kind);
        // The second member is the redraw callback, left empty here; the picture box is already
        // white, so no redraw is due.
        const SelectionContext context{c.locked, {}};
        SetCtlLook(box.get(), false, context);
        EXPECT_EQ(IsCtlSelected(box.get()), c.selectedAfterSelecting);
        // The callers' toggle goes back to the normal look.
        SetCtlLook(box.get(), IsCtlSelected(box.get()), context);
        EXPECT_FALSE(IsCtlSelected(box.get()));
        // Passing the current state as the "normal" argument makes the call a toggle. For a locked
        // line the state stays false, so this asks for the selected look again and is refused
        // again.
        SetCtlLook(box.get(), IsCtlSelected(box.get()), context);
        EXPECT_EQ(IsCtlSelected(box.get()), c.selectedAfterSelecting);
    }
}

TEST(BoxSelection, TheNormalLookOfEachKind) {
    struct Case {
        int kind;
        const char* property;
        QVariant normal;
        QVariant selected;
    };
    const Case cases[] = {
        {kText, "BackColor", 0xFFFFFF, 0xD0D0D0}, {kCheck, "Appearance", 1, 0},
        {kPicture, "BorderStyle", 0, 1},          {kLine, "Selected", false, true},
        {kLabel, "BorderStyle", 0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        const auto box = MakeBox(c.kind);
        SetCtlLook(box.get(), false, {});
        // Both sides are compared as integers, so one table holds colours, styles and the line's
        // bool, where false is 0 and true is 1.
        EXPECT_EQ(box->property(c.property).toInt(), c.selected.toInt());
        SetCtlLook(box.get(), true, {});
        EXPECT_EQ(box->property(c.property).toInt(), c.normal.toInt());
    }
}

// A line's selection is held in Selected and not in BorderColor. A line the user coloured like the
// selected look must not read as selected, and selecting must not overwrite the colour.
TEST(BoxSelection, ALineKeepsItsColourAndItsColourNeverSelectsIt) {
    const auto line = MakeBox(kLine, Line(0, 0, 500, 0));
    line->setProperty("BorderColor", kSelectedLookColor);
    EXPECT_FALSE(IsCtlSelected(line.get())) << "grey is only its colour";
    std::vector<QObject*> boxes = {line.get()};
    EXPECT_EQ(CountSelectedCtls(boxes), 0);
    SetCtlLook(line.get(), false, {});
    EXPECT_TRUE(IsCtlSelected(line.get()));
    EXPECT_EQ(line->property("BorderColor").toInt(), kSelectedLookColor) << "colour untouched";
    // The band lies away from both ends, (0, 0) and (500, 0), and this call replaces the
    // selection, so the line is cleared.
    SelectOnlyCtlsInRect(boxes, {1000, 1000, 2000, 2000}, {});
    EXPECT_FALSE(IsCtlSelected(line.get())) << "a band elsewhere clears it";
    // Repeated with another colour, so that a look which wrote one fixed colour could not pass.
    line->setProperty("BorderColor", 0x0000FF);
    SetCtlLook(line.get(), false, {});
    EXPECT_EQ(line->property("BorderColor").toInt(), 0x0000FF);
}

// Whitening depends on the back colour alone: a green back is whitened and redrawn for the
// selected and for the normal look, while a white one causes no redraw.
TEST(BoxSelection, APictureBoxIsWhitenedAndRedrawnOnlyWhenItsBackIsNotWhite) {
    struct Case {
        const char* what;
        qint32 back;
        bool normal;
        int redraws;
    };
    const Case cases[] = {
        {"green back, selected", 0x00FF00, false, 1},
        {"green back, normal look", 0x00FF00, true, 1},
        {"white back, selected", 0xFFFFFF, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto box = MakeBox(kPicture);
        box->setProperty("BackColor", c.back);
        int redraws = 0;
        QObject* redrawn = nullptr;
        // The callback runs inside SetCtlLook, so the locals captured by reference are still
        // alive. The check in it fixes the order: BackColor must be white before the redraw, or
        // the picture would be drawn over the old colour.
        const SelectionContext context{false, [&](QObject* picture) {
                                           ++redraws;
                                           redrawn = picture;
                                           EXPECT_EQ(picture->property("BackColor").toInt(), 0xFFFFFF)
                                               << "drawn on the white";
                                       }};
        SetCtlLook(box.get(), c.normal, context);
        EXPECT_EQ(redraws, c.redraws);
        EXPECT_EQ(box->property("BackColor").toInt(), 0xFFFFFF);
        EXPECT_EQ(box->property("BorderStyle").toInt(), c.normal ? 0 : 1);
        // Without a redraw the pointer stays null, so it is compared only where one is expected.
        if (c.redraws) {
            EXPECT_EQ(redrawn, box.get());
        }
    }
}

// The canvas of one test: boxes of every kind in `BoxIndex` order.
struct Canvas {
    // Boxes 0, 2 and 5 form the left column. A band from (-10, -10) to (200, 3100) hits these
    // three and misses the line, whose start is at x = 500. The order of the calls gives the
    // indices used in the tables below.
    Canvas() {
        add(kText, Rect(0, 0, 1000, 300));          // 0
        add(kText, Rect(3000, 0, 1000, 300));       // 1
        add(kCheck, Rect(0, 1000, 300, 300));       // 2
        add(kPicture, Rect(3000, 1000, 900, 900));  // 3
        add(kLine, Line(500, 2500, 5000, 2500));    // 4
        add(kLabel, Rect(0, 3000, 800, 300));       // 5
    }
    // The raw pointer stays valid when `owned` grows, because the vector moves the unique_ptrs and
    // not the QObjects they hold.
    void add(int kind, BoxRect at) {
        owned.push_back(MakeBox(kind, at));
        boxes.push_back(owned.back().get());
    }
    std::vector<bool> Selected() const {
        std::vector<bool> looks;
        for (const QObject* box : boxes) looks.push_back(IsCtlSelected(box));
        return looks;
    }
    // Owns the boxes for the life of the canvas; `boxes` only borrows them, in the form the
    // selection functions take.
    std::vector<std::unique_ptr<QObject>> owned;
    std::vector<QObject*> boxes;
};

TEST(BoxSelection, SelectCtlsInRectAddsWithCtrlAndReplacesOtherwise) {
    struct Case {
        const char* what;
        // Indices into Canvas::boxes, whereas `after` has one entry for each of the six boxes,
        // with 1 for selected.
        std::vector<int> selectedBefore;
        RubberBand band;
        int mode;
        bool locked;
        std::vector<bool> after;
    };
    // The locked rows cover the whole canvas, yet entries 4 and 5, the line and the label, stay 0:
    // the lock stops the look from changing, not the band from hitting.
    const Case cases[] = {
        {"left column, plain band", {1}, {-10, -10, 200, 3100}, 0, false, {1, 0, 1, 0, 0, 1}},
        {"left column, Ctrl adds", {1}, {-10, -10, 200, 3100}, 2, false, {1, 1, 1, 0, 0, 1}},
        {"left column, Shift replaces", {1, 3}, {-10, -10, 200, 3100}, 1, false, {1, 0, 1, 0, 0, 1}},
        {"left column, Ctrl+Shift replaces", {1, 3}, {-10, -10, 200, 3100}, 3, false, {1, 0, 1, 0, 0, 1}},
        {"the line's start point", {}, {400, 2400, 600, 2600}, 0, false, {0, 0, 0, 0, 1, 0}},
        {"the line's middle", {4}, {2000, 2000, 2600, 2600}, 0, false, {0, 0, 0, 0, 0, 0}},
        {"one point on the empty page clears", {0, 1, 2, 3, 4, 5}, {2000, 500, 2000, 500}, 0, false,
         {0, 0, 0, 0, 0, 0}},
        {"one point on a box keeps only that box", {0, 2, 4}, {3500, 1500, 3500, 1500}, 0, false,
         {0, 0, 0, 1, 0, 0}},
        {"everything while locked", {}, {-10, -10, 6000, 4000}, 0, true, {1, 1, 1, 1, 0, 0}},
        {"everything with Ctrl while locked", {}, {-10, -10, 6000, 4000}, 2, true, {1, 1, 1, 1, 0, 0}},
    };
    // A new canvas for each case, since the selection lives in the boxes and would carry over to
    // the next row.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas;
        // An empty context means unlocked, so lines and labels can be preselected too, whatever
        // lock the case then uses.
        for (int i : c.selectedBefore) SetCtlLook(canvas.boxes[i], false, {});
        SelectCtlsInRect(canvas.boxes, c.band, c.mode, {c.locked, {}});
        EXPECT_EQ(canvas.Selected(), c.after);
    }
}

// Behaves as mode 0: the point (10, 10) lies in box 0, which becomes selected, and box 1 loses its
// earlier selection.
TEST(BoxSelection, SelectOnlyCtlsInRectIsThePlainBand) {
    Canvas canvas;
    SetCtlLook(canvas.boxes[1], false, {});
    SelectOnlyCtlsInRect(canvas.boxes, {10, 10, 10, 10}, {});
    EXPECT_EQ(canvas.Selected(), (std::vector<bool>{1, 0, 0, 0, 0, 0}));
}

// Selected check boxes, lines and labels add nothing to the count, so with all six boxes selected
// the result is 3: the two text boxes and the picture box.
TEST(BoxSelection, CountSelectedCtlsCountsTextAndPictureBoxesOnly) {
    struct Case {
        const char* what;
        std::vector<int> selected;
        int count;
    };
    const Case cases[] = {
        {"none", {}, 0},
        {"check box, line and label", {2, 4, 5}, 0},
        {"two text boxes", {0, 1}, 2},
        {"text, picture and check box", {0, 2, 3}, 2},
        {"all", {0, 1, 2, 3, 4, 5}, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Canvas canvas;
        for (int i : c.selected) SetCtlLook(canvas.boxes[i], false, {});
        EXPECT_EQ(CountSelectedCtls(canvas.boxes), c.count);
    }
}

// A box needs both a BoxKind and a place. One object here has a place without a kind, the other a
// kind without a place, and both must be passed over, as must a null entry in the list.
TEST(BoxSelection, AControlWithoutAPlaceIsNeverHitAndNothingFails) {
    QObject nameLabel;  // no BoxKind
    nameLabel.setProperty("Left", 0), nameLabel.setProperty("Top", 0);
    nameLabel.setProperty("Width", 100), nameLabel.setProperty("Height", 100);
    QObject placeless;
    placeless.setProperty("BoxKind", kText);
    placeless.setProperty("BackColor", 0xFFFFFF);
    EXPECT_FALSE(ReadBoxRect(&nameLabel));
    EXPECT_FALSE(CtlIntersectsRect(&nameLabel, 0, 0, 50, 50));
    EXPECT_FALSE(CtlIntersectsRect(&placeless, 0, 0, 50, 50));
    std::vector<QObject*> boxes = {&nameLabel, &placeless, nullptr};
    // The band overlaps the name label's area, so the missing BoxKind is what keeps it from being
    // hit.
    SelectCtlsInRect(boxes, {0, 0, 50, 50}, 0, {});
    EXPECT_FALSE(IsCtlSelected(&placeless));
    SetCtlLook(nullptr, false, {});
    SetCtlLook(&nameLabel, false, {});
    // An invalid value shows that the property was not even created; a write to an undeclared name
    // would have added it.
    EXPECT_FALSE(nameLabel.property("BorderStyle").isValid()) << "nothing written on a non-box";
}

}  // namespace
}  // namespace designer
