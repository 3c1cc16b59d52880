#pragma once
// Page geometry: how big the canvas `PG` is for a page of so many
// millimetres, where it stands inside its frame `PFrm`, how the two scroll
// bars move it, and the two conversions between millimetres and canvas
// twips that every box position goes through.
//
// Everything here is arithmetic in twips (doubles); the canvas widget turns
// the results into pixels. The free functions are pure; `PageGeometry` is
// the state of one canvas, and the open canvas's state is reachable
// program-wide so that box code can convert without knowing the window.
#include <QString>

#include <stdexcept>
#include <utility>

namespace boxes {

// A geometry step that cannot be computed: no open canvas, or a page width
// or height of 0. Callers that skip a failing step catch std::exception
// (a result beyond a 32-bit integer throws platform::ConversionError).
class PageGeometryError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Left, top, width and height in twips of the canvas's container.
struct TwipsRect {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// ---- Pure arithmetic ---------------------------------------------------

// `ScreenScale`: canvas twips per millimetre of paper.
double ScreenScale(double canvasWidth, double pageWidthMm);
// `ZoomRatio`: 1 when the page fills the frame's width.
double ZoomRatio(double canvasWidth, double frameWidth);
// `TwipsToMm`: to the nearest 0.001 mm, halves to even.
double TwipsToMm(double twips, double screenScale);
// `MmToTwips`: to a whole (32-bit) number of twips, halves to even.
double MmToTwips(double mm, double screenScale);

// A page the canvas can be drawn at: both sides above 0, neither more than
// 20 times the other (the bounds included, cross-multiplied so that 400 x
// 20 and 20 x 400 are exactly on them).
bool IsDrawablePageSize(double widthMm, double heightMm);
inline constexpr double kMaxPageRatio = 20;

// The canvas's height for a page of that size shown `width` twips wide.
double FitPageHeight(double width, double widthMm, double heightMm);

// 5 or 10: the coarse range of a scroll bar, 10 once more than about half
// of the canvas lies outside the frame.
int CoarseScrollMax(double canvasExtent, double frameExtent);
// The vertical range after a zoom or an opening: enough fifths of the
// frame's height to reach the page's foot, plus one. ConversionError
// beyond a Long.
int VerticalScrollMax(double canvasHeight, double frameHeight);
// Where the horizontal bar stands for a canvas whose left edge is at
// canvasLeft (as a share of the width, so it survives a zoom).
int HorizontalScrollValue(double canvasLeft, double canvasWidth, int scrollMax);

// The canvas's left edge for a position of the horizontal bar. One step is
// the hidden width divided by the bar's range, so the bar's maximum puts
// the page's right edge at the frame's right edge whatever the range is;
// a fixed fifth would push the page out of view once the range is 10.
double HorizontalScrollLeft(double canvasWidth, double frameWidth, int scrollMax, int value);
// The canvas's top edge for a position of the vertical bar: one step is a
// fifth of the frame's height.
double VerticalScrollTop(double frameHeight, int value);

// ---- The state of one canvas -------------------------------------------

class PageGeometry {
public:
    // The open format's page width, read from its document as the rest of
    // the program reads it (`Wid` shows it): Val of the text.
    double PageWidthMm() const;

    void SetFrameSize(double width, double height);
    double FrameWidth() const { return frameWidth_; }
    double FrameHeight() const { return frameHeight_; }

    const TwipsRect& Canvas() const { return canvas_; }
    void SetCanvas(const TwipsRect& canvas) { canvas_ = canvas; }
    void SetCanvasLeft(double left) { canvas_.left = left; }
    void SetCanvasTop(double top) { canvas_.top = top; }
    void SetCanvasSize(double width, double height);

    // The conversions over the current canvas width and page width. They
    // throw PageGeometryError when the page width is 0 (and TwipsToMm also
    // while the canvas has no width, ZoomRatio while the frame has none).
    double ScreenScale() const;
    double ZoomRatio() const;
    double TwipsToMm(double twips) const;
    double MmToTwips(double mm) const;

private:
    double frameWidth_ = 0;
    double frameHeight_ = 0;
    TwipsRect canvas_;
};

// ---- The open canvas ---------------------------------------------------

// The geometry of the main window's canvas; null while there is none.
const PageGeometry* OpenPage();
void SetOpenPage(const PageGeometry* page);

// The conversions over the open canvas. They throw PageGeometryError when
// no canvas is open or its page width is 0, and platform::ConversionError
// when a result is beyond a 32-bit integer.
double ScreenScale();
double ZoomRatio();
double TwipsToMm(double twips);
double MmToTwips(double mm);

}  // namespace boxes
