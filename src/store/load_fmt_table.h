#pragma once
// The store's half of `LoadFmtTable`: which rows of table Fmt are the boxes
// of a format, in which order, and how a font size is scaled for this
// screen. The grid's layout and the label-side texts are the box model's
// (mainwin::LoadFmtTable puts the two together).
#include "platform/grid/grid_model.h"

#include <QString>

namespace store {

// Boxes of one kind together, each kind in the order its boxes were first
// saved.
inline const QString kFmtTableOrder = QStringLiteral("Clas,ID");

// Replaces the data rows of grid (a table grid of "Fmt") with the box rows
// of the format name, matched without letter case: every row of the format
// but its `WholeFormatRow`; a row whose `LBL` is null is no box and is left
// out too. The table convention fills the cells (LoadGridFromTable).
void LoadFmtRows(platform::GridModel& grid, const QString& name);

// A loaded font size (column 12) times factor, to two decimals with halves
// to even, as text: 10.5 at 18860 / 15020 gives "13.18". A text that is
// no number throws platform::ConversionError.
QString ScaledFontSize(const QString& cell, double factor);

}  // namespace store
