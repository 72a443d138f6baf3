/*
 * Turns the outline nodes of a wall into dimension lines and label texts. The constructor first
 * fills the wall's label pool; makePath() then derives a mark size from the wall height and calls
 * the three free functions, each of which writes one label and returns its lines for the joined
 * path. Labels are reused between calls, so each call either shows or hides the ones it handles.
 */
#include "gvwalldims.h"

#include "gvcaditem.h"
#include "gvcaditem6_dimx.h"
#include "gvtextplacement.h"

#include <QGraphicsTextItem>

#include <algorithm>
#include <cmath>

namespace {

// The set writes into the wall's label pool, whose operations are
// protected in the item base; a class derived from the base may name them.
struct LabelPool : GvCadItem
{
    // The member pointer has the type of a GvCadItem member, so it applies to any item and no
    // LabelPool object is needed.
    static void add(GvCadItem* item, int n) { (item->*&LabelPool::addTextItems)(n); }
};

QString value2(double v)
{
    return QString::number(v, 'f', 2);
}

} // namespace

QPainterPath wallDimHorizontal(QPointF p1, QPointF p2, double d1, double d2, double d3,
                               QGraphicsTextItem* label, double size)
{
    // 1. Nothing to measure.
    if (std::abs(p1.x() - p2.x()) == 0.0) {
        // The comparison is exact: a distance of 0.001 is still drawn and reads "0.00".
        label->hide();
        label->setPos(p1);
        return QPainterPath();
    }
    // An earlier call may have hidden this label for a zero distance or a short outline.
    label->show();
    const QPointF a(p1.x(), d1);
    const QPointF b(p2.x(), d2);
    // For x values 2 and 5.5 the text sits at 3.75 and reads "3.50".
    const QPointF at((p1.x() + p2.x()) / 2, d3);
    const QPainterPath path = GvCadItem::path_dimensionXY(a, b, at, size, 1);
    placeDimText(label, 1, a, b, at, value2(std::abs(p1.x() - p2.x())), size, 0, 1);
    return path;
}

QPainterPath wallDimVertical(QPointF p1, QPointF p2, double d1, double d2, double d3,
                             QGraphicsTextItem* label, double size)
{
    if (std::abs(p1.y() - p2.y()) == 0.0) {
        label->hide();
        label->setPos(p1);
        return QPainterPath();
    }
    label->show();
    const QPointF a(d1, p1.y());
    const QPointF b(d2, p2.y());
    const QPointF at(d3, (p1.y() + p2.y()) / 2);
    const QPainterPath path = GvCadItem::path_dimensionXY(a, b, at, size, 2);
    placeDimText(label, 2, a, b, at, value2(std::abs(p1.y() - p2.y())), size, 0, 1);
    return path;
}

QPainterPath wallDimLevelMark(double x, double y, double length, QGraphicsTextItem* label,
                              double size)
{
    const QPainterPath path =
        GvCadItem::path_levelMark(QPointF(x, y), QPointF(x + length, y), 0.66 * size, false);
    // With a negative length the leader runs left, yet the text still starts half a size to the
    // right of its far end.
    label->show();
    // 0.0 - y keeps a level of 0 from reading "-0.00".
    placeTextItem(label, QPointF(x + length + size / 2, y), value2(0.0 - y), size, 0, 0, 0);
    return path;
}

GvWallDims::GvWallDims(GvCadItem* item)
    : wall(item)
{
    LabelPool::add(wall, count);
    // Points at the pool itself, so labels added later are seen here too.
    labels = &wall->textItems;
}

QPainterPath GvWallDims::makePath(QList<QPointF>& n, double h)
{
    QPainterPath path;
    if (labels->size() < count)
        return path;
    QList<QGraphicsTextItem*>& t = *labels;
    if (n.size() < nodeCount) {
        for (int k = 0; k < count; ++k)
            t[k]->hide();
        return path;
    }

    // 1.-2. Sizes grow with the wall's height.
    const double u = (n[0].y() - n[7].y()) * h / 15;
    // A wall 6 high with h = 2.5 gives u = 1. b is the front height of the base; adding it to the
    // y of node 4 starts that extension line lower, since y grows downwards.
    const double b = n[0].y() - n[10].y();
    const double ymax = std::max({n[0].y(), n[1].y(), n[2].y()});
    const double c = ymax + 1.3 * u;

    // 3. The twelve marks, label k for mark k.
    path.addPath(wallDimHorizontal(n[0], n[1], n[0].y(), n[1].y(), c, t[0], u));
    // The first three marks share the line at c and form a chain from node 0 to node 2. Keep the
    // label order: the wall's editNodes() picks the quantity to change by the same index.
    path.addPath(wallDimHorizontal(n[1], n[4], n[1].y(), n[4].y() + b, c, t[1], u));
    path.addPath(wallDimHorizontal(n[4], n[2], n[4].y() + b, n[2].y(), c, t[2], u));
    path.addPath(wallDimHorizontal(n[6], n[7], n[6].y(), n[7].y(), n[6].y() - 1.3 * u, t[3], u));
    path.addPath(wallDimVertical(n[0], n[10], n[0].x(), n[0].x(), n[0].x() - 1.3 * u, t[4], u));
    path.addPath(wallDimVertical(n[7], n[10], n[0].x(), n[0].x(), n[0].x() - 1.3 * u, t[5], u));
    path.addPath(wallDimVertical(n[8], n[9], n[9].x(), n[9].x(), n[9].x() - 1.3 * u, t[6], u));
    path.addPath(wallDimVertical(n[5], n[6], n[5].x(), n[5].x(), n[5].x() + 1.3 * u, t[7], u));
    path.addPath(wallDimHorizontal(n[8], n[9], n[8].y(), n[8].y(), n[8].y() - 1.3 * u, t[8], u));
    path.addPath(wallDimLevelMark(n[10].x() - 3 * u, n[10].y(), -3 * u, t[9], u));
    path.addPath(wallDimLevelMark(n[10].x() - 3 * u, n[7].y(), -3 * u, t[10], u));
    path.addPath(wallDimLevelMark(n[3].x() + 2 * u, n[3].y(), 3 * u, t[11], u));
    return path;
}
