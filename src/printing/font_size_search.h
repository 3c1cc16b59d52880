#pragma once
// The search behind `MatchPrinterFontSize`: the printer font size at which
// a test text is target wide. It only sets sizes, reads them back and
// measures through a probe, so it runs the same against a printer and a
// test's model of one.
#include <functional>

namespace printing {

struct FontSizeProbe {
    // The size the printer reports: a printer may round a requested size
    // to one it has, and the search goes on from the reported one.
    std::function<double()> size;
    // Asks for a size; the printer may refuse it (and keep the old one).
    std::function<void(double)> setSize;
    // The width of the test text at the current size.
    std::function<double()> measure;
};

// Measurements at most: one at the start size, 501 coarse, 10 fine.
constexpr int kMaxCoarsePasses = 501;
constexpr int kMaxFineSteps = 10;
constexpr double kSearchStartSize = 10.5;

// Starts at 10.5 points, steps by +10 (or −4 when that is already too
// wide), turning back with half the step each time the width crosses the
// target, until the step is under 0.3 points; then moves by 0.1 point
// towards the target and stops at the last size that is not wider than it
// (or after ten steps). Returns the size the printer reports at the end.
double SearchFontSize(double target, const FontSizeProbe& probe);

}  // namespace printing
