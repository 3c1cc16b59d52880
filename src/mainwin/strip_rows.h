#pragma once
// Groups of controls laid along a strip in rows, as a tool bar wraps: each
// group keeps its design distance from the one before it while the row
// has room, and the first group that would pass the strip's right edge
// starts the next row at the strip's left edge. A window narrower than
// the design (a small screen, or a large desktop scale) keeps every
// control on the window. Widths in twips.
#include <vector>

namespace mainwin {

struct StripGroup {
    double designLeft = 0;  // where the design puts it, in the strip
    double width = 0;
};

struct StripPlace {
    double left = 0;
    int row = 0;  // from 0
};

// The groups in design order. Where everything fits, every group stays at
// its design left. A group wider than the strip takes a row of its own.
std::vector<StripPlace> PlaceInRows(const std::vector<StripGroup>& groups, double stripWidth);

// Rows the places take (1 for none).
int RowsOf(const std::vector<StripPlace>& places);

}  // namespace mainwin
