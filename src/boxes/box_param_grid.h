#pragma once
// `BoxParamGrid`: the working copy of the open format's input boxes, one
// `BoxParamRow` of 23 text cells per box (columns in box_param_columns.h)
// and the hidden `Mem` cell with a fixed-text box's text,
// laid out as a table grid of "Fmt": row 0 the field names (hidden), row 1
// the captions, data rows from row 2. It is data only and never shown;
// the main window holds it, the format is loaded into it and saved from
// it, and the canvas's box controls are built from it.
//
// A box control knows its row by its Tag; the accessors below go from a
// box to its row's values. A box's row is the leading number of its Tag
// as a whole number.
#include "boxes/box_id_index.h"
#include "platform/grid/grid_model.h"

#include <QtGlobal>

#include <optional>
#include <vector>

class QObject;

namespace boxes {

// A saved box has its `Fmt.ID`, above 0; an unsaved one a negative
// `TempBoxID`, which another unsaved box of an earlier session may have
// had: the history holds nothing of its own under it.
inline bool IsSavedBoxID(qint64 id) { return id > 0; }

class BoxParamGrid : public platform::GridModel {
    Q_OBJECT
public:
    // An empty grid already laid out (no data rows).
    explicit BoxParamGrid(QObject* parent = nullptr);

    // Lays the grid out afresh, its data rows dropped: the table grid's
    // header with the 23 columns and the hidden `Mem`, Tag "Fmt".
    void LayOut();

    // ---- Row of a box ---------------------------------------------------
    // Val of the box's Tag as a whole number (halves to even); throws
    // std::invalid_argument for no box, platform::ConversionError beyond a
    // 32-bit number.
    static qint32 RowOfBox(const QObject* box);

    // ---- Accessors that never fail: a missing box, a box without a row, an
    // empty cell or a text that is no number all give 0 ---------------------
    // `GetCtlRCtl`: column 22 (`RCtl1`) when second, else column 19 (`RCtl`).
    qint32 GetCtlRCtl(const QObject* box, bool second) const;
    // `GetCtlSumID`: column 20; a `SumLink` with its .1 mark gives the ID.
    qint32 GetCtlSumID(const QObject* box) const;
    // `GetCtlSumID1`: column 21.
    qint32 GetCtlSumID1(const QObject* box) const;
    // `GetCtlDir`: the `LabelSide` of column 3.
    qint16 GetCtlDir(const QObject* box) const;
    // `GetCtlCash`: column 18 as a number.
    double GetCtlCash(const QObject* box) const;

    // A cell of a row, as the never-failing accessors read it: nullopt for a
    // row or column outside the grid.
    std::optional<QString> RowCell(int row, int col) const;
    // `GetCtlCash` of the box of a row.
    double GetRowCash(int row) const;

    // ---- Accessors whose failure reaches the caller -------------------------
    // `GetCtlID`: column 0 as a whole number.
    qint32 GetCtlID(const QObject* box) const;
    // The `BoxKind` of a row: column 17 as a 16-bit whole number. Throws
    // platform::GridError for a row outside the grid, ConversionError for
    // a cell that is no number.
    qint16 KindOfRow(int row) const;
    // The first data row whose column 0 reads as id, or nullopt. Throws
    // platform::ConversionError when a row above it holds no number there.
    // Constant time while the grid stays as it is.
    std::optional<int> RowOfID(qint64 id) const;

    // ---- New rows -----------------------------------------------------------
    // `NewTempID`: one below the lowest `TempBoxID` (negative column 0, by
    // its leading number) of the data rows and of the rows retired since the
    // grid was last laid out, or -1 when there is none; and
    // further down while its size is the ID of a stored box of the grid, so
    // that a link "|T|" always names that stored box.
    qint32 NewTempID() const;
    // A new last row with the values of a new box: `NewTempID`, its running
    // number, "左边", and "0" in `S`, `L`, `Cash` and the four links; its
    // other cells empty. Returns its row.
    int AppendNewBoxRow();
    // The designer deletes these rows next: their `TempBoxID`s are not
    // handed out again until the grid is laid out afresh, so that a link
    // left to a deleted new box never finds a newcomer.
    void RetireTempIDs(const std::vector<int>& rows);

private:
    // A cell of the box's row, as the never-failing accessors read it:
    // nullopt when anything on the way fails.
    std::optional<QString> BoxCell(const QObject* box, int col) const;
    qint32 BoxCellWhole(const QObject* box, int col) const;

    // A cache of the rows, kept current by the grid's own announcements.
    mutable BoxIdIndex idIndex_;
    // The lowest `TempBoxID` retired since the last lay-out; 0 for none.
    double lowestRetired_ = 0;
};

}  // namespace boxes
