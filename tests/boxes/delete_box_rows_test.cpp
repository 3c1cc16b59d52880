// Which rows "删除内容框" removes: the selected boxes of every kind and the
// box under the menu, each row once, deleted from the highest down.
#include "boxes/delete_box_rows.h"

#include "canvas_fixture.h"

#include "designer/box_properties.h"
#include "designer/selected_look.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace boxes;
using boxtest::CanvasBoxes;

// Rows 2.. of the grid: kinds interleaved, identities 11 ...
constexpr int kLayout[] = {kTextBox, kCheckBox, kTextBox, kLabelBox, kPictureBox, kLineBox, kTextBox};

// Puts on the look that marks a box of its kind as selected, since selection is read back from the
// box's own look: back colour for a text box, appearance for a check box, a flag for a line, the
// border for the rest. The box must have a kind, as the result of `BoxKindOf` is dereferenced
// unchecked. A failed assertion here leaves only this helper; the calling test runs on.
void Select(QWidget* box) {
    using namespace designer;
    switch (*BoxKindOf(box)) {
    case kTextBox: WriteBoxProperty(box, prop::kBackColor, kSelectedLookColor); break;
    case kCheckBox: WriteBoxProperty(box, prop::kAppearance, kFlatAppearance); break;
    case kLineBox: WriteBoxProperty(box, kLineSelected, true); break;
    default: WriteBoxProperty(box, prop::kBorderStyle, kFramedBorder); break;
    }
    ASSERT_TRUE(IsCtlSelected(box));
}

class DeleteBoxRowsTest : public CanvasBoxes {
protected:
    // The layout afresh, nothing selected.
    void Build() {
        // Each case deletes rows, so the boxes go first and the grid is laid out again. Identities
        // then restart at 11 in row 2, which makes a row's identity its number plus 9: row 8 holds
        // "17".
        arrays.UnloadAllCtl();
        grid.LayOut();
        boxOfRow.clear();
        int id = 11;
        for (int kind : kLayout) {
            QWidget* box = AddBox(kind, platform::NumText(id++));
            boxOfRow[BoxParamGrid::RowOfBox(box)] = box;
        }
    }
    std::vector<QString> RemainingIDs() const {
        std::vector<QString> ids;
        for (int row = grid.FixedRows(); row < grid.Rows(); ++row)
            ids.push_back(grid.TextMatrix(row, kColID));
        return ids;
    }
    std::map<int, QWidget*> boxOfRow;
};

struct Case {
    const char* what;
    std::set<int> selectedRows;
    int currentRow;  // 0: no box under the menu
    // The expected rows, in order as well as content. Highest first matters because a deleted row
    // moves the later ones up: were row 2 of {4, 3, 2} deleted first, the old row 3 would become
    // row 2.
    std::vector<int> rows;
    std::vector<QString> remaining;
};

const Case kCases[] = {
    {"texts selected round a check box under the menu", {2, 4}, 3, {4, 3, 2}, {"14", "15", "16", "17"}},
    {"the box under the menu selected as well", {2, 3, 7}, 2, {7, 3, 2}, {"13", "14", "15", "17"}},
    {"the box under the menu alone", {}, 5, {5}, {"11", "12", "13", "15", "16", "17"}},
    {"every kind selected", {3, 5, 6, 7, 8}, 0, {8, 7, 6, 5, 3}, {"11", "13"}},
    {"nothing", {}, 0, {}, {"11", "12", "13", "14", "15", "16", "17"}},
};

TEST_F(DeleteBoxRowsTest, SelectedAndCurrentGoEachOnce) {
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        Build();
        for (int row : c.selectedRows)
            Select(boxOfRow.at(row));
        const QWidget* current = c.currentRow ? boxOfRow.at(c.currentRow) : nullptr;
        const std::vector<int> rows = RowsOfSelectedAndCurrent(arrays, current);
        EXPECT_EQ(rows, c.rows);
        DeleteBoxRows(grid, rows);
        EXPECT_EQ(RemainingIDs(), c.remaining);
    }
}

TEST_F(DeleteBoxRowsTest, ABoxWhoseTagNamesNoDataRowIsLeftOut) {
    Build();
    QWidget* stray = boxOfRow.at(4);
    AsBoxControl(stray)->SetTag(QStringLiteral("1"));  // the caption row
    // The box does look selected, so only its tag can keep it out of the result.
    Select(stray);
    Select(boxOfRow.at(2));
    EXPECT_EQ(RowsOfSelectedAndCurrent(arrays, nullptr), std::vector<int>{2});
}

}  // namespace
