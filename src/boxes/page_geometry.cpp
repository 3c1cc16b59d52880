/*
 * Computes the canvas's size, scroll positions and unit conversions from plain numbers, then
 * offers the same conversions over one canvas's state and over the open canvas. The layers call
 * downwards: the free functions without a scale argument fetch the open PageGeometry, whose
 * methods supply their own widths to the pure functions. Divisions by a size that may be 0 go
 * through Divide, so they end in an exception rather than an infinite position.
 */
#include "boxes/page_geometry.h"
#include "document/open_format.h"

#include "platform/runtime/vb_runtime.h"

#include <algorithm>
#include <cmath>

namespace boxes {
namespace {

// A bar's range is counted in fifths of what it has to cover.
constexpr double kStepsPerRange = 5.0;

// VB stops with "division by zero" here; the callers skip the step.
double Divide(double a, double b) {
    if (b == 0)
        throw PageGeometryError("除数为零");
    return a / b;
}

// The slot does not own the page: whoever sets it must clear it before the geometry is destroyed.
const PageGeometry*& OpenPageSlot() {
    static const PageGeometry* page = nullptr;
    return page;
}

const PageGeometry& TheOpenPage() {
    const PageGeometry* page = OpenPageSlot();
    if (page == nullptr)
        throw PageGeometryError("no page canvas is open");
    return *page;
}

}  // namespace

bool IsDrawablePageSize(double widthMm, double heightMm) {
    return widthMm > 0 && heightMm > 0 && widthMm <= kMaxPageRatio * heightMm && heightMm <= kMaxPageRatio * widthMm;
}

double ScreenScale(double canvasWidth, double pageWidthMm) { return Divide(canvasWidth, pageWidthMm); }

double ZoomRatio(double canvasWidth, double frameWidth) { return Divide(canvasWidth, frameWidth); }

double TwipsToMm(double twips, double screenScale) {
    // Rounding happens in thousandths: 1000 twips at 30 per mm give 33333.3, then 33333, then
    // 33.333.
    return platform::CLng(Divide(twips, screenScale) * 1000) / 1000.0;
}

double MmToTwips(double mm, double screenScale) { return platform::CLng(mm * screenScale); }

double FitPageHeight(double width, double widthMm, double heightMm) {
    return Divide(width, Divide(widthMm, heightMm));
}

int CoarseScrollMax(double canvasExtent, double frameExtent) {
    // A hidden share of 0.3 gives 1.299, rounded to 1, so 5 steps; 0.6 gives 1.599, rounded to 2,
    // so 10.
    const double hiddenShare = Divide(canvasExtent - frameExtent, canvasExtent);
    return int(kStepsPerRange) * platform::CInt(hiddenShare + 0.999);
}

int VerticalScrollMax(double canvasHeight, double frameHeight) {
    // For a canvas of 15200 and a frame of 10000, steps is 2.6, n is 3 and the result 4: four
    // steps of 2000 cover the hidden 5200.
    const double steps = Divide(canvasHeight - frameHeight, frameHeight / kStepsPerRange);
    const double n = std::max(0.0, platform::Int(steps + 0.4999999));
    // A page no dialog can make (a damaged store) overflows as in VB.
    return platform::CLng(n + 1);
}

int HorizontalScrollValue(double canvasLeft, double canvasWidth, int scrollMax) {
    return platform::CInt(std::abs(Divide(canvasLeft, canvasWidth)) * scrollMax);
}

double HorizontalScrollLeft(double canvasWidth, double frameWidth, int scrollMax, int value) {
    // Guards the division below and pins a page that fits to the left edge.
    if (scrollMax <= 0 || canvasWidth <= frameWidth)
        return 0;
    return -((canvasWidth - frameWidth) / scrollMax) * value;
}

double VerticalScrollTop(double frameHeight, int value) { return -(frameHeight / kStepsPerRange) * value; }

// ---- PageGeometry -------------------------------------------------------

double PageGeometry::PageWidthMm() const {
    // Read anew for each conversion, so a changed page width counts at once. Text that does not
    // start with a number gives 0, which makes ScreenScale throw.
    return platform::Val(document::Open().PageWidth());
}

void PageGeometry::SetFrameSize(double width, double height) {
    frameWidth_ = width;
    frameHeight_ = height;
}

void PageGeometry::SetCanvasSize(double width, double height) {
    canvas_.width = width;
    canvas_.height = height;
}

// The boxes:: prefix is needed because the member's name hides the free function.
double PageGeometry::ScreenScale() const { return boxes::ScreenScale(canvas_.width, PageWidthMm()); }

double PageGeometry::ZoomRatio() const { return boxes::ZoomRatio(canvas_.width, frameWidth_); }

double PageGeometry::TwipsToMm(double twips) const { return boxes::TwipsToMm(twips, ScreenScale()); }

double PageGeometry::MmToTwips(double mm) const { return boxes::MmToTwips(mm, ScreenScale()); }

// ---- The open canvas ----------------------------------------------------

const PageGeometry* OpenPage() { return OpenPageSlot(); }

void SetOpenPage(const PageGeometry* page) { OpenPageSlot() = page; }

double ScreenScale() { return TheOpenPage().ScreenScale(); }
double ZoomRatio() { return TheOpenPage().ZoomRatio(); }
double TwipsToMm(double twips) { return TheOpenPage().TwipsToMm(twips); }
double MmToTwips(double mm) { return TheOpenPage().MmToTwips(mm); }

}  // namespace boxes
