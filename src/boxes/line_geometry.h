#pragma once
// The geometry of a line box on screen: which pixels its widget covers. A
// line's widget is the rectangle around its two end points, widened by the
// pointer's reach, and masked to a band along the line. Lines take no
// mouse events: the canvas beneath decides what a press on a line hits.
#include <QPointF>
#include <QPolygon>
#include <QRect>

#include <utility>

namespace boxes {

// The part of the segment p1-p2 (pixels of the canvas) that lies within
// the pixels a widget can be placed at. A line end far off a small page at
// a large zoom lies beyond them (a 100 m end on a page of a few
// millimetres), and Qt's integer geometry would overflow. A segment wholly
// beyond gives one end pinned to the range's edge, never shown.
std::pair<QPointF, QPointF> LineWithinPlaces(QPointF p1, QPointF p2);

// The pixels around the end points p1, p2 (pixels of the canvas), widened
// by reach on every side.
QRect LineWidgetRect(QPointF p1, QPointF p2, int reach);

// The band within reach of the segment p1-p2, ends included, as a polygon
// in the same coordinates. A line without length gives a square.
QPolygon LineHitBand(QPointF p1, QPointF p2, double reach);

}  // namespace boxes
