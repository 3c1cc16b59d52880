#pragma once
// `LabelSide`: where a box's prompt label (`NameLabel`) stands. The format
// stores the code (`Fmt.Dir`); the box parameter grid shows the text.
#include <QString>
#include <QtGlobal>

#include <optional>

namespace boxes {

enum LabelSide : qint16 {
    kSideAbove = 0,  // "上方"
    kSideLeft = 1,   // "左边", the side of a new box
    kSideRight = 2,  // "右边"
    kSideBelow = 3,  // "下方"
};

// `DirTextToCode`: "上方" 0, "左边" 1, "右边" 2, "下方" 3; any other text 0.
qint16 DirTextToCode(const QString& text);

// `DirCodeToText`: the reverse; any other code gives the empty text.
QString DirCodeToText(int code);

// Where a label width x height twips goes beside a box (left, top, width,
// height in twips), for side 0-3; nullopt for any other side, which
// leaves the label where it is. Beside the box (sides 1 and 2) the label
// stands 40 twips below the box's top, in line with the box's text.
struct LabelPlace {
    double left = 0;
    double top = 0;
};
std::optional<LabelPlace> NameLabelPlace(int side, double boxLeft, double boxTop, double boxWidth,
                                         double boxHeight, double labelWidth, double labelHeight);

}  // namespace boxes
