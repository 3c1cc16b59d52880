#pragma once
// The `BatchGrid` (`MF.MSF`(1)) and its `BoxColumnMaps`.
//
// Layout: row 0 (hidden) holds each box column's `BoxIndex`, row 1 the
// box's caption; column FixedCols-1 the record numbers 1, 2, 3...; one
// column per text, check and picture box, in that order, from FixedCols on.
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <functional>

namespace platform {
class GridModel;
}

namespace batch {

// The three `BoxColumnMaps`: element k of each list is the mapping of box
// kind*1000+k; element 0 (slot 0 / 1000 / 2000) stays empty, so each list
// holds count+1 texts (an empty list counts as a kind without boxes).
struct BoxColumnMaps {
    QStringList text;     // text boxes 1 .. nT at 1 .. nT
    QStringList check;    // check boxes 1001 .. at 1 .. nC
    QStringList picture;  // picture boxes 2001 .. at 1 .. nP
    int TextCount() const { return text.isEmpty() ? 0 : int(text.size()) - 1; }
    int CheckCount() const { return check.isEmpty() ? 0 : int(check.size()) - 1; }
    int PictureCount() const { return picture.isEmpty() ? 0 : int(picture.size()) - 1; }
    int BoxCount() const { return TextCount() + CheckCount() + PictureCount(); }
};

// The caption of a box's name label (`MF.LL`(boxIndex)).
using BoxCaption = std::function<QString(int boxIndex)>;

// `PrepareBatchGrid`: Rows = FixedRows + rows, row 0 height 0, one column
// per box, row 0 the box indexes, row 1 the captions, column 0 the record
// numbers of the preset rows. Other cells keep their texts.
void PrepareBatchGrid(platform::GridModel& grid, int rows, const BoxColumnMaps& maps, const BoxCaption& caption);

// `MergeMappings`: one list 0 .. N, slot 0 empty, element k for grid
// column FixedCols + k - 1 (text boxes, then check boxes, then pictures).
QStringList MergeMappings(const BoxColumnMaps& maps);

// `NormalizeMappings`: every element from 1 on: the typographic quotes
// become ASCII quotes, "，" becomes ",", blanks around are trimmed, then
// one leading and one trailing "," are dropped.
void NormalizeMappings(QStringList& merged);

// The estimate of records for the preset rows: lines / interval rounded up
// (interval >= 1).
int EstimateRecords(int startRow, int endRow, int interval);

}  // namespace batch
