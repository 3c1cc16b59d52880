/*
 * Shows a page inside a frame widget: keeps its place in twips, moves it with two scroll bars and
 * paints a backdrop from cached tiles. Each change of place goes into geometry_ first and then
 * through ApplyPlacement, so the widget's pixels always derive from the twips. Bar signals return
 * through PHS_Change and VS_Change, which compute the edge from the bar's value. DrawPageGrid
 * plans for the current canvas size, so it has to follow a resize; paintEvent then fetches tiles
 * on demand.
 */
#include "boxes/page_canvas.h"

#include <QPaintEvent>
#include <QPainter>
#include <QScrollBar>

#include <exception>

namespace boxes {
namespace {

// Tiles of the backdrop, in pixels a side. A whole-canvas image would need
// hundreds of megabytes at a high zoom; tiles are painted as they come into
// view and dropped all together once too many are kept.
constexpr int kTilePixels = 256;
// At a pixel ratio of 1 a full tile takes 256 x 256 x 4 bytes = 256 KiB, which caps the cache at
// 64 MiB.
constexpr std::size_t kMaxTiles = 256;

// The maximum goes in before the value because Qt clamps a value to the range in force: going from
// a maximum of 5 to 10 with value 8 would otherwise end at 5. A disabled bar keeps its old
// maximum. Either setter can emit valueChanged and so move the canvas before this returns.
void SetScrollBar(QScrollBar* bar, bool enabled, int maximum, int value) {
    if (bar == nullptr)
        return;
    if (enabled)
        bar->setMaximum(maximum);
    bar->setValue(value);
    bar->setEnabled(enabled);
}

}  // namespace

PageCanvas::PageCanvas(QWidget* frame) : QFrame(frame) { setFrameShape(QFrame::NoFrame); }

// The open page is a bare pointer to geometry_, so it is cleared before that member dies, unless
// another canvas has become the open one.
PageCanvas::~PageCanvas() {
    if (OpenPage() == &geometry_)
        SetOpenPage(nullptr);
}

void PageCanvas::MakeOpenPage() { SetOpenPage(&geometry_); }

// ---- Place and size -------------------------------------------------------

void PageCanvas::SetFrameSize(double width, double height) { geometry_.SetFrameSize(width, height); }

void PageCanvas::SetCanvasRect(const TwipsRect& rect) {
    geometry_.SetCanvas(rect);
    ApplyPlacement();
}

void PageCanvas::SetCanvasLeft(double left) {
    geometry_.SetCanvasLeft(left);
    ApplyPlacement();
}

void PageCanvas::SetCanvasTop(double top) {
    geometry_.SetCanvasTop(top);
    ApplyPlacement();
}

void PageCanvas::SetCanvasSize(double width, double height) {
    geometry_.SetCanvasSize(width, height);
    ApplyPlacement();
}

void PageCanvas::ApplyPlacement() {
    const TwipsRect& c = geometry_.Canvas();
    setGeometry(CanvasPixels(c.left), CanvasPixels(c.top), CanvasPixels(c.width), CanvasPixels(c.height));
}

// ---- Scrolling ------------------------------------------------------------

void PageCanvas::AttachScrollBars(QScrollBar* horizontal, QScrollBar* vertical) {
    horizontal_ = horizontal;
    vertical_ = vertical;
    for (QScrollBar* bar : {horizontal_, vertical_}) {
        bar->setMinimum(0);
        // Bar values count scroll steps, not pixels, so arrow and page clicks both move by one
        // step.
        bar->setSingleStep(1);
        bar->setPageStep(1);
    }
    connect(horizontal_, &QScrollBar::valueChanged, this, &PageCanvas::PHS_Change);
    connect(vertical_, &QScrollBar::valueChanged, this, &PageCanvas::VS_Change);
}

// Needs the frame size. FitPageHeight throws for a side of 0 before anything changes, so a failed
// call leaves canvas and bars as they were.
void PageCanvas::SetPageSize(double widthMm, double heightMm) {
    const double width = geometry_.FrameWidth();
    const double height = FitPageHeight(width, widthMm, heightMm);
    const double frameHeight = geometry_.FrameHeight();
    SetCanvasRect({0, 0, width, height});
    SetScrollBar(horizontal_, false, 0, 0);
    // A coarse range until `SetPageScrollBars` counts the steps exactly.
    const bool taller = height > frameHeight;
    SetScrollBar(vertical_, taller, taller ? CoarseScrollMax(height, frameHeight) : 0, 0);
}

void PageCanvas::SetPageScrollBars() {
    // A copy, because setting a bar can run the change handlers and alter the geometry while these
    // numbers are still in use.
    const TwipsRect canvas = geometry_.Canvas();
    const double frameWidth = geometry_.FrameWidth();
    const double frameHeight = geometry_.FrameHeight();

    if (canvas.height > frameHeight) {
        SetScrollBar(vertical_, true, VerticalScrollMax(canvas.height, frameHeight), 0);
    } else {
        SetScrollBar(vertical_, false, 0, 0);
        SetCanvasTop(0);
    }
    if (canvas.width > frameWidth) {
        // The value comes from the old left edge. With a canvas of 20000, a frame of 8000 and a
        // left edge of -6000, the hidden share 0.6 gives a maximum of 10, and the value is 0.3 x
        // 10 = 3.
        const int maximum = CoarseScrollMax(canvas.width, frameWidth);
        SetScrollBar(horizontal_, true, maximum, HorizontalScrollValue(canvas.left, canvas.width, maximum));
    } else {
        SetScrollBar(horizontal_, false, 0, 0);
        SetCanvasLeft(0);
    }
    // A bar whose value did not change sends nothing, yet the canvas must
    // stand where the bar says for its new size.
    VS_Change();
    PHS_Change();
}

void PageCanvas::PHS_Change() {
    if (horizontal_ == nullptr)
        return;
    const TwipsRect& c = geometry_.Canvas();
    SetCanvasLeft(HorizontalScrollLeft(c.width, geometry_.FrameWidth(), horizontal_->maximum(), horizontal_->value()));
}

void PageCanvas::VS_Change() {
    if (vertical_ == nullptr)
        return;
    SetCanvasTop(VerticalScrollTop(geometry_.FrameHeight(), vertical_->value()));
}

// ---- Backdrop -------------------------------------------------------------

bool PageCanvas::DrawPageGrid(const QPixmap& background, double widthMm, bool showRuler) {
    const TwipsRect& c = geometry_.Canvas();
    const QSize pixels(CanvasPixels(c.width), CanvasPixels(c.height));
    std::optional<RulerGrid> ruler;
    if (showRuler) {
        try {
            ruler = PlanRulerGrid(c.width, c.height, widthMm);
        } catch (const std::exception&) {
            // A page width beyond any paper: the ruler stays off, the
            // background is still shown.
        }
    }
    const qint64 pictureKey = background.isNull() ? 0 : background.cacheKey();
    // Rulers are compared line by line, so a new page width repaints even at an unchanged pixel
    // size.
    if (pixels == backdrop_.Size() && ruler == backdrop_.Ruler() && pictureKey == backdropPictureKey_)
        return backdrop_.ShowsBackground();

    backdrop_ = PageBackdrop(pixels, background.isNull() ? QImage() : background.toImage(), std::move(ruler));
    backdropPictureKey_ = pictureKey;
    tiles_.clear();
    update();
    return backdrop_.ShowsBackground();
}

// The reference points into tiles_, which a later call may empty, so use it before asking for
// another tile.
const QImage& PageCanvas::Tile(QPoint index) {
    const std::pair key(index.x(), index.y());
    if (auto found = tiles_.find(key); found != tiles_.end())
        return found->second;
    if (tiles_.size() >= kMaxTiles)
        tiles_.clear();

    // Edge tiles are cut to the canvas: at 300 pixels wide, column 1 is only 44 wide.
    const QRect area = QRect(index * kTilePixels, QSize(kTilePixels, kTilePixels)) &
                       QRect(QPoint(0, 0), backdrop_.Size());
    const qreal ratio = devicePixelRatioF();
    QImage tile(area.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    tile.setDevicePixelRatio(ratio);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    painter.translate(-area.topLeft());
    backdrop_.Paint(painter, area);
    // The painter must release the image before it is moved into the map.
    painter.end();
    return tiles_.emplace(key, std::move(tile)).first->second;
}

void PageCanvas::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    const QRect area = event->rect() & QRect(QPoint(0, 0), backdrop_.Size());
    if (area.isEmpty())
        return;
    QPainter painter(this);
    // QRect's right and bottom are the last pixels inside, hence <=: an area from 200 to 299 needs
    // columns 0 and 1.
    for (int row = area.top() / kTilePixels; row <= area.bottom() / kTilePixels; ++row) {
        for (int col = area.left() / kTilePixels; col <= area.right() / kTilePixels; ++col)
            painter.drawImage(QPoint(col, row) * kTilePixels, Tile({col, row}));
    }
}

// ---- Name labels ----------------------------------------------------------

void SetNameLabelsVisible(const std::map<int, QWidget*>& labels, bool visible) {
    // Boxes of kinds 0 to 2 have indexes 1..2999; multiples of 1000 are
    // the kinds' templates, never shown.
    constexpr int kFirstKindWithoutLabel = 3000;
    constexpr int kIndexesPerKind = 1000;
    for (const auto& [index, label] : labels) {
        if (index > 0 && index < kFirstKindWithoutLabel && index % kIndexesPerKind != 0 && label != nullptr)
            label->setVisible(visible);
    }
}

}  // namespace boxes
