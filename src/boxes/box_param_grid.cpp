/*
 * Turns a box into its grid row and that row's text cells into numbers, and adds rows for new
 * boxes. The Tag gives the row; the forgiving readers then go through BoxCell or RowCell, which
 * turn a thrown error into nullopt for the caller to replace by a default, while GetCtlID,
 * KindOfRow and RowOfID let errors out. New IDs depend on the cells and on lowestRetired_
 * together, so RetireTempIDs has to run while the doomed rows still stand.
 */
#include "boxes/box_param_grid.h"

#include "boxes/box_control.h"
#include "boxes/box_param_columns.h"
#include "boxes/label_side.h"
#include "platform/runtime/vb_runtime.h"
#include "store/table_grid.h"

#include <QObject>
#include <QSet>
#include <QVariant>

#include <algorithm>
#include <stdexcept>

namespace boxes {

namespace {

const QString kZero = QStringLiteral("0");

}  // namespace

BoxParamGrid::BoxParamGrid(QObject* parent) : platform::GridModel(parent) {
    // Watching starts before the first layout, so that the index hears of that change too.
    idIndex_.Watch(*this);
    LayOut();
}

void BoxParamGrid::LayOut() {
    store::SetGridHeader(*this, BoxParamFieldNames(), BoxParamCaptions());
    SetTag(kBoxParamTable);
    SetColWidth(kColMem, 0);
    // The table-grid layout shows its grid; this one has no window.
    SetVisible(false);
    // With the data rows gone the numbering starts over: the next new box gets -1.
    lowestRetired_ = 0;
}

qint32 BoxParamGrid::RowOfBox(const QObject* box) {
    if (!box)
        throw std::invalid_argument("no box control");
    // A box of the arrays answers from its own side; any other object by
    // its Tag property.
    const BoxControl* control = AsBoxControl(box);
    // An empty Tag reads as row 0, the field names, where the number readers find no number and
    // fall back to 0.
    return platform::CLng(platform::Val(control ? control->Tag() : box->property("Tag").toString()));
}

std::optional<QString> BoxParamGrid::BoxCell(const QObject* box, int col) const {
    try {
        return RowCell(RowOfBox(box), col);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

std::optional<QString> BoxParamGrid::RowCell(int row, int col) const {
    try {
        return TextMatrix(row, col);
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

namespace {
double CashOf(const std::optional<QString>& cell) { return cell ? platform::TryCDbl(*cell).value_or(0) : 0; }
}  // namespace

double BoxParamGrid::GetRowCash(int row) const { return CashOf(RowCell(row, kColCash)); }

qint32 BoxParamGrid::BoxCellWhole(const QObject* box, int col) const {
    const std::optional<QString> cell = BoxCell(box, col);
    if (!cell)
        return 0;
    // A link of 12.1 rounds to 12 here, which drops its mark.
    return platform::TryCLng(*cell).value_or(0);
}

qint32 BoxParamGrid::GetCtlRCtl(const QObject* box, bool second) const {
    return BoxCellWhole(box, second ? kColRCtl1 : kColRCtl);
}

qint32 BoxParamGrid::GetCtlSumID(const QObject* box) const { return BoxCellWhole(box, kColSumID); }

qint32 BoxParamGrid::GetCtlSumID1(const QObject* box) const { return BoxCellWhole(box, kColSumID1); }

qint16 BoxParamGrid::GetCtlDir(const QObject* box) const {
    const std::optional<QString> cell = BoxCell(box, kColDir);
    return cell ? DirTextToCode(*cell) : qint16(kSideAbove);
}

double BoxParamGrid::GetCtlCash(const QObject* box) const { return CashOf(BoxCell(box, kColCash)); }

qint32 BoxParamGrid::GetCtlID(const QObject* box) const { return platform::CLng(TextMatrix(RowOfBox(box), kColID)); }

qint16 BoxParamGrid::KindOfRow(int row) const { return platform::CInt(TextMatrix(row, kColClas)); }

std::optional<int> BoxParamGrid::RowOfID(qint64 id) const { return idIndex_.FirstRow(*this, id); }

// With IDs 7, -1 and -3 the scan ends at -3 and the answer is -4; were 4 also a stored ID, it
// would be -5.
qint32 BoxParamGrid::NewTempID() const {
    double lowest = lowestRetired_;
    QSet<qint64> stored;
    for (int row = FixedRows(); row < Rows(); ++row) {
        const double id = platform::Val(TextMatrix(row, kColID));
        // The start value is never above 0, so stored IDs and empty cells cannot move the minimum.
        lowest = std::min(lowest, id);
        if (id > 0)
            stored.insert(qint64(id));
    }
    // A link to stored box |T| reads as the related link of temporary box
    // T: a size that some box of the grid has as its ID is passed over.
    qint32 id = lowest < 0 ? platform::CLng(lowest - 1) : -1;
    while (stored.contains(-qint64(id)))
        --id;
    return id;
}

void BoxParamGrid::RetireTempIDs(const std::vector<int>& rows) {
    for (int row : rows)
        if (row >= FixedRows() && row < Rows())
            lowestRetired_ = std::min(lowestRetired_, platform::Val(TextMatrix(row, kColID)));
}

int BoxParamGrid::AppendNewBoxRow() {
    SetRows(Rows() + 1);
    const int row = Rows() - 1;
    // The row just added is already part of the scan in NewTempID, but its empty ID reads as 0 and
    // changes nothing.
    SetTextMatrix(row, kColID, platform::NumText(NewTempID()));
    SetTextMatrix(row, kColSerial, platform::NumText(row - FixedRows() + 1));
    SetTextMatrix(row, kColDir, DirCodeToText(kSideLeft));
    for (int col : {kColS, kColL, kColCash, kColRCtl, kColRCtl1, kColSumID, kColSumID1})
        SetTextMatrix(row, col, kZero);
    return row;
}

}  // namespace boxes
