/*
 * Turns the one number stored for a box into a type code and a cell count. The readers differ in
 * how they find that number: by control, by grid row or by open box index. The code readers then
 * pass it through ReadBoxDataType, except RoundedTypeCode, which rounds the raw number instead.
 */
#include "automation/box_data_type.h"

#include "boxes/box_param_grid.h"
#include "document/open_format.h"
#include "platform/runtime/vb_runtime.h"

namespace automation {
namespace {

// Fix(stored) as an int; a value no type comes near stays out of every
// range.
int WholePart(double stored) {
    const double whole = platform::Fix(stored);
    // Written as a negated range test so that a NaN fails it too and never reaches the cast, which
    // would be undefined for it.
    if (!(whole > -1000 && whole < 1000))
        return -1;
    return static_cast<int>(whole);
}

// The count packed as hundredths: a little is added so that 114.07, held
// as 114.06999..., still has 7 cells.
int HundredthsCount(double stored, int code) {
    // For 114.07, (0.07 + 0.0001) * 100 is about 7.01, which is cut to 7.
    return static_cast<int>(platform::Int((stored - code + 0.0001) * 100));
}

}  // namespace

BoxDataType ReadBoxDataType(double stored) {
    const int whole = WholePart(stored);
    if (whole >= 1 && whole <= 99)
        return {kCellAmountWithSymbol, whole};
    if (whole >= 201 && whole <= 299)
        return {kCellDigits, whole - 200};
    if (whole >= 301 && whole <= 399)
        return {kCellAmountNoSymbol, whole - 300};
    if (whole == kCellCapitals || whole == kCellCapitalsNoFen)
        return {whole, HundredthsCount(stored, whole)};
    return {whole, 0};
}

int BorderStyleFor(double stored) {
    // Compares the raw value, fraction included, so 99.5 still gets the border of type 011.
    return (stored > 0 && stored < 100) || (stored > 200 && stored < 400) ? 1 : 0;
}

double StoredTypeValue(const boxes::BoxParamGrid& grid, const QObject* box) { return grid.GetCtlCash(box); }

double StoredTypeOfRow(const boxes::BoxParamGrid& grid, qint32 row) { return grid.GetRowCash(row); }

double StoredTypeOfOpenBox(int index) {
    const document::OpenFormat& open = document::Open();
    const document::BoxContent* box = open.Boxes().Find(index);
    // Without such a box or without a grid the result is 0, the plain text type.
    return box && open.Rows() ? StoredTypeOfRow(*open.Rows(), box->row) : 0;
}

int DataTypeCodeOf(const boxes::BoxParamGrid& grid, const QObject* box) {
    return ReadBoxDataType(StoredTypeValue(grid, box)).code;
}

int TypeCodeOfRow(const boxes::BoxParamGrid& grid, qint32 row) {
    return ReadBoxDataType(StoredTypeOfRow(grid, row)).code;
}

qint32 RoundedTypeCode(const boxes::BoxParamGrid& grid, const QObject* box) {
    return platform::TryCLng(StoredTypeValue(grid, box)).value_or(0);
}

}  // namespace automation
