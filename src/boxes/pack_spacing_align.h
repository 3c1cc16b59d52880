#pragma once
// `SpacingAlign`: the line spacing (mm) and text alignment of a box packed
// into one number, as column `L` of a format row holds them:
// |spacing| + 1000 x alignment, negated when the spacing is negative.
// Alignment: 0 left, 1 right, 2 centre. |spacing| stays below 1000.
#include <QtGlobal>

#include <optional>

namespace boxes {

// `PackSpacingAlign`: PackSpacingAlign(3.5, 2) = 2003.5,
// PackSpacingAlign(-1.5, 1) = -1001.5.
double PackSpacingAlign(double spacing, qint16 alignment);

// The alignment part: the whole part of |packed| / 1000; none when that is
// beyond a 32-bit integer or packed is no number (a damaged store), as
// for a cell that holds no number.
std::optional<int> SpacingAlignAlignment(double packed);

// The spacing part: |packed| less 1000 as long as it is at least 1000 (at
// most 20 times), negative when packed is not above 0.
double SpacingAlignSpacing(double packed);

}  // namespace boxes
