#pragma once
// The two factors between a row and its control, read from the canvas the
// boxes live on at the moment they are needed: `ScreenScale` (canvas twips
// per millimetre, for positions and sizes) and `ZoomRatio` (for font sizes
// and line widths). Either is missing while the canvas cannot give it (no
// page width, no frame); what depends on it is then left as it is.
#include <optional>

namespace boxes {

class BoxArrays;

struct CanvasScale {
    std::optional<double> screenScale;
    std::optional<double> zoomRatio;
};

// The scale of the canvas of boxes: its own page geometry when the canvas
// is a page canvas, else the open page's.
CanvasScale CanvasScaleOf(const BoxArrays& boxes);

}  // namespace boxes
