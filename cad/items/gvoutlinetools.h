#pragma once
// Small shared pieces of the polyline, quadrilateral and zone items: node
// proximity, closed outlines, edge lists, rectangle corners and grips.
// Internal to the library.
#include <QLineF>
#include <QList>
#include <QPainterPath>
#include <QPointF>

class QPainter;
class QPen;

namespace gvoutline {

// Clicks and drags closer than this to a node count as that node.
constexpr double nodeTolerance = 0.00001;

bool nearAny(const QList<QPointF>& nodes, QPointF p);
bool nearLast(const QList<QPointF>& nodes, QPointF p);

// The polygon of the nodes as one open subpath, then a separate segment
// from the last node back to the first; empty for no nodes.
QPainterPath closedPath(const QList<QPointF>& nodes);

// The points followed by the first point again; empty stays empty.
QList<QPointF> closedRing(QList<QPointF> points);

// One edge per consecutive node pair and, when closed, last -> first.
QList<QLineF> edgesOf(const QList<QPointF>& nodes, bool closed);

// The corners of the axis-parallel rectangle spanned by a and b, starting
// at the upper left on screen (smaller y) and running down first:
// (left, top), (left, bottom), (right, bottom), (right, top).
QList<QPointF> rectCorners(QPointF a, QPointF b);

// The rectangle outline with a as one corner and b as the opposite one.
QPainterPath rectPath(QPointF a, QPointF b);

// Grips of a selected item: squares 10 device pixels wide centred on the
// nodes, with the item's grip pen and a half-transparent green fill.
void paintGrips(QPainter* painter, const QPen& pen, const QList<QPointF>& nodes);

} // namespace gvoutline
