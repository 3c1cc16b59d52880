/*
 * Reads both scale factors afresh on each call, from the boxes' own page canvas or else the open
 * page.
 */
#include "boxes/canvas_scale.h"

#include "boxes/box_arrays.h"
#include "boxes/page_canvas.h"
#include "boxes/page_geometry.h"

#include <cmath>
#include <exception>

namespace boxes {

namespace {

template <class Read>
std::optional<double> Factor(Read read) {
    try {
        const double value = read();
        // Zero, negative, infinite and NaN values count as missing, just like a read that throws.
        if (std::isfinite(value) && value > 0)
            return value;
    } catch (const std::exception&) {
    }
    return std::nullopt;
}

}  // namespace

CanvasScale CanvasScaleOf(const BoxArrays& boxes) {
    const auto* canvas = qobject_cast<const PageCanvas*>(boxes.Canvas());
    const PageGeometry* page = canvas ? &canvas->Geometry() : OpenPage();
    if (!page)
        return {};
    // Each factor is read on its own, so one can fail without losing the other.
    return {Factor([page] { return page->ScreenScale(); }), Factor([page] { return page->ZoomRatio(); })};
}

}  // namespace boxes
