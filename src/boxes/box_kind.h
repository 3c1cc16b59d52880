#pragma once
// `BoxKind`: the five kinds of input box. The code is what a format stores
// (`Fmt.Clas`, column 17 of a `BoxParamRow`), so the values never change.
#include <QtGlobal>

namespace boxes {

enum BoxKind : qint16 {
    kTextBox = 0,
    kCheckBox = 1,
    kPictureBox = 2,
    kLineBox = 3,
    kLabelBox = 4,
};

inline constexpr int kBoxKindCount = 5;

// A kind's boxes are numbered kind x 1000 + 1 .. kind x 1000 + 999 (see
// box_index.h), so a kind holds this many boxes at most.
inline constexpr int kMaxBoxesPerKind = 999;

constexpr bool IsBoxKind(int kind) { return kind >= 0 && kind < kBoxKindCount; }

// Text, check and picture boxes carry a prompt label (`NameLabel`); lines
// and labels do not.
constexpr bool HasNameLabel(int kind) { return kind >= kTextBox && kind <= kPictureBox; }

}  // namespace boxes
