#include "printing/font_size_search.h"

#include <cmath>

namespace printing {
namespace {

constexpr double kFinestCoarseStep = 0.3;
constexpr double kFineStep = 0.1;

// Step 7: returns the width measured last.
double CoarseSearch(double target, double w, const FontSizeProbe& probe) {
    double step = w > target ? -4.0 : 10.0;
    for (int pass = 0; pass < kMaxCoarsePasses; ++pass) {
        // Never step down past zero; compared in single precision as the
        // printer keeps its size.
        if (-static_cast<float>(probe.size()) > static_cast<float>(step)) step = -probe.size();
        probe.setSize(probe.size() + step);
        w = probe.measure();
        if ((step > 0 && w > target) || (step <= 0 && w < target)) step = -step / 2.0;
        if (std::abs(step) < kFinestCoarseStep) break;
    }
    return w;
}

// Step 8: 0.1 point at a time towards the target. Going down, the first
// size that fits ends it; going up, the last size that still fits.
void FineAdjust(double target, double w, const FontSizeProbe& probe) {
    const bool down = w > target;
    const double step = down ? -kFineStep : kFineStep;
    const double base = probe.size();
    for (int i = 1; i <= kMaxFineSteps; ++i) {
        probe.setSize(base + step * i);
        w = probe.measure();
        if (down && w <= target) return;
        if (!down && w > target) {
            probe.setSize(base + step * (i - 1));
            return;
        }
    }
}

}  // namespace

double SearchFontSize(double target, const FontSizeProbe& probe) {
    probe.setSize(kSearchStartSize);
    double w = probe.measure();
    w = CoarseSearch(target, w, probe);
    FineAdjust(target, w, probe);
    return probe.size();
}

}  // namespace printing
