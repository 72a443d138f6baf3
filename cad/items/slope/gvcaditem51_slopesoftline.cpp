/*
 * Draws the marks of a polyline as small hooks of three strokes, repeated along each marked
 * segment and turned by that segment's direction. symbol() passes straight to the static
 * makePath_symbol, which uses no item state, so the same hooks can be built without an item.
 */
#include "gvcaditem51_slopesoftline.h"

#include "gvcaditemregistry.h"
#include "gvslopelinetools.h"
#include "propertydata.h"

GV_REGISTER_CAD_ITEM(51, new GvCadItem51_SlopeSoftLine(nullptr));

GvCadItem51_SlopeSoftLine::GvCadItem51_SlopeSoftLine(QGraphicsView* view)
    : GvSlopeMarkedLine(view)
{
    itemType = 51;
    itemName = QString::fromUtf8("软弱夹层");
    minNodes = 2;
    maxNodes = 9999;
    makeProperty();
}

QPainterPath GvCadItem51_SlopeSoftLine::makePath_symbol(const QList<QPointF>& nodes, double size)
{
    QPainterPath path;
    const double c = 0.4 * size;
    for (const QLineF& seg : markedSegments(nodes)) {
        // 1. A hook leaning across the segment, scene y down.
        const QPointF a = seg.p1();
        const QPointF ab = seg.p2() - a;
        // Signed: 1 for a level segment running right, -1 for one running left, which puts the
        // hook on the opposite side of p.
        const double lean = (ab.x() + ab.y()) / seg.length();
        const double dx = c * lean;
        const double dy = 0.7 * c * lean;
        // 2.-3. k hooks, the last at 0.97 of the segment.
        const int k = markCount(seg.length() / (10 * c));
        // With size 10, c is 4; a segment 100 long gives markCount(2.5) = 2, so the hooks start at
        // 48.5 and 97.
        for (int i = 1; i <= k; ++i) {
            const QPointF p = a + (0.97 * i / k) * ab;
            const QPointF q(p.x() - 1.1 * dx, p.y() + 1.1 * dy);
            const QPointF r(q.x() + dx, q.y() + dy);
            const QPointF s(q.x(), q.y() + 2 * dy);
            path.moveTo(p);
            path.lineTo(q);
            path.moveTo(q);
            path.lineTo(r);
            path.moveTo(r);
            path.lineTo(s);
        }
    }
    return path;
}

QPainterPath GvCadItem51_SlopeSoftLine::symbol(const QList<QPointF>& nodes, double size) const
{
    return makePath_symbol(nodes, size);
}

void GvCadItem51_SlopeSoftLine::makeProperty()
{
    props->setTableName(itemName);
    gvslope::addDisplayGroup(*this, QStringLiteral("0"), false);
}
