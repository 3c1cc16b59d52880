#pragma once
// `BoxLinkTable`: the links of the open format's text boxes, one
// `BoxLinkRow` per text box in grid order, read from `BoxParamGrid` for
// every `AutoCalc` run so that edits made in the grid between runs count
// at the next one (within a `LinkTableScope`, read again only after the
// grid changed).
#include <QHash>
#include <QString>
#include <QtGlobal>

#include <optional>
#include <vector>

namespace boxes {
class BoxParamGrid;
}  // namespace boxes
namespace document {
class BoxContents;
}  // namespace document

namespace automation {

struct BoxLinkRow {
    // The open text box of the row (its `BoxIndex`). Found through the grid
    // row rather than the ID, so that a box not saved yet (a negative
    // `TempBoxID`) reads and receives its own text; 0 when the row has no
    // box on the canvas.
    int box = 0;
    // The row in the grid.
    int row = 0;
    qint32 id = 0;
    // `RelationLink`s: n copies to box n, -n recalls into box n.
    qint32 rCtl = 0;
    qint32 rCtl1 = 0;
    // `SumLink`s as stored: target, sign for multiplication, a fraction for
    // the negated number.
    double sumId = 0;
    double sumId1 = 0;
};

class BoxLinkTable {
public:
    // `BuildLinkTable`: the text-box rows of grid (column 17 reads 0), their
    // boxes taken from boxes. A row whose cells cannot be read is left out.
    static BoxLinkTable Build(const boxes::BoxParamGrid& grid, const document::BoxContents& boxes);

    int Count() const { return int(rows_.size()); }
    const BoxLinkRow& Row(int position) const { return rows_.at(position); }
    const std::vector<BoxLinkRow>& Rows() const { return rows_; }

    // `LinkRowById`: the position (from 0) of the first row with that ID;
    // nullopt when the box is no text box of the table.
    std::optional<int> RowById(qint32 id) const;

private:
    std::vector<BoxLinkRow> rows_;
    QHash<qint32, int> firstById_;
};

// Whether the row's box is still on the canvas, for the row it had when
// the table was read.
bool HasBox(const BoxLinkRow& row);

// `BoxNumberByIndex`: the number form of a row's box (`GetBoxNumber`): its
// text, or for the capital-numeral types their value in digits; "" when
// the box is gone.
QString BoxNumber(const BoxLinkRow& row);

}  // namespace automation
