#pragma once
// The page canvas `PG`: the bill's paper inside its frame `PFrm`, parent of
// every input box. It keeps its place and size in twips (`PageGeometry`),
// sets its pixels from them, follows the two scroll bars, and shows beneath
// the boxes what the last `DrawPageGrid` painted, from tiles kept until the
// next call: moving or repainting a box never repaints the grid.
#include "boxes/page_geometry.h"
#include "boxes/page_grid.h"

#include <QFrame>
#include <QImage>
#include <QPixmap>

#include <map>
#include <utility>

class QScrollBar;

namespace boxes {

class PageCanvas : public QFrame {
    Q_OBJECT
public:
    explicit PageCanvas(QWidget* frame);
    ~PageCanvas() override;

    const PageGeometry& Geometry() const { return geometry_; }
    // Makes this canvas the one `boxes::MmToTwips` and friends use.
    void MakeOpenPage();

    // ---- Place and size, in twips of the frame ----------------------
    // The frame's size as its layout set it.
    void SetFrameSize(double width, double height);
    void SetCanvasRect(const TwipsRect& rect);
    void SetCanvasLeft(double left);
    void SetCanvasTop(double top);
    // A new size keeps the canvas's top-left corner (the zoom).
    void SetCanvasSize(double width, double height);

    // ---- Scrolling --------------------------------------------------
    // `PHS` and `VS`: the canvas follows every change of their values.
    void AttachScrollBars(QScrollBar* horizontal, QScrollBar* vertical);
    // `SetPageSize` without its final redraw, which belongs to the
    // window's option handling: fits the canvas to the frame's width for a
    // page widthMm x heightMm, at the frame's top-left corner, horizontal
    // scrolling off. Throws PageGeometryError for a width or height of 0.
    void SetPageSize(double widthMm, double heightMm);
    // `SetPageScrollBars`: exact ranges for the canvas's current size.
    void SetPageScrollBars();
    // `PHS_Change`, `VS_Change`: the canvas moves to the bars' positions.
    void PHS_Change();
    void VS_Change();

    // ---- Backdrop -------------------------------------------------------
    // `DrawPageGrid` for this canvas: clears what was painted, stretches
    // background over the whole canvas unless it is null, then draws the
    // ruler for a page widthMm wide when showRuler. Returns whether the
    // background is shown.
    bool DrawPageGrid(const QPixmap& background, double widthMm, bool showRuler);
    const PageBackdrop& Backdrop() const { return backdrop_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyPlacement();
    void DisableScrollBar(QScrollBar* bar);
    const QImage& Tile(QPoint index);

    PageGeometry geometry_;
    QScrollBar* horizontal_ = nullptr;
    QScrollBar* vertical_ = nullptr;
    PageBackdrop backdrop_;
    // What the backdrop was painted from, so an unchanged redraw (the
    // designer redraws after every move of a box) keeps the tiles.
    qint64 backdropPictureKey_ = 0;
    double backdropWidthMm_ = 0;
    std::map<std::pair<int, int>, QImage> tiles_;
};

// The `NameLabel`s of text, check and picture boxes (`LL`, by `BoxIndex`)
// shown or hidden: the background picture carries the printed field names,
// which the labels would cover. The template `LL`(0) stays as it is.
void SetNameLabelsVisible(const std::map<int, QWidget*>& labels, bool visible);

}  // namespace boxes
