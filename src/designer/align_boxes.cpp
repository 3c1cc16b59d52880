/*
 * Works out, without touching any control, how selected boxes are brought to a common edge or
 * size, and how far a font size may step. The reference is gathered over the selected boxes by
 * AlignReference, shown in millimetres by ReferenceInMm, replaced by what ReadAlignAnswer makes of
 * the user's answer, and turned into one move or resize per box by AlignStepFor. TakesPart guards
 * both the gathering and the stepping, so a box that did not count towards the reference is not
 * moved by it either.
 */
#include "designer/align_boxes.h"

#include "platform/runtime/vb_runtime.h"
#include "store/format_value_limits.h"

#include <algorithm>

namespace designer {
namespace {

constexpr int kLineKind = 3;
// Below any edge or size a box can have: "no box seen yet".
constexpr double kNoReference = -10000;

bool IsSizeMode(qint16 mode) { return mode == kAlignWidth || mode == kAlignHeight; }

// The edge or size of box that mode compares.
double MeasureOf(qint16 mode, const AlignBox& box) {
    switch (mode) {
    case kAlignTop: return box.top;
    case kAlignLeft: return box.left;
    case kAlignRight: return box.left + box.width;
    case kAlignBottom: return box.top + box.height;
    case kAlignWidth: return box.width;
    default: return box.height;
    }
}

// Top and left take the smallest; a reference still below 0 has seen no box.
double NextReference(qint16 mode, double reference, double measure) {
    if (mode == kAlignTop || mode == kAlignLeft)
        return (reference > measure || reference < 0) ? measure : reference;
    return std::max(reference, measure);
}

qint32 WholeTwips(double twips) { return platform::CLng(twips); }

}  // namespace

std::vector<int> AlignKinds(qint16 mode) {
    if (IsSizeMode(mode))
        return {0, 2, 4};
    return {0, 1, 2, 3, 4};
}

bool TakesPart(qint16 mode, int kind) {
    if (kind == kLineKind)
        return false;
    const std::vector<int> kinds = AlignKinds(mode);
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

std::optional<double> AlignReference(qint16 mode, std::span<const AlignBox> boxes) {
    double reference = kNoReference;
    for (const AlignBox& box : boxes) {
        if (box.selected && TakesPart(mode, box.kind))
            reference = NextReference(mode, reference, MeasureOf(mode, box));
    }
    if (reference < 0)
        return std::nullopt;
    return reference;
}

// Scaling by 100 before rounding keeps two decimals: 1000 twips at 56.7 twips per millimetre is
// 17.6367, rounded as 1764 and returned as 17.64.
double ReferenceInMm(double referenceTwips, double screenScale) {
    return platform::RoundHalfEven(referenceTwips / screenScale * 100) / 100;
}

AlignAnswer ReadAlignAnswer(qint16 mode, const QString& answer, double screenScale) {
    const QString trimmed = answer.trimmed();
    if (trimmed.isEmpty())
        return AlignCancelled{};
    const std::optional<double> mm = platform::TryCDbl(trimmed);
    if (!mm)
        return AlignRefused{kAlignNotANumber};
    // Edges may be 0 or negative here; the sign matters just for width and height.
    if (IsSizeMode(mode) && *mm <= 0)
        return AlignRefused{kAlignSizeNotPositive};
    return *mm * screenScale;
}

AlignStep AlignStepFor(qint16 mode, const AlignBox& box, double referenceTwips) {
    AlignStep step;
    if (!TakesPart(mode, box.kind))
        return step;
    // The difference is signed. For the right edge, a box at left 100 with width 300 and a
    // reference of 500 gets dx = 100 and keeps its width.
    const qint32 difference = WholeTwips(referenceTwips - MeasureOf(mode, box));
    switch (mode) {
    case kAlignTop:
    case kAlignBottom: step.dy = difference; break;
    case kAlignLeft:
    case kAlignRight: step.dx = difference; break;
    case kAlignWidth: step.dw = difference; break;
    default: step.dh = difference; break;
    }
    return step;
}

double ShiftedFontSize(double size, double delta) {
    const double shifted = size + delta;
    // The inner max keeps a size already above the limit where it is instead of pulling it down to
    // the limit.
    if (delta >= 0)
        return std::min(shifted, std::max(size, store::LimitOf(store::FormatValue::FontSize).high));
    // From 0.8 with -0.5, the floor is min(0.8, 1.0) = 0.8, so the size stays 0.8 and is not
    // raised to 1.
    return std::max(shifted, std::min(size, kMinFontSize));
}

}  // namespace designer
