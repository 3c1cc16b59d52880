#pragma once
// `BoxDataType`: what a text box holds and how its text is converted. A
// box keeps it as one stored number (column 18 of its `BoxParamRow`,
// column `Cash` of its `Fmt` row); the five types whose characters stand in
// pre-printed cells carry their cell count n in it:
//
//   011  n          (1 to 99)        211  200 + n   (201 to 299)
//   311  300 + n    (301 to 399)     114  114 + n/100, 121  121 + n/100
//
// and every other type is stored as its code (000 as 0).
#include <QtGlobal>

class QObject;

namespace boxes {
class BoxParamGrid;
}  // namespace boxes

namespace automation {

// The type codes: the one list of them, for the conversion, the automatic
// fills, the key filter, the tick and the drop-down alike.
enum BoxTypeCode : int {
    kPlainText = 0,
    kChineseYear = 100,
    kChineseMonth = 101,
    kChineseDay = 102,
    kCapitalYuan = 103,
    kAmountWithSymbol = 104,
    kAmountNoSymbol = 105,
    kArabicYear = 106,
    kArabicMonth = 107,
    kArabicDay = 108,
    kPostcode = 109,
    kDateChinese = 110,
    kDateDashed = 111,
    kMonthDayChinese = 112,
    kMonthDayDashed = 113,
    kCellCapitals = 114,
    kTickOnly = 115,  // "只打√"
    kPercent = 116,
    kAmountNoSymbolNoComma = 117,
    kAmountNoComma = 118,
    kCustomDate = 119,
    kCapitalYuanRound = 120,
    kCellCapitalsNoFen = 121,
    kAutoNumber = 122,
    kAmountInYuan = 123,
    kFirstCustomList = 124,  // 自定义列表1
    kLastCustomList = 130,   // 自定义列表7
    kGender = 131,           // 性别
    kCipherZone = 132,       // 发票密码区
    kCustomDate2 = 133,
    kCellAmountWithSymbol = 11,
    kCellDigits = 211,
    kCellAmountNoSymbol = 311,
};

struct BoxDataType {
    // The type code, with the cell types folded onto 11, 211 and 311. A
    // stored value outside every range keeps its whole part (0 and
    // below, 134 to 200, 300, 400 and above): such a box converts nothing.
    int code = kPlainText;
    // The cells of types 011, 211, 311, 114 and 121; 0 for the others.
    int cells = 0;
};

// The type of a stored value: 114.07 is type 114 with 7 cells, a stored 7
// type 011 with 7 cells, 207 type 211 with 7, 305 type 311 with 5.
BoxDataType ReadBoxDataType(double stored);

// `BorderStyle` of a box of that stored value: 1 (a single line) for the
// cell types 011, 211 and 311, 0 for every other.
int BorderStyleFor(double stored);

// ---- Reading a box's type ------------------------------------------------

// The stored value of a box: column 18 of its row in grid as a number; 0
// when box is null, has no row, or the cell is no number.
double StoredTypeValue(const boxes::BoxParamGrid& grid, const QObject* box);

// The same for the box of a row of grid; 0 for a row outside the grid.
double StoredTypeOfRow(const boxes::BoxParamGrid& grid, qint32 row);
// The same for the open format's box of that `BoxIndex`, read from the
// document's rows; 0 when it has none or no such box.
double StoredTypeOfOpenBox(int index);

// The box's type code: ReadBoxDataType(StoredTypeValue(grid, box)).code,
// so 115.5 is 115 and a stored 7 is 11.
int DataTypeCodeOf(const boxes::BoxParamGrid& grid, const QObject* box);

// The key filter's reading: the stored value rounded as a long (CLng,
// halves to even), so 114.6 is 115 and a stored 7 stays 7; 0 when the
// value cannot be read or does not fit.
qint32 RoundedTypeCode(const boxes::BoxParamGrid& grid, const QObject* box);
// DataTypeCodeOf for the box of a row.
int TypeCodeOfRow(const boxes::BoxParamGrid& grid, qint32 row);

}  // namespace automation
