#include "boxes/pack_spacing_align.h"

#include "platform/runtime/vb_runtime.h"

#include <cmath>

namespace boxes {

namespace {
constexpr double kAlignStep = 1000.0;
// The printer strips the alignment at most this often; a larger number
// keeps the rest as its spacing.
constexpr int kMaxAlignSteps = 20;
}  // namespace

double PackSpacingAlign(double spacing, qint16 alignment) {
    const double packed = std::abs(spacing) + kAlignStep * alignment;
    return spacing < 0 ? -packed : packed;
}

std::optional<int> SpacingAlignAlignment(double packed) {
    return platform::TryCLng(platform::Int(std::abs(packed) / kAlignStep));
}

double SpacingAlignSpacing(double packed) {
    double spacing = std::abs(packed);
    for (int step = 0; step < kMaxAlignSteps && spacing >= kAlignStep; ++step)
        spacing -= kAlignStep;
    if (spacing == 0)
        return 0;
    return packed <= 0 ? -spacing : spacing;
}

}  // namespace boxes
