// The link table shared by the AutoCalc runs of one scope (a batch record
// leaves every box in turn): a change of the boxes' rows between two runs
// counts at the second one, however the grid was changed.
#include "automation/link_table_scope.h"
#include "link_canvas_fixture.h"

#include <functional>

namespace {

using linktest::LinkBox;

LinkBox CopyingTo(qint32 id, qint32 target) {
    LinkBox box;
    box.id = id;
    box.lbl = QStringLiteral("项目%1").arg(id);
    box.rCtl = platform::NumText(target);
    return box;
}

class LinkTableScopeTest : public linktest::LinkCanvas {
public:
    // The cases below change the canvas from outside.
    using LinkCanvas::grid;
    using LinkCanvas::Make;

    // Box 1's copy link, in its row of the grid, now to box 3.
    void RelinkToThird() {
        const std::optional<int> row = grid.RowOfID(1);
        ASSERT_TRUE(row.has_value());
        grid.SetTextMatrix(*row, boxes::kColRCtl, QStringLiteral("3"));
    }
};

struct ScopeCase {
    const char* name;
    // What happens between the first leave of box 1 and the second.
    std::function<void(LinkTableScopeTest&)> change;
    // Where the second text arrives: box 2 or box 3.
    qint32 reached;
};

TEST_F(LinkTableScopeTest, ChangesBetweenRunsCount) {
    const ScopeCase cases[] = {
        {"nothing changed", [](LinkTableScopeTest&) {}, 2},
        {"a link cell changed", [](LinkTableScopeTest& t) { t.RelinkToThird(); }, 3},
        {"changed within a grid batch not yet announced",
         [](LinkTableScopeTest& t) {
             t.grid.BeginBatch();
             t.RelinkToThird();
         },
         3},
        {"the boxes made anew",
         [](LinkTableScopeTest& t) { t.Make({CopyingTo(1, 3), CopyingTo(2, 0), CopyingTo(3, 0)}, false); }, 3},
    };
    for (const ScopeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Make({CopyingTo(1, 2), CopyingTo(2, 0), CopyingTo(3, 0)}, false);
        const automation::LinkTableScope scope;
        Leave(1, QStringLiteral("甲"));
        ASSERT_EQ(Shown(2), QStringLiteral("甲"));
        c.change(*this);
        Leave(1, QStringLiteral("乙"));
        while (grid.InBatch())
            grid.EndBatch();
        EXPECT_EQ(Shown(c.reached), QStringLiteral("乙"));
        EXPECT_NE(Shown(c.reached == 2 ? 3 : 2), QStringLiteral("乙"));
    }
    EXPECT_TRUE(messages.isEmpty()) << messages.join("\n").toStdString();
}

// Scopes nest; after the outermost one each run reads the rows itself.
TEST_F(LinkTableScopeTest, OutsideAScopeEveryRunReadsTheRows) {
    Make({CopyingTo(1, 2), CopyingTo(2, 0), CopyingTo(3, 0)}, false);
    {
        const automation::LinkTableScope outer;
        {
            const automation::LinkTableScope inner;
            Leave(1, QStringLiteral("甲"));
        }
        Leave(1, QStringLiteral("乙"));
        EXPECT_EQ(Shown(2), QStringLiteral("乙"));
    }
    grid.BeginBatch();
    RelinkToThird();
    Leave(1, QStringLiteral("丙"));
    grid.EndBatch();
    EXPECT_EQ(Shown(3), QStringLiteral("丙"));
}

}  // namespace
