#include "designer/align_boxes.h"

#include <gtest/gtest.h>

#include <vector>

namespace designer {
namespace {

// Three boxes of kinds 0, 1, 2 and a label, all selected, plus an
// unselected text box far out and a selected line whose (unused) fields
// would win every comparison if lines were read.
std::vector<AlignBox> Sample() {
    return {
        {0, 300, 900, 1200, 240, true},    // right 1500, bottom 1140
        {1, 150, 400, 2000, 300, true},    // right 2150, bottom 700
        {2, 600, 1500, 800, 900, true},    // right 1400, bottom 2400
        {4, 450, 200, 500, 100, true},     // right 950, bottom 300
        {0, 10, 10, 5000, 5000, false},    // not selected
        {3, -50, -50, 90000, 90000, true}, // a line: never takes part
    };
}

struct ReferenceRow {
    qint16 mode;
    double expected;
};

TEST(AlignBoxes, ReferenceIsTheExtremeOfTheSelectedBoxesThatTakePart) {
    const ReferenceRow rows[] = {
        {kAlignTop, 200},     // the label's top
        {kAlignLeft, 150},    // the check box's left
        {kAlignRight, 2150},  // the check box's right edge
        {kAlignBottom, 2400}, // the picture box's bottom edge
        {kAlignWidth, 1200},  // the check box (2000) takes no common size
        {kAlignHeight, 900},
    };
    const std::vector<AlignBox> boxes = Sample();
    for (const ReferenceRow& row : rows) {
        SCOPED_TRACE(row.mode);
        const std::optional<double> reference = AlignReference(row.mode, boxes);
        ASSERT_TRUE(reference.has_value());
        EXPECT_DOUBLE_EQ(*reference, row.expected);
    }
}

TEST(AlignBoxes, NoReferenceWithoutASelectedBoxThatTakesPart) {
    struct Row {
        const char* what;
        qint16 mode;
        std::vector<AlignBox> boxes;
    };
    const Row rows[] = {
        {"nothing selected", kAlignLeft, {{0, 100, 100, 500, 200, false}}},
        {"no boxes at all", kAlignTop, {}},
        {"only a line selected", kAlignLeft, {{3, 100, 100, 500, 200, true}}},
        {"common width of check boxes and lines",
         kAlignWidth,
         {{1, 100, 100, 500, 200, true}, {3, 0, 0, 900, 900, true}}},
        {"common height of check boxes", kAlignHeight, {{1, 100, 100, 500, 200, true}}},
        // A box wider than the canvas sits at a negative place: the top
        // edge of such a box alone is no reference.
        {"only a box above the canvas", kAlignTop, {{0, 0, -30, 500, 200, true}}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        EXPECT_FALSE(AlignReference(row.mode, row.boxes).has_value());
    }
}

TEST(AlignBoxes, OneSelectedBoxIsEnough) {
    const std::vector<AlignBox> boxes = {{0, 321, 654, 500, 200, true}};
    EXPECT_EQ(AlignReference(kAlignLeft, boxes), 321.0);
}

TEST(AlignBoxes, ReferenceShownInMillimetresToTwoDecimalsHalvesToEven) {
    struct Row {
        double twips, scale, mm;
    };
    const Row rows[] = {
        {567, 56.7, 10},        // whole: shown as 10
        {700, 56.7, 12.35},     // 12.3456...
        {12.5, 10, 1.25},       // exact
        {0.125, 1, 0.12},       // exactly half a hundredth: to even
        {0.375, 1, 0.38},       // exactly half a hundredth: to even
        {0, 56.7, 0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.twips);
        EXPECT_DOUBLE_EQ(ReferenceInMm(row.twips, row.scale), row.mm);
    }
}

TEST(AlignBoxes, AnswerReadOrRefused) {
    struct Row {
        const char* answer;
        qint16 mode;
        enum { kCancel, kRefuse, kValue } outcome;
        double twips = 0;
        QString message = QString();
    };
    const double scale = 50;
    const Row rows[] = {
        {"", kAlignLeft, Row::kCancel},
        {"   ", kAlignLeft, Row::kCancel},
        {"12.5", kAlignLeft, Row::kValue, 625},
        {" 12.5\t", kAlignTop, Row::kValue, 625},
        {"0", kAlignLeft, Row::kValue, 0},
        {"-3", kAlignTop, Row::kValue, -150},  // the move stops at the canvas edge
        {"abc", kAlignLeft, Row::kRefuse, 0, kAlignNotANumber},
        {"12abc", kAlignRight, Row::kRefuse, 0, kAlignNotANumber},
        {"1,5", kAlignBottom, Row::kRefuse, 0, kAlignNotANumber},
        {"20", kAlignWidth, Row::kValue, 1000},
        {"0", kAlignWidth, Row::kRefuse, 0, kAlignSizeNotPositive},
        {"-0.01", kAlignHeight, Row::kRefuse, 0, kAlignSizeNotPositive},
        {"abc", kAlignHeight, Row::kRefuse, 0, kAlignNotANumber},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.answer);
        const AlignAnswer answer = ReadAlignAnswer(row.mode, QString::fromUtf8(row.answer), scale);
        switch (row.outcome) {
        case Row::kCancel: EXPECT_TRUE(std::holds_alternative<AlignCancelled>(answer)); break;
        case Row::kRefuse:
            ASSERT_TRUE(std::holds_alternative<AlignRefused>(answer));
            EXPECT_EQ(std::get<AlignRefused>(answer).message, row.message);
            break;
        case Row::kValue:
            ASSERT_TRUE(std::holds_alternative<double>(answer));
            EXPECT_DOUBLE_EQ(std::get<double>(answer), row.twips);
            break;
        }
    }
}

TEST(AlignBoxes, StepPutsTheBoxOnTheReferenceInWholeTwips) {
    struct Row {
        const char* what;
        qint16 mode;
        AlignBox box;
        double reference;
        AlignStep step;
    };
    const AlignBox text{0, 300, 900, 1200, 240, true};
    const Row rows[] = {
        {"top", kAlignTop, text, 200, {0, -700, 0, 0}},
        {"left", kAlignLeft, text, 150, {-150, 0, 0, 0}},
        {"right edge", kAlignRight, text, 2150, {650, 0, 0, 0}},
        {"bottom edge", kAlignBottom, text, 2400, {0, 1260, 0, 0}},
        {"width", kAlignWidth, text, 2000, {0, 0, 800, 0}},
        {"height", kAlignHeight, text, 100, {0, 0, 0, -140}},
        {"half a twip up to even (0)", kAlignLeft, text, 300.5, {0, 0, 0, 0}},
        {"one and a half twips to even (2)", kAlignLeft, text, 301.5, {2, 0, 0, 0}},
        {"fractional box", kAlignLeft, {0, 300.4, 0, 10, 10, true}, 150, {-150, 0, 0, 0}},
        {"a line never moves", kAlignLeft, {3, 300, 900, 1200, 240, true}, 150, {}},
        {"a check box keeps its size", kAlignWidth, {1, 300, 900, 1200, 240, true}, 2000, {}},
        {"a label takes the common size", kAlignHeight, {4, 0, 0, 100, 100, true}, 400, {0, 0, 0, 300}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        const AlignStep step = AlignStepFor(row.mode, row.box, row.reference);
        EXPECT_EQ(step.dx, row.step.dx);
        EXPECT_EQ(step.dy, row.step.dy);
        EXPECT_EQ(step.dw, row.step.dw);
        EXPECT_EQ(step.dh, row.step.dh);
    }
}

TEST(AlignBoxes, FontSizeStepsByTheDeltaAndStopsAtOnePointGoingDownAndTheLimitGoingUp) {
    struct Row {
        double size, delta, expected;
    };
    const Row rows[] = {
        {9, 0.5, 9.5},   {9.5, -0.5, 9}, {10.5, 0.5, 11}, {1.5, -0.5, 1}, {1.2, -0.5, 1},
        {1, -0.5, 1},    // at the floor: stays
        {0.1, -0.5, 0.1}, // below the floor already (a dialog's 0): not lowered further
        {0.1, 0.5, 0.6}, {0, 0.5, 0.5}, {72, 0.5, 72.5},
        {3275.8, 0.5, 3276}, {3276, 0.5, 3276},  // the format's limit: a step up stops there
        {3300, 0.5, 3300}, {3300, -0.5, 3299.5},  // above it already (a damaged store): not raised
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.size << " + " << row.delta);
        EXPECT_DOUBLE_EQ(ShiftedFontSize(row.size, row.delta), row.expected);
    }
}

TEST(AlignBoxes, KindsInWalkingOrder) {
    EXPECT_EQ(AlignKinds(kAlignTop), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(AlignKinds(kAlignHeight), (std::vector<int>{0, 2, 4}));
    EXPECT_FALSE(TakesPart(kAlignLeft, 3));
    EXPECT_TRUE(TakesPart(kAlignLeft, 1));
    EXPECT_FALSE(TakesPart(kAlignWidth, 1));
}

}  // namespace
}  // namespace designer
