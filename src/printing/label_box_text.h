#pragma once
// What one box of a label shows for one record of the batch grid
// (`BatchGrid`): the record's cell where the box has a column, the box's
// own contents where the batch leaves it to them.
#include "printing/label_cell.h"

#include <QString>

#include <utility>
#include <vector>

namespace platform {
class GridModel;
}

namespace printing {

// The data columns of the batch grid by the `BoxIndex` row 0 names, the
// first column of each index only. Read once per label rather than once
// per box.
class LabelColumns {
public:
    explicit LabelColumns(const platform::GridModel& batch);
    // The column of boxIndex, or -1 when the batch has none for it.
    int ColumnOf(qint32 boxIndex) const;

private:
    std::vector<std::pair<qint32, int>> columns_;  // (index, column), first per index
};

// The own contents of format.boxes[at] with the record of grid row `row`:
// as gathered for that record, else the box's bill.content.
const QString& OwnContent(const LabelTemplate& format, std::size_t at, int row);

// Whether some label of the batch shows a text box's own text: the batch
// has records and a text box's column is one no record fills. Only then
// are the records' own contents worth gathering.
bool RecordsShowOwnTexts(const LabelTemplate& format, const platform::GridModel& batch);

// The text a box of the label shows for grid row `row`; own is the box's
// own contents with that record (OwnContent), column the box's column or
// -1. A text box's `CrlfChr` is already a line break (CR LF); a label's is
// left as it stands (paper prints it). A line has none.
QString LabelBoxText(const LabelBox& box, const QString& own, const platform::GridModel& batch,
                     int row, int column);

}  // namespace printing
