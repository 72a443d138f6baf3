/*
 * Turns two nodes into a hinge symbol and keeps it in step with edits. The static makePath is the
 * one source of the shape: make stores its result as the item's path, while drawing and draging
 * pass it to shared preview helpers that call it with trial nodes. Both dragging handlers apply
 * the same nearness test, so preview and final drop agree on which points are refused.
 */
#include "gvcaditem39_jiao.h"

#include "gvcaditemregistry.h"
#include "gvitemtools.h"
#include "gvoutlinetools.h"
#include "geotools.h"
#include "propertydata.h"

#include <cmath>

GV_REGISTER_CAD_ITEM(39, new GvCadItem39_Jiao(nullptr));

GvCadItem39_Jiao::GvCadItem39_Jiao(QGraphicsView* view) : GvCadItem(view)
{
    itemType = 39;
    setItemName(QString::fromUtf8("圆"));
    minNodes = 2;
    maxNodes = 2;
    lineWidth = 2;
    wmfTextShift = 1;
    curvePrecision = 22;
    // Runs after the fields above because the sheet copies the line width and the table name from
    // them.
    makeProperty();
}

QPainterPath GvCadItem39_Jiao::makePath(QList<QPointF>& nodes, int n)
{
    QPainterPath out;
    if (nodes.size() < 2 || QLineF(nodes[0], nodes[1]).length() < gvoutline::nodeTolerance)
        return out;
    const QPointF p0 = nodes[0];
    const QPointF p1 = nodes[1];
    const QPointF C = (p0 + p1) / 2;
    const QPointF R = p0 + 0.8 * (p1 - p0);
    // For nodes (0, 0) and (10, 0) the centre is (5, 0) and R is (8, 0), so the radius is 3; the
    // two leads below run from x = 0 to 2 and from 10 to 8 and so end on the circle. The clamp
    // keeps out a negative count and bounds a huge one.
    const QList<QPointF> ring = gvitem::ringPoints(C, R, std::clamp(n, 0, gvitem::maxCurvePrecision));
    if (!ring.isEmpty()) {
        out.addPolygon(QPolygonF(ring));
        // addPolygon leaves its subpath open, so the chord from the last point back to the first
        // is added here.
        out.moveTo(ring.last());
        out.lineTo(ring.first());
    }
    out.moveTo(p0);
    out.lineTo(p0 + 0.2 * (p1 - p0));
    out.moveTo(p1);
    out.lineTo(R);
    return out;
}

void GvCadItem39_Jiao::make()
{
    curvePrecision = 30;
    path = makePath(nodes, curvePrecision);
    setPath(path);
    clearTextItems();
    setZValue(-std::fabs(geotools::PolygonArea(&nodes)));
    nodeCopy = nodes;
    edges = gvoutline::edgesOf(nodes, false);
    update();
}

void GvCadItem39_Jiao::drawing(QPointF& mouse)
{
    const int n = curvePrecision;
    gvitem::drawPreview(*this, mouse, [n](QList<QPointF>& p) { return makePath(p, n); });
}

bool GvCadItem39_Jiao::Drawing_AddNode(double x, double y)
{
    return gvitem::appendNode(*this, QPointF(x, y), gvitem::RefuseNearAny);
}

bool GvCadItem39_Jiao::drawComplete()
{
    return gvitem::finishDrawing(*this);
}

void GvCadItem39_Jiao::draging(int node, QPointF point)
{
    // The list still holds the dragged node at its old place, so a point close to where the drag
    // began is refused too.
    if (gvoutline::nearAny(nodes, point))
        return;
    const int n = curvePrecision;
    gvitem::dragPreview(*this, node, point, [n](QList<QPointF>& p) { return makePath(p, n); });
}

void GvCadItem39_Jiao::dragComplete(int node, QPointF point)
{
    gvitem::dragFinish(*this, node, point, gvoutline::nearAny(nodes, point));
}

QList<QPointF>* GvCadItem39_Jiao::GetSnapNodes()
{
    return &nodes;
}

void GvCadItem39_Jiao::propertyChanged(QString name)
{
    GvCadItem::propertyChanged(name);
    if (name == QString::fromUtf8("曲线精度") || name == QString::fromUtf8("绘制半径")) {
        make();
        update();
    }
}

void GvCadItem39_Jiao::makeProperty()
{
    props->setTableName(itemName);
    props->addGroup(QString::fromUtf8("显示"));
    const gvitem::SheetAdder add{props};
    add("层名", QString("0"), PropertyData::LayerProperty);
    add("线宽", lineWidth, PropertyData::IntProperty);
    props->addGroup(QString::fromUtf8("计算"));
    add("加载步", 0, PropertyData::IntProperty);
}

void GvCadItem39_Jiao::paint(QPainter* painter, const QStyleOptionGraphicsItem* option,
                             QWidget* widget)
{
    GvCadItem::paint(painter, option, widget);
    if (isSelected())
        gvoutline::paintGrips(painter, gripPen, nodes);
}
