#pragma once
// The geometry of a line box on screen: which pixels its widget covers. A
// line's widget is the rectangle around its two end points, widened by the
// pointer's reach, and masked to a band along the line. Lines take no
// mouse events: the canvas beneath decides what a press on a line hits.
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

}  // namespace boxes
