#pragma once
// `FixedTextBox`: a text box whose row has no label text (column 2 empty).
// Its text is part of the format, printed on every bill, and stored in
// `Fmt.Mem`. While the format is open the text's working copy is the row's
// hidden `Mem` cell (loaded from `Fmt` with the row): a box bound to its row
// writes every change of its text there, so the row holds what the box
// shows, saved or not, and showing the row again never loses an edit.
namespace boxes {

class BoxParamGrid;
class TextBox;

// Whether row is a `FixedTextBox`'s: kind 0 and an empty column 2. False
// for a row outside the data rows.
bool IsFixedTextRow(const BoxParamGrid& grid, int row);

// Shows the fixed text of row on box and binds the box to the row. A box
// shown for the first time (a new control of a rebuild) takes the row's
// `Mem`; a box already bound is the truth, and the row takes its text (so
// a labelled box that loses its label keeps what it shows). A row that is
// not a fixed text's changes nothing.
void ShowFixedText(BoxParamGrid& grid, int row, TextBox& box);

// Binds box to its row for a capture (`SaveCtlToRow`): the box is the
// truth; for a fixed text's row the `Mem` cell takes its text.
void CaptureFixedText(BoxParamGrid& grid, int row, TextBox& box);

}  // namespace boxes
