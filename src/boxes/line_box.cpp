/*
 * Places, masks and paints a line widget from end points held in twips. A change to the ends or
 * the width goes through Replace, which sets geometry, origin_ and mask together; colour, style
 * and selection only repaint. Painting relies on the origin_ that Replace left.
 */
#include "boxes/line_box.h"

#include "boxes/line_geometry.h"
#include "designer/selected_look.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/vb_color.h"

#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>

namespace boxes {

namespace {

QPointF CanvasPixels(double x, double y) { return {platform::TwipsToPixels(x), platform::TwipsToPixels(y)}; }

Qt::PenStyle PenStyle(int borderStyle) {
    switch (borderStyle) {
    case 0: return Qt::NoPen;
    case 2: return Qt::DashLine;
    case 3: return Qt::DotLine;
    case 4: return Qt::DashDotLine;
    case 5: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

}  // namespace

LineBox::LineBox(QWidget* parent) : QWidget(parent), BoxControl(this) { Replace(); }

void LineBox::SetEnds(double x1, double y1, double x2, double y2) {
    x1_ = x1;
    y1_ = y1;
    x2_ = x2;
    y2_ = y2;
    Replace();
}

void LineBox::SetBorderColor(qint32 color) {
    borderColor_ = color;
    update();
}

void LineBox::SetSelected(bool selected) {
    if (selected_ == selected)
        return;
    selected_ = selected;
    update();
}

void LineBox::SetBorderWidth(int width) {
    if (width < 1)
        return;
    borderWidth_ = width;
    Replace();
}

void LineBox::SetBorderStyle(int style) {
    if (style < 0 || style > 6)
        return;
    borderStyle_ = style;
    update();
}

// Half the pen's width counts once it exceeds the pointer's reach: width 1 gives 3, width 10 gives
// 5. The mask therefore never cuts into a thick line's sides.
double LineBox::Reach() const { return std::max<double>(kPointerReach, borderWidth_ / 2.0); }

// The widget is placed from the end points; the band it answers the mouse
// in is its mask.
void LineBox::Replace() {
    const auto [p1, p2] = LineWithinPlaces(CanvasPixels(x1_, y1_), CanvasPixels(x2_, y2_));
    const QRect place = LineWidgetRect(p1, p2, int(std::ceil(Reach())));
    setGeometry(place);
    origin_ = place.topLeft();
    // A mask is in the widget's own coordinates, so the canvas points are shifted by origin_,
    // which must be set first.
    setMask(QRegion(LineHitBand(p1 - origin_, p2 - origin_, Reach())));
    update();
}

void LineBox::paintEvent(QPaintEvent*) {
    if (borderStyle_ == 0)
        return;
    QPainter painter(this);
    const qint32 color = selected_ ? designer::kSelectedLookColor : borderColor_;
    QPen pen(platform::VbColorToQColor(color), borderWidth_, PenStyle(borderStyle_));
    // Qt's default square cap would carry the line half its width past each end point.
    pen.setCapStyle(Qt::FlatCap);
    painter.setPen(pen);
    // The same cut as in Replace, so that the drawn ends agree with origin_ and the mask.
    const auto [p1, p2] = LineWithinPlaces(CanvasPixels(x1_, y1_), CanvasPixels(x2_, y2_));
    painter.drawLine(p1 - origin_, p2 - origin_);
}

}  // namespace boxes
