/*
 * Turns node lists and corner pairs into the edges, closed outlines and grips that node-based
 * items share. The functions keep no state and work only on what they are given; an empty node
 * list gives an empty result or false.
 */
#include "gvoutlinetools.h"

#include <QPainter>
#include <QPen>
#include <QPolygonF>
#include <QRectF>

namespace gvoutline {

bool nearAny(const QList<QPointF>& nodes, QPointF p)
{
    for (const QPointF& n : nodes) {
        if (QLineF(n, p).length() < nodeTolerance)
            return true;
    }
    return false;
}

bool nearLast(const QList<QPointF>& nodes, QPointF p)
{
    return !nodes.isEmpty() && QLineF(nodes.last(), p).length() < nodeTolerance;
}

QPainterPath closedPath(const QList<QPointF>& nodes)
{
    QPainterPath path;
    if (nodes.isEmpty())
        return path;
    path.addPolygon(QPolygonF(nodes));
    path.moveTo(nodes.last());
    path.lineTo(nodes.first());
    return path;
}

QList<QPointF> closedRing(QList<QPointF> points)
{
    if (!points.isEmpty())
        points.append(points.first());
    return points;
}

QList<QLineF> edgesOf(const QList<QPointF>& nodes, bool closed)
{
    QList<QLineF> edges;
    for (int i = 0; i + 1 < nodes.size(); ++i)
        edges.append(QLineF(nodes[i], nodes[i + 1]));
    // Two nodes with closed set give two edges, there and back; a lone node gives none, so it gets
    // no edge to itself.
    if (closed && nodes.size() >= 2)
        edges.append(QLineF(nodes.last(), nodes.first()));
    return edges;
}

QList<QPointF> rectCorners(QPointF a, QPointF b)
{
    const QRectF r = QRectF(a, b).normalized();
    return {QPointF(r.left(), r.top()), QPointF(r.left(), r.top() + r.height()),
            QPointF(r.left() + r.width(), r.top() + r.height()),
            QPointF(r.left() + r.width(), r.top())};
}

QPainterPath rectPath(QPointF a, QPointF b)
{
    QPainterPath path;
    // Width and height may be negative: unlike rectCorners this does not normalize, so the outline
    // starts at a whichever way b lies.
    path.addRect(QRectF(a.x(), a.y(), b.x() - a.x(), b.y() - a.y()));
    return path;
}

void paintGrips(QPainter* painter, const QPen& pen, const QList<QPointF>& nodes)
{
    // Scene units per 10 device pixels at the painter's zoom.
    const double s = painter->transform().mapRect(QRectF(0, 0, 1, 1)).width();
    // The negated test also rejects NaN, before s is used as a divisor.
    if (!(s > 0.0))
        return;
    // At zoom 2, s is 2 and k is 5 scene units, which are drawn 10 pixels wide.
    const double k = 10.0 / s;
    painter->setPen(pen);
    painter->setBrush(QColor(0, 255, 0, 125));
    for (const QPointF& n : nodes)
        painter->drawRect(QRectF(n.x() - k / 2, n.y() - k / 2, k, k));
}

} // namespace gvoutline
