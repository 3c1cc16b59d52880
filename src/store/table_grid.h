#pragma once
// `TableGrid`: a grid that shows the rows of a database table. Its Tag
// names the table; row 0 (height 0) holds each column's field name and
// row 1 the captions; hidden key columns come first, then the serial
// column captioned "序号" with the running numbers, then the data columns.
// The field names decide what a cell shows (see LoadGridFromTable).
#include "platform/grid/grid_model.h"
#include "store/recordset.h"

#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace store {

class GridTextMeter;

// Caption of the serial column.
inline const QString kSerialCaption = QStringLiteral("序号");

// `SetGridHeader`: lays the grid out for the table convention: one column
// per entry, two fixed rows (row 0 hidden, holding the field names; row 1
// the captions), two fixed columns, no data rows, every column aligned
// left-top and column 1 left-bottom. Lists of different length change
// nothing. A grid that cannot take the shape (fewer than three columns)
// throws platform::GridError; the Tag is not touched.
void SetGridHeader(platform::GridModel& grid, const QStringList& fieldNames, const QStringList& captions);

// `LoadGridFromTable`: replaces the data rows with the records of
// "SELECT * FROM <Tag> [WHERE where] [ORDER BY orderBy]", one row per
// record; the fixed columns end at the column captioned "序号". where
// and orderBy are fragments written by our own code; every value in where
// is a "?" with its value in params. Per column, by its field name:
//   - empty: the running number in the serial column, else nothing;
//   - "<table>:<key field>:<shown field>": the shown field of the record
//     of <table> whose ID is this record's key field (one query per
//     looked-up table, not per cell);
//   - "Color": no text; the value becomes the cell's back colour;
//   - otherwise the value as TableGridCellText writes it.
// A cell that cannot be filled stays empty; a query that cannot run
// leaves the header rows alone (with a warning on standard error). The
// columns are then fitted (in the meter's font, the main window's unless
// given) and the grid is left visible. Loading is one batch of the model.
void LoadGridFromTable(platform::GridModel& grid, const QString& where, const QString& orderBy,
                       const QVariantList& params = {});
void LoadGridFromTable(platform::GridModel& grid, const QString& where, const QString& orderBy,
                       const QVariantList& params, const GridTextMeter& meter);

// A field's value as a table grid shows it, by the field's kind: a double
// rounded to two decimals (halves to even, in 64 bits) in its shortest
// form; a date as "yyyy.mm.dd"; yes/no as "√" or ""; Null as ""; any
// other value in its ordinary text form.
QString TableGridCellText(const QVariant& value, FieldKind kind);

}  // namespace store
