#pragma once
// A stored format whose numbers are beyond the limits the program keeps
// (made before a dialog knew its limit, or from a copied or damaged
// DATA.mdb) still opens: the clerk is told once which box and which field,
// and is shown what can be shown. A page beyond its limits cannot be drawn
// with any box on it, so it is shown at the nearest size within them.
#include <QString>

#include <optional>

namespace mainwin {

// The page size to show for the stored captions' numbers: nullopt when
// both sides are within their limits (the page is shown as stored), else
// each side moved to the nearest size within its limit.
struct ShownPage {
    double widthMm = 0;
    double heightMm = 0;
};
std::optional<ShownPage> PageWithinLimits(double widthMm, double heightMm);

// The one message for format name whose stored rows hold a number beyond
// the limits, naming the format, the box and the field; "" when there is
// none. A failing database read gives "" (the opening tells nothing more).
QString ValuesBeyondLimitsMessage(const QString& name);

}  // namespace mainwin
