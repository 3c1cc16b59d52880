// The document's record of the canvas's boxes, alone: Qt's core and nothing
// of the windows, as every room that reads the boxes links it.
#include "document/box_contents.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

using document::BoxContents;

// Boxes are held only as the canvas numbers them, each kind from its first
// box with no gap: a record that skipped or repeated an index would give
// later boxes the wrong number, and automation would read another box.
TEST(BoxContents, BoxesAreAddedOnlyInSequenceOfTheirKind) {
    struct Case {
        const char* what;
        std::vector<int> added;
        std::array<int, 5> counts;
    };
    const Case cases[] = {
        {"each kind counts its own", {1, 1001, 2, 4001, 3001, 2001, 3}, {3, 1, 1, 1, 1}},
        {"a gap is refused", {1, 3, 1002}, {1, 0, 0, 0, 0}},
        {"a repeat is refused", {1, 1, 2001, 2001}, {1, 0, 1, 0, 0}},
        {"templates are no boxes", {0, 1000, 2000, 4000}, {0, 0, 0, 0, 0}},
        {"no kind beyond the five", {5001, 6001, -1, -999, 100001}, {0, 0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BoxContents boxes;
        for (int index : c.added)
            boxes.Add(index);
        for (int kind = 0; kind < 5; ++kind) {
            EXPECT_EQ(boxes.Count(kind), c.counts[size_t(kind)]) << "kind " << kind;
            for (int number = 1; number <= 1000; ++number) {
                const bool held = number <= c.counts[size_t(kind)];
                ASSERT_EQ(boxes.Find(kind * 1000 + number) != nullptr, held) << kind * 1000 + number;
            }
        }
        EXPECT_EQ(boxes.Count(-1), 0);
        EXPECT_EQ(boxes.Count(5), 0);
        for (int none : {0, -1, -1001, 5001})
            EXPECT_EQ(boxes.Find(none), nullptr) << none;
    }
}

// The row look-up gives the first box of the row by index, whichever was
// given the row first, and follows a box to its new row.
TEST(BoxContents, ARowGivesItsLowestBoxOfTheKind) {
    BoxContents boxes;
    for (int index : {1, 2, 3, 1001})
        boxes.Add(index);
    boxes.SetRow(3, 7);
    boxes.SetRow(2, 7);
    boxes.SetRow(1001, 7);
    EXPECT_EQ(boxes.IndexOfRow(0, 7), 2);
    EXPECT_EQ(boxes.IndexOfRow(1, 7), 1001) << "each kind has its own rows";
    boxes.SetRow(1, 7);
    EXPECT_EQ(boxes.IndexOfRow(0, 7), 1);

    boxes.SetRow(1, 8);
    EXPECT_EQ(boxes.IndexOfRow(0, 7), 2) << "the box left the row";
    EXPECT_EQ(boxes.IndexOfRow(0, 8), 1);
    EXPECT_EQ(boxes.Find(1)->row, 8);
    boxes.SetRow(2, 0);
    boxes.SetRow(3, 0);
    EXPECT_EQ(boxes.IndexOfRow(0, 7), std::nullopt);
    EXPECT_EQ(boxes.IndexOfRow(0, 0), std::nullopt) << "row 0 is no row";
    EXPECT_EQ(boxes.IndexOfRow(2, 8), std::nullopt);

    boxes.SetRow(4, 9);
    boxes.SetRow(1002, 9);
    EXPECT_EQ(boxes.IndexOfRow(0, 9), std::nullopt) << "a box not held takes no row";
    EXPECT_EQ(boxes.IndexOfRow(1, 9), std::nullopt);
}

// Content changes are told once each, so that a box shows each change once
// and runs its handlers once; a frame is told every time, as the box may
// have shown another meanwhile.
TEST(BoxContents, ContentIsToldOnChangeAndFrameAlways) {
    BoxContents boxes;
    boxes.Add(1);
    std::vector<int> contentTold, frameTold;
    QObject::connect(&boxes, &BoxContents::ContentChanged, [&](int index) { contentTold.push_back(index); });
    QObject::connect(&boxes, &BoxContents::FrameChanged, [&](int index) { frameTold.push_back(index); });
    struct Case {
        QString content;
        bool told;
    };
    const Case contents[] = {{"甲\r\n乙", true}, {"甲\r\n乙", false}, {"甲\n乙", true}, {"", true}, {"", false}};
    size_t expected = 0;
    for (const Case& c : contents) {
        boxes.SetContent(1, c.content);
        expected += c.told ? 1 : 0;
        EXPECT_EQ(contentTold.size(), expected) << c.content.toStdString();
        EXPECT_EQ(boxes.Content(1), c.content);
    }
    for (int frame : {1, 1, 0})
        boxes.SetFrame(1, frame);
    EXPECT_EQ(frameTold, std::vector<int>({1, 1, 1}));
    EXPECT_EQ(boxes.Frame(1), 0);
    boxes.SetLabel(1, QStringLiteral("金额"));
    EXPECT_EQ(boxes.Label(1), QStringLiteral("金额"));

    const size_t before = contentTold.size();
    boxes.SetContent(2, QStringLiteral("x"));
    boxes.SetFrame(2, 1);
    boxes.SetLabel(2, QStringLiteral("x"));
    EXPECT_EQ(contentTold.size(), before) << "a box not held changes nothing";
    EXPECT_EQ(frameTold.size(), 3u);
    EXPECT_EQ(boxes.Content(2), QString());
    EXPECT_EQ(boxes.Label(2), QString());
    EXPECT_EQ(boxes.Frame(2), 0);
}

// Clearing forgets every box and row, yet not who shows the boxes: the
// canvas unloads its boxes and makes new ones for the same document.
TEST(BoxContents, ClearForgetsTheBoxesNotWhoShowsThem) {
    BoxContents boxes;
    const int shower = 0;
    boxes.SetShownBy(&shower);
    for (int index : {1, 2, 1001})
        boxes.Add(index);
    boxes.SetRow(2, 5);
    boxes.SetContent(2, QStringLiteral("旧"));
    boxes.Clear();
    for (int kind = 0; kind < 5; ++kind)
        EXPECT_EQ(boxes.Count(kind), 0);
    EXPECT_EQ(boxes.Find(1), nullptr);
    EXPECT_EQ(boxes.IndexOfRow(0, 5), std::nullopt);
    EXPECT_TRUE(boxes.IsShownBy(&shower));

    boxes.Add(1);
    boxes.Add(2);
    EXPECT_EQ(boxes.IndexOfRow(0, 5), std::nullopt) << "a new box has no row of the old";
    EXPECT_EQ(boxes.Content(2), QString());
    EXPECT_EQ(boxes.Find(2)->row, 0);
}

}  // namespace
