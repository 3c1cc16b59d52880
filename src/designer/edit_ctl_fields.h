#pragma once
// The text-box dialog `EditCtl` ("添加/修改控件") as plain rules over texts
// and numbers: its data-type list, how a stored `Cash` value shows in the
// type fields, how the fields pack back into the row, the link lists and
// the number checks at OK. The dialog itself (mainwin/designer/edit_ctl_dialog.h)
// only moves these values in and out of its controls.
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace designer {

// ---- The data-type list `CMB` ---------------------------------------------

// The 38 items "code｜name" in the list's order; the custom types end in
// "：" and carry no content yet.
const QStringList& EditCtlTypeItems();

// Whether an item is one of the custom types (its text holds "自定义").
bool IsCustomTypeItem(const QString& item);

// The `参数` key of a custom type's content in format: "<format>=>自定义类型"
// and the code without leading zeros (Val of the item).
QString CustomTypeKey(const QString& format, const QString& item);

// The item with content after its "：" (the head before the first "："
// kept), as `LoadUserFormat` and the "自定义" button write it.
QString CustomTypeItemText(const QString& item, const QString& content);

// The prompt of the "自定义" button for a type code.
QString CustomTypePrompt(const QString& code);

// ---- The type fields: `ShowDataTypeFields` ---------------------------------

struct DataTypeFields {
    int itemCode = 0;          // the `CMB` item to select (by its Val)
    QString caption;           // `LCode`
    double count = 0;          // `CashNum`, written as NumText
    bool countEnabled = false; // `CashNum`
    bool spacingEnabled = true;      // `TT`(5) character spacing
    bool lineSpacingEnabled = true;  // `TT`(6) line spacing
};

// How a stored `Cash` value v shows: 114.05 is item 114 with 5 digits,
// 306 item 311 with 6 cells, 205 item 211 with 5, 12 item 011 with 12, a
// plain code its own item with the code in a disabled count.
DataTypeFields DataTypeFieldsFor(double stored);

// `CMB_Click`: the value a pick shows first: the item's code, and for 114
// and 121 the code with 11 digits (114.11), so every cell type starts at 11.
double PickedTypeValue(const QString& item);

// `SetAlignOp`: the alignment options are enabled unless the type aligns by
// its cells (011, 311, 114, 121).
bool AlignOptionsEnabled(int code);

// ---- Writing back -----------------------------------------------------------

// The packed `Cash` value t of a type code and its count: 211 + 8 is 208,
// 311 + 6 is 306, 114 + 5 is 114.05; any other code gives the count (a
// plain code's count field holds the code itself).
double PackedTypeValue(int code, double count);

// Whether the type carries a cell or digit count that must be 1..99.
bool TypeHasCellCount(int code);

// `SumLink`: the box's ID, plus 0.1 for "取负" (only with a target), the
// whole negated for "累乘".
double PackSumLink(double id, bool negate, bool multiply);
// `RelationLink`: the ID, negated for "相关".
double PackRelationLink(double id, bool related);

// ---- The link lists: `FillBoxIdList` ----------------------------------------

// One row of the boxes' grid as the link lists read it.
struct LinkCandidate {
    QString id;     // column 0
    QString label;  // column 2
    QString clas;   // column 17
};

// The items of a link list: "000000｜没有相关联输入框", then the text boxes
// and then the picture boxes whose ID is above 0 and is not own, each as
// its ID padded to six digits (longer IDs kept whole), "｜" and its label.
QStringList LinkListItems(const std::vector<LinkCandidate>& rows, double ownId);

// The item of a list that shows the link value id (|id| taken whole); 0 for
// the first item when no item has it.
int LinkListIndexOf(const QStringList& items, double id);

inline const QString kNoLinkItem = QStringLiteral("000000｜没有相关联输入框");

// ---- Checks at OK -------------------------------------------------------------

// The cell or digit count of a cell type must be 1..99 also when OK is
// pressed by Enter without the count field losing the focus (200 + 150
// would make a type-311 box): the message naming the field, or empty when
// text is a whole number 1..99 (the whole text read).
QString CellCountProblem(const QString& caption, const QString& text);

}  // namespace designer
