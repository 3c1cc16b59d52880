#pragma once
// The `MousePointer` values the designer gives the canvas and the boxes,
// one set for the line hover, the box handles and the line drag alike, and
// the Qt cursor each one shows.
#include <Qt>

namespace designer {

inline constexpr int kPointerDefault = 0;
inline constexpr int kPointerCross = 2;     // over a line's body
inline constexpr int kPointerIBeam = 3;     // over a box, away from its handles
inline constexpr int kPointerSizeAll = 5;   // a box's move handle; a line's start point
inline constexpr int kPointerSizeNWSE = 8;  // a box's resize handle; a line's end point

inline Qt::CursorShape CursorShapeOf(int pointer) {
    switch (pointer) {
    case kPointerCross: return Qt::CrossCursor;
    case kPointerIBeam: return Qt::IBeamCursor;
    case kPointerSizeAll: return Qt::SizeAllCursor;
    case kPointerSizeNWSE: return Qt::SizeFDiagCursor;
    default: return Qt::ArrowCursor;
    }
}

}  // namespace designer
