/*
 * Translates a label's side between its code and the text shown for it, and works out the label's
 * corner for a side. Both translations read one array in which a text's position is its code, so
 * its order must stay that of LabelSide.
 */
#include "boxes/label_side.h"

#include <array>

namespace boxes {

namespace {

const std::array<QString, 4>& SideTexts() {
    static const std::array<QString, 4> texts = {
        QStringLiteral("上方"),
        QStringLiteral("左边"),
        QStringLiteral("右边"),
        QStringLiteral("下方"),
    };
    return texts;
}

// Beside the box the label's top goes this far below the box's top.
constexpr double kBesideDrop = 40;

}  // namespace

qint16 DirTextToCode(const QString& text) {
    const auto& texts = SideTexts();
    for (qint16 code = 0; code < qint16(texts.size()); ++code) {
        if (texts[code] == text)
            return code;
    }
    return kSideAbove;
}

QString DirCodeToText(int code) {
    const auto& texts = SideTexts();
    // Keeps negative and too large codes from indexing past the array.
    if (code < 0 || code >= int(texts.size()))
        return {};
    return texts[code];
}

std::optional<LabelPlace> NameLabelPlace(int side, double boxLeft, double boxTop, double boxWidth,
                                         double boxHeight, double labelWidth, double labelHeight) {
    switch (side) {
    case kSideAbove: return LabelPlace{boxLeft, boxTop - labelHeight};
    // A label 500 wide, left of a box at (1000, 600), lands at (500, 640).
    case kSideLeft: return LabelPlace{boxLeft - labelWidth, boxTop + kBesideDrop};
    case kSideRight: return LabelPlace{boxLeft + boxWidth, boxTop + kBesideDrop};
    case kSideBelow: return LabelPlace{boxLeft, boxTop + boxHeight};
    default: return std::nullopt;
    }
}

}  // namespace boxes
