#pragma once
// The geometry of a line box on screen: which pixels its widget covers and
// where the mouse may take hold of it. A line's widget is the rectangle
// around its two end points, widened by the reach of the pointer; only a
// band along the line answers the mouse, so a click beside a diagonal
// line still reaches what lies beneath it.
#include <QPointF>
#include <QPolygon>
#include <QRect>

namespace boxes {

// The pixels around the end points p1, p2 (pixels of the canvas), widened
// by reach on every side.
QRect LineWidgetRect(QPointF p1, QPointF p2, int reach);

// The band within reach of the segment p1-p2, ends included, as a polygon
// in the same coordinates. A line without length gives a square.
QPolygon LineHitBand(QPointF p1, QPointF p2, double reach);

// Distance from point to the segment a-b.
double DistanceToSegment(QPointF point, QPointF a, QPointF b);

}  // namespace boxes
