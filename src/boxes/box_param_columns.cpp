/*
 * Holds two parallel lists for the columns of a box's parameter row, one of field names and one of
 * captions. The position in a list is the column number, so both must keep the same length and
 * order.
 */
#include "boxes/box_param_columns.h"

namespace boxes {

// Built on the first call and shared by reference afterwards. Position 0 is ID and position 17 is
// Clas; the unnamed entry at position 1 has to stay, or each later name would slip one column to
// the left.
const QStringList& BoxParamFieldNames() {
    static const QStringList names = {
        QStringLiteral("ID"),
        QString(),
        QStringLiteral("LBL"),
        QStringLiteral("Dir"),
        QStringLiteral("X"),
        QStringLiteral("Y"),
        QStringLiteral("W"),
        QStringLiteral("H"),
        QStringLiteral("S"),
        QStringLiteral("L"),
        QStringLiteral("Color"),
        QStringLiteral("fName"),
        QStringLiteral("fSize"),
        QStringLiteral("fBold"),
        QStringLiteral("fItalic"),
        QStringLiteral("fUnderline"),
        QStringLiteral("fStrikethru"),
        QStringLiteral("Clas"),
        QStringLiteral("Cash"),
        QStringLiteral("RCtl"),
        QStringLiteral("SumID"),
        QStringLiteral("SumID1"),
        QStringLiteral("RCtl1"),
        QStringLiteral("Mem"),
    };
    return names;
}

// Same 24 positions as the field names: 17 is the caption for Clas, for instance. A column added
// to one list needs its entry at the same place in the other.
const QStringList& BoxParamCaptions() {
    static const QStringList captions = {
        QStringLiteral("ID"),
        QStringLiteral("序号"),
        QStringLiteral("标签内容"),
        QStringLiteral("标签位置"),
        QStringLiteral("横向位置(毫米)"),
        QStringLiteral("纵向位置(毫米)"),
        QStringLiteral("宽度(毫米)"),
        QStringLiteral("高度(毫米)"),
        QStringLiteral("字间距(毫米)"),
        QStringLiteral("行距(毫米)"),
        QStringLiteral("字体颜色"),
        QStringLiteral("字体"),
        QStringLiteral("字号"),
        QStringLiteral("黑体"),
        QStringLiteral("斜体"),
        QStringLiteral("下划线"),
        QStringLiteral("删除线"),
        QStringLiteral("类别"),
        QStringLiteral("数据类别"),
        QStringLiteral("关联项"),
        QStringLiteral("累加框"),
        QStringLiteral("累加框1"),
        QStringLiteral("相关项1"),
        QStringLiteral("固定文字"),
    };
    return captions;
}

}  // namespace boxes
