#pragma once
// The two readings of a box's `SpacingAlign` value (grid column `L`):
// sign(spacing) × (|spacing| + 1000 × alignment), with the line spacing in
// mm and the alignment 0 left, 1 right, 2 centre. The layout routines and
// the text box property dialog both decode it here.
#include <QtGlobal>

namespace printing {

constexpr qint16 kAlignLeft = 0;
constexpr qint16 kAlignRight = 1;
constexpr qint16 kAlignCentre = 2;

// `GetTextAlignment`(L): Int(Abs(L) / 1000).
qint16 GetTextAlignment(double spacingAlign);

// `GetLineSpacing`(L): the line spacing in mm, the sign of L kept; the
// thousands that carry the alignment are taken away (at most 20 of them).
double GetLineSpacing(double spacingAlign);

}  // namespace printing
