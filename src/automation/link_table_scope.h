#pragma once
// `LinkTableScope`: while one lives, the `AutoCalc` runs on the open canvas
// share one link table instead of reading every text box's row of
// `BoxParamGrid` at each run. Showing a batch record leaves every text box
// in turn, a run each, and the rows do not change on the way; reading them
// once per record instead of once per box is most of the cost of showing
// it on a wide format.
//
// The table read first stays only as long as nothing can have changed it:
// any change the grid announces (cells, rows, a reset) or a grid or box set
// other than the one it was read from makes the next run read it afresh,
// and a grid holding its announcements back (between BeginBatch and
// EndBatch) is read at every run. Outside a scope every run reads the rows
// itself. Scopes nest; the table goes with the outermost one.
namespace boxes {
class BoxParamGrid;
}  // namespace boxes
namespace document {
class BoxContents;
}  // namespace document

namespace automation {

class BoxLinkTable;

class LinkTableScope {
public:
    LinkTableScope();
    ~LinkTableScope();
    LinkTableScope(const LinkTableScope&) = delete;
    LinkTableScope& operator=(const LinkTableScope&) = delete;
};

// The link table of grid and its boxes for one `AutoCalc` run: the shared
// one inside a scope when it still holds, otherwise read now (and shared
// from then on inside a scope).
BoxLinkTable LinkTableFor(const boxes::BoxParamGrid& grid, const document::BoxContents& boxes);

}  // namespace automation
