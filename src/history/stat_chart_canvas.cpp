/*
 * Turns the chart's twip coordinates into strokes on a QPainter. Colour, draw style and font are
 * kept here and applied at each stroke, so a setter affects only what is drawn or measured after
 * it. Measurements come back in twips, ready for layout.
 */
#include "history/stat_chart_canvas.h"

#include "history/stat_chart.h"
#include "platform/geometry/screen_metrics.h"
#include "platform/runtime/vb_runtime.h"

#include <QFontMetricsF>

namespace history::detail {
namespace {

using platform::kTwipsPerPixel;

// Points to the screen's pixels.
int PointsToPixels(double points) {
    // 9 points become 12 pixels at 96 dots per inch. At least 1, because QFont refuses a pixel
    // size of 0.
    return qMax(1, qRound(points * platform::kPixelsPerInch / platform::kPointsPerInch));
}

}  // namespace

ChartCanvas::ChartCanvas(QPainter& painter, QSize pixels)
    : painter_(painter),
      width_(pixels.width() * kTwipsPerPixel),
      height_(pixels.height() * kTwipsPerPixel) {
    font_.setPixelSize(PointsToPixels(points_));
}

void ChartCanvas::Clear() {
    painter_.fillRect(QRectF(0, 0, width_ / kTwipsPerPixel, height_ / kTwipsPerPixel), Qt::white);
}

void ChartCanvas::SetFontName(const QString& family) { font_.setFamilies({family}); }

void ChartCanvas::SetFontSize(double points) {
    points_ = points;
    font_.setPixelSize(PointsToPixels(points));
}

void ChartCanvas::SetFontBold(bool bold) { font_.setBold(bold); }

QPointF ChartCanvas::Px(double x, double y) const {
    return {x / kTwipsPerPixel, y / kTwipsPerPixel};
}

void ChartCanvas::UsePen(const QColor& color, Qt::PenStyle style) {
    QPen pen(color, 1, style);
    // A cosmetic pen stays one pixel wide whatever transformation the painter has.
    pen.setCosmetic(true);
    painter_.setPen(pen);
}

void ChartCanvas::Line(double x1, double y1, double x2, double y2, const QColor& color) {
    UsePen(color.isValid() ? color : fore_, drawStyle_);
    painter_.drawLine(Px(x1, y1), Px(x2, y2));
}

void ChartCanvas::FilledBox(double x1, double y1, double x2, double y2) {
    // Normalizing lets the corners come in either order.
    painter_.fillRect(QRectF(Px(x1, y1), Px(x2, y2)).normalized(), fore_);
}

void ChartCanvas::Dot(double x, double y, double r, const QColor& color) {
    UsePen(color, Qt::SolidLine);
    painter_.setBrush(color);
    const double pr = r / kTwipsPerPixel;
    painter_.drawEllipse(Px(x, y), pr, pr);
    // The brush is cleared so that later shapes on this painter are not filled.
    painter_.setBrush(Qt::NoBrush);
}

double ChartCanvas::TextWidth(const QString& text) const {
    // Measured against the painter's own device, so that widths agree with what is drawn there.
    return QFontMetricsF(font_, painter_.device()).horizontalAdvance(text) * kTwipsPerPixel;
}

double ChartCanvas::TextHeight(const QString&) const {
    return QFontMetricsF(font_, painter_.device()).height() * kTwipsPerPixel;
}

void ChartCanvas::Print(double x, double y, const QString& text) {
    painter_.setFont(font_);
    UsePen(fore_, Qt::SolidLine);
    const QPointF at = Px(x, y);
    // drawText places the baseline; adding the ascent makes y the top of the text.
    painter_.drawText(QPointF(at.x(), at.y() + QFontMetricsF(font_, painter_.device()).ascent()), text);
}

void ChartCanvas::PrintText(double x, double y, const QString& text, int angle, bool noOffset, int height,
                            int weight) {
    // Both offsets are measured in the canvas font, not in the one built below, so they depend on
    // the last SetFontSize.
    if (!noOffset)
        x -= angle == 0 ? TextWidth(text) : TextHeight(QStringLiteral("A"));
    // Whole pixels, as a device context places text.
    const double px = platform::CLng(x / kTwipsPerPixel);
    const double py = platform::CLng(y / kTwipsPerPixel);
    QFont font;  // no face named: the system's default face
    font.setPixelSize(qMax(1, height));
    if (weight > 0)
        font.setWeight(QFont::Weight(qBound(1, weight, 1000)));
    painter_.save();
    painter_.setFont(font);
    UsePen(fore_, Qt::SolidLine);
    // Moving the origin before turning makes the text rotate about its own anchor; restore then
    // undoes both, along with the font and pen.
    painter_.translate(px, py);
    painter_.rotate(-angle);  // counter-clockwise on the screen
    painter_.drawText(QPointF(0, QFontMetricsF(font, painter_.device()).ascent()), text);
    painter_.restore();
}

}  // namespace history::detail
