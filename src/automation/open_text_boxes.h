#pragma once
// The open format's boxes as automation reads and changes them: through the
// document (document/box_contents.h), never a widget. The boxes show every
// change at once and run their own handlers, as a typed change would.
#include <QString>
#include <QtGlobal>

#include <functional>
#include <optional>

namespace boxes {
class BoxParamGrid;
}  // namespace boxes

namespace automation {

// Calls visit(index, row, grid) for the open format's text boxes `TT`(1) to
// `TT`(n) in index order, n being their count when the walk begins: index
// the box's `BoxIndex`, row its `BoxParamRow` in grid, the rows of the
// boxes. Nothing happens while the document has no rows. A box gone under a
// handler of an earlier box is passed over. A failure of visit ends the
// walk and reaches the caller.
using TextBoxVisit = std::function<void(int index, qint32 row, boxes::BoxParamGrid& grid)>;
void ForEachOpenTextBox(const TextBoxVisit& visit);

// Calls visit(index, row) for the open format's boxes of a kind in index
// order, their count taken when the walk begins, row the box's row; a box
// gone under an earlier visit is passed over.
using OpenBoxVisit = std::function<void(int index, qint32 row)>;
void ForEachOpenBoxOfKind(int kind, const OpenBoxVisit& visit);
// The same for the boxes that hold a value, kind by kind: text, check and
// picture boxes (the kinds with a prompt label).
void ForEachOpenValueBox(const OpenBoxVisit& visit);

// The content of the open box of that `BoxIndex` (a text box's text); ""
// for a box the open format has not.
QString OpenBoxText(int index);
// Gives the box its content; the box shows it at once.
void SetOpenBoxText(int index, const QString& text);
// Whether the open format has a box of that `BoxIndex`.
bool IsOpenBox(int index);

// The open box whose row holds id (the first such row; as `GetCtlByID`):
// its `BoxIndex`, or nullopt when no row has id or the row's box is not on
// the canvas. Throws as the grid's look-ups do (a row above the match with
// no number as ID, a kind that cannot be read or is none of the five).
std::optional<int> OpenBoxOfID(const boxes::BoxParamGrid& grid, qint32 id);
// The same for a box of kind: nullopt for a box of another kind.
std::optional<int> OpenBoxOfID(const boxes::BoxParamGrid& grid, qint32 id, int kind);

// `GetCtlID` of the open box of that `BoxIndex`: column 0 of its row in
// grid as a whole number. Throws for an index the open format has no box
// of, and as the grid does for a row outside it or an ID that is no number.
qint32 OpenBoxID(const boxes::BoxParamGrid& grid, int index);

}  // namespace automation
