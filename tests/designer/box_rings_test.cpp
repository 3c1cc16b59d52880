// Rings, chains and the links left by deleting boxes, over plain rows.
#include "designer/box_rings.h"

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace designer {
namespace {

using Writes = std::vector<LinkWrite>;

struct RingCase {
    const char* name;
    RingMember start;
    std::vector<RingMember> selected;  // index order
    // Each write names the ID of the next box and the last one names the start: from 103 with 101
    // and 105 selected, the links run 103 to 101, 101 to 105, 105 to 103.
    Writes ring;                       // column 19
    // The same walk without the closing link, each ID written with its sign turned: 104 becomes
    // "-104", the temporary -2 becomes "2".
    Writes chain;                      // column 22
};

TEST(BoxRings, RingsAndChainsInIndexOrder) {
    const RingCase cases[] = {
        {"nothing else selected", {2, 101}, {}, {}, {}},
        {"only the start selected", {2, 101}, {{2, 101}}, {}, {}},
        {"one other box: two-box ring", {2, 101}, {{5, 104}},
         {{2, 19, "104"}, {5, 19, "101"}}, {{2, 22, "-104"}}},
        {"start among the selected, in the middle", {4, 103}, {{2, 101}, {4, 103}, {6, 105}},
         {{4, 19, "101"}, {2, 19, "105"}, {6, 19, "103"}}, {{4, 22, "-101"}, {2, 22, "-105"}}},
        {"new boxes: temporary IDs", {3, -1}, {{4, -2}, {5, -3}},
         {{3, 19, "-2"}, {4, 19, "-3"}, {5, 19, "-1"}}, {{3, 22, "2"}, {4, 22, "3"}}},
        {"a row sharing the start's ID is skipped", {2, 101}, {{7, 101}, {8, 108}},
         {{2, 19, "108"}, {8, 19, "101"}}, {{2, 22, "-108"}}},
    };
    // The writes are compared as vectors, so their order counts too: the start comes first, then
    // the others in index order. With no other box both lists are empty.
    for (const RingCase& c : cases) {
        EXPECT_EQ(RingLinks(c.start, c.selected), c.ring) << c.name;
        EXPECT_EQ(ChainLinks(c.start, c.selected), c.chain) << c.name;
    }
}

struct DeletionCase {
    const char* name;
    std::vector<LinkRow> rows;
    std::map<std::pair<int, int>, QString> expected;  // (row, column) -> text
};

// The four texts stand for columns 19 to 22 in that order, but the parameters take rctl1 (22)
// before sum (20), since fewer cases need a sum.
LinkRow Row(int row, const char* id, const char* rctl, bool deleted = false, const char* rctl1 = "0",
            const char* sum = "0") {
    return {row, id, {rctl, sum, "0", rctl1}, deleted};
}

// A gap in a ring is closed by following the deleted boxes' own links to the next box that stays:
// with -2 and -3 gone from the ring -1, -2, -3, -4, box -1 links to -4. If that walk leads back to
// the box itself, the link becomes 0.
TEST(BoxRings, DeletionClosesRingsAndClearsOtherLinks) {
    const DeletionCase cases[] = {
        {"ring of three loses one",
         {Row(2, "1", "2"), Row(3, "2", "3", true), Row(4, "3", "1")},
         {{{2, 19}, "3"}}},
        {"ring of two loses one: the last box links nowhere",
         {Row(2, "1", "2"), Row(3, "2", "1", true)},
         {{{2, 19}, "0"}}},
        {"two neighbours of a ring of four go",
         {Row(2, "-1", "-2"), Row(3, "-2", "-3", true), Row(4, "-3", "-4", true), Row(5, "-4", "-1")},
         {{{2, 19}, "-4"}}},
        {"a plain link to a box that is on no ring becomes 0",
         {Row(2, "1", "2"), Row(3, "2", "0", true)},
         {{{2, 19}, "0"}}},
        {"a chain of related items stops at the gap",
         {Row(2, "-1", "0", false, "2"), Row(3, "-2", "0", true, "3"), Row(4, "-3", "0")},
         {{{2, 22}, "0"}}},
        {"sum links, marked or not, become 0",
         {Row(2, "7", "0", false, "0", "8.1"), Row(3, "8", "0", true), Row(4, "9", "0", false, "0", "-8")},
         {{{2, 20}, "0"}, {{4, 20}, "0"}}},
        {"links to boxes that stay are left alone",
         {Row(2, "1", "3", false, "-3"), Row(3, "2", "0", true), Row(4, "3", "1")},
         {}},
    };
    for (const DeletionCase& c : cases) {
        // Keyed by cell, so the order of the writes does not matter, but a missing write and an
        // extra one both fail. Deleted rows are expected to get no writes.
        std::map<std::pair<int, int>, QString> got;
        for (const LinkWrite& w : LinksAfterDeletion(c.rows))
            got[{w.row, w.col}] = w.text;
        EXPECT_EQ(got, c.expected) << c.name;
    }
}

}  // namespace
}  // namespace designer
